// The editor in French when the locale is: menus, dialogs' titles, status
// texts and the help browser's frame; in English otherwise.
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>

#include "editor/EditorHelp.h"
#include "editor/EditorSettings.h"
#include "editor/EditorWindow.h"
#include "editor/HelpBrowser.h"
#include "editor/Translations.h"

namespace mvx {
namespace {

// Each top-level menu's text is taken with its & shortcut marker, which the expected titles
// include.
QStringList Menu_Titles(Editor_Window& window) {
  QStringList titles;
  for (QAction* action : window.menuBar()->actions()) titles << action->text();
  return titles;
}

TEST(EditorFrench, TheInterfaceFollowsTheLocale) {
  // (locale, French expected)
  for (const auto& [locale, french] :
       {std::pair{QLocale(QLocale::French, QLocale::France), true},
        std::pair{QLocale(QLocale::French, QLocale::Canada), true},
        std::pair{QLocale(QLocale::English), false}, std::pair{QLocale(QLocale::German), false}}) {
    EXPECT_EQ(Install_Translations(locale), french) << locale.name().toStdString();
    // A fresh window is made after Install_Translations on each pass, so its texts are those of a
    // window built under that locale.
    Editor_Window window(QCoreApplication::applicationDirPath());
    const QStringList titles = Menu_Titles(window);
    const QStringList expected =
        french ? QStringList{QStringLiteral("&Fichier"),   QStringLiteral("É&dition"),
                             QStringLiteral("&Affichage"), QStringLiteral("E&xécuter"),
                             QStringLiteral("&Déboguer"),  QStringLiteral("&Aide")}
               : QStringList{QStringLiteral("&File"),  QStringLiteral("&Edit"),
                             QStringLiteral("&View"),  QStringLiteral("&Run"),
                             QStringLiteral("&Debug"), QStringLiteral("&Help")};
    EXPECT_EQ(titles, expected) << titles.join(u' ').toStdString();
    EXPECT_EQ(window.Run_State()->text(),
              french ? QStringLiteral("Prêt") : QStringLiteral("Ready"));
    // The title ends with the name shown for a window with no file.
    EXPECT_TRUE(window.windowTitle().endsWith(french ? QStringLiteral("sans titre")
                                                     : QStringLiteral("untitled")));
    Help_Browser* browser = window.Help()->Browser();
    EXPECT_EQ(browser->windowTitle(), french ? QStringLiteral("Référence du langage MORVANTEX")
                                             : QStringLiteral("MORVANTEX language reference"));
    EXPECT_EQ(browser->Search()->placeholderText(),
              french ? QStringLiteral("Rechercher") : QStringLiteral("Search"));
  }
  // French is taken off before the next test in the same process.
  Remove_Translations();
}

// The pictures of the README, taken when MORVANTEX_SCREENSHOTS names a folder:
// MORVANTEX_SCREENSHOTS=docs ctest -R EditorScreenshots
TEST(EditorScreenshots, DarkAndFrench) {
  const QString folder = qEnvironmentVariable("MORVANTEX_SCREENSHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "MORVANTEX_SCREENSHOTS names no folder";
  const char* program =
      "' Prices with their tax.\nDIM K%, PRICE\nLABEL DEAR\nFOR K% = 1 TO 3\n"
      "  PRICE = K% * 10\n  IF PRICE > 15\n    GOSUB DEAR\n  END_IF\n"
      "  PRINT \"with tax: \"; PRICE * 1.2\nNEXT K%\nEND\nDEAR:\n"
      "  PRINT \"dear: \"; STR$(PRICE)\nRETURN\n";
  // The English pass uses the dark theme; the French pass keeps the default and opens the View
  // menu over the window.
  for (const bool french : {false, true}) {
    if (french) Install_Translations(QLocale(QLocale::French, QLocale::France));
    Editor_Window window(QCoreApplication::applicationDirPath());
    if (!french) window.Settings()->Set_Theme(Editor_Settings::Theme::Dark);
    window.resize(760, 560);
    window.show();
    window.Text()->setText(QString::fromUtf8(program));
    window.Text()->setCursorPosition(4, 2);
    if (french) window.View_Menu()->popup(window.mapToGlobal(QPoint(90, 20)));
    // Events are processed once so the window and the menu are painted before the grab.
    QCoreApplication::processEvents();
    QPixmap picture = window.grab();
    if (french) {
      // The open menu drawn where it stands over the window.
      QPainter painter(&picture);
      // The menu is its own popup and absent from window.grab(), so it is drawn at its place
      // relative to the window's top-left, both positions taken on the screen.
      painter.drawPixmap(window.View_Menu()->geometry().topLeft() - window.geometry().topLeft(),
                         window.View_Menu()->grab());
    }
    EXPECT_TRUE(picture.save(folder + (french ? QStringLiteral("/editor-french.png")
                                              : QStringLiteral("/editor-dark.png"))));
    // The menu is hidden and the theme set back to Desktop before the next pass or test.
    window.View_Menu()->hide();
    window.Settings()->Set_Theme(Editor_Settings::Theme::Desktop);
  }
  // Translations are removed once both pictures are taken.
  Remove_Translations();
}

}  // namespace
}  // namespace mvx
