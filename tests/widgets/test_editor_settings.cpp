// The editor as a desktop IDE: the Edit and View menus, the zoom, the Open
// dialog where the program is, the settings kept from one start to the next,
// and colours readable on a light and on a dark paper.
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>

#include "components/MorvantexLexer.h"
#include "editor/DebugPanel.h"
#include "editor/EditorSettings.h"
#include "editor/EditorWindow.h"

namespace mvx {
namespace {

// Compares titles with their & signs removed, so "Edit" finds "&Edit". The text is copied first
// because remove() changes the string it works on. Only actions that open a submenu count.
QMenu* Menu_Named(Editor_Window& window, const QString& title) {
  for (QAction* action : window.menuBar()->actions()) {
    if (action->menu() != nullptr && QString(action->text()).remove(u'&') == title) {
      return action->menu();
    }
  }
  return nullptr;
}

// The first action in the menu with exactly this shortcut, or null if there is none.
QAction* Action_With(QMenu* menu, const QKeySequence& keys) {
  for (QAction* action : menu->actions()) {
    if (action->shortcut() == keys) return action;
  }
  return nullptr;
}

// Scintilla's zoom is the number of points added to the font size. 0 means no zoom, and it may go
// below 0.
int Zoom_Of(QsciScintilla* text) {
  return static_cast<int>(text->SendScintilla(QsciScintilla::SCI_GETZOOM));
}

TEST(EditorSettings, TheEditMenuHasTheStandardCommands) {
  Editor_Window window(QCoreApplication::applicationDirPath());
  QMenu* edit = Menu_Named(window, QStringLiteral("Edit"));
  ASSERT_NE(edit, nullptr);
  for (QKeySequence::StandardKey key :
       {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut, QKeySequence::Copy,
        QKeySequence::Paste, QKeySequence::SelectAll}) {
    EXPECT_NE(Action_With(edit, QKeySequence(key)), nullptr)
        << QKeySequence(key).toString().toStdString();
  }
  QsciScintilla* text = window.Text();
  text->setText(QStringLiteral("PRINT 1\n"));
  // Select all then Cut empties the text and leaves "PRINT 1\n" to paste.
  Action_With(edit, QKeySequence(QKeySequence::SelectAll))->trigger();
  Action_With(edit, QKeySequence(QKeySequence::Cut))->trigger();
  EXPECT_EQ(text->text(), QString());
  // Two pastes of the same cut give the line twice.
  Action_With(edit, QKeySequence(QKeySequence::Paste))->trigger();
  Action_With(edit, QKeySequence(QKeySequence::Paste))->trigger();
  EXPECT_EQ(text->text(), QStringLiteral("PRINT 1\nPRINT 1\n"));
  // A single Undo takes back only the second paste.
  Action_With(edit, QKeySequence(QKeySequence::Undo))->trigger();
  EXPECT_EQ(text->text(), QStringLiteral("PRINT 1\n"));
  Action_With(edit, QKeySequence(QKeySequence::Redo))->trigger();
  EXPECT_EQ(text->text(), QStringLiteral("PRINT 1\nPRINT 1\n"));
}

TEST(EditorSettings, TheViewMenuShowsThePanesAndZooms) {
  Editor_Window window(QCoreApplication::applicationDirPath());
  window.show();
  QMenu* view = window.View_Menu();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Menu_Named(window, QStringLiteral("View")), view);
  const auto action = [&](const char* name) -> QAction* {
    for (QAction* item : view->actions()) {
      if (item->objectName() == QLatin1String(name)) return item;
    }
    return nullptr;
  };
  // (the pane's action, the pane)
  const struct {
    const char* Name;
    QWidget* Pane;
  } panes[] = {
      {"show_output", window.findChild<QDockWidget*>(QStringLiteral("output_dock"))},
      {"show_debugger", window.Debugger()->Dock()},
  };
  for (const auto& pane : panes) {
    ASSERT_NE(action(pane.Name), nullptr) << pane.Name;
    ASSERT_NE(pane.Pane, nullptr) << pane.Name;
    // Each pane action must toggle its pane both ways, whatever its state at the start.
    const bool shown = pane.Pane->isVisible();
    action(pane.Name)->trigger();
    EXPECT_EQ(pane.Pane->isVisible(), !shown) << pane.Name;
    action(pane.Name)->trigger();
    EXPECT_EQ(pane.Pane->isVisible(), shown) << pane.Name;
  }
  QAction* help = action("show_help");
  ASSERT_NE(help, nullptr);
  // For help, only the action's checked state is checked, not a pane's visibility.
  help->trigger();
  EXPECT_TRUE(help->isChecked());
  help->trigger();
  EXPECT_FALSE(help->isChecked());

  // Ctrl+plus, Ctrl+minus and Ctrl+0.
  EXPECT_EQ(action("zoom_in")->shortcut(), QKeySequence(QKeySequence::ZoomIn));
  EXPECT_EQ(action("zoom_out")->shortcut(), QKeySequence(QKeySequence::ZoomOut));
  EXPECT_EQ(action("zoom_reset")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
  const int margin = window.Text()->marginWidth(0);
  // Two steps in give zoom 2. One step out gives 1, and reset gives 0. The line number margin must
  // widen with the zoom and come back to its first width at 0.
  action("zoom_in")->trigger();
  action("zoom_in")->trigger();
  EXPECT_EQ(Zoom_Of(window.Text()), 2);
  EXPECT_GT(window.Text()->marginWidth(0), margin);
  action("zoom_out")->trigger();
  EXPECT_EQ(Zoom_Of(window.Text()), 1);
  action("zoom_reset")->trigger();
  EXPECT_EQ(Zoom_Of(window.Text()), 0);
  EXPECT_EQ(window.Text()->marginWidth(0), margin);
}

TEST(EditorSettings, TheOpenDialogStartsInTheProgramsFolder) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("program.bas"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("PRINT 1\n");
  file.close();
  Editor_Window window(QCoreApplication::applicationDirPath());
  ASSERT_TRUE(window.Open_File(path));
  QString shown;
  // The Open action blocks in the dialog's own event loop, so the check has to run from a timer.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    // On a tick when the active modal widget is not a QFileDialog, nothing happens and a later
    // tick tries again. Rejecting the dialog lets the trigger return.
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      shown = dialog->directory().absolutePath();
      dialog->reject();
    }
  });
  // Started before the trigger, because the trigger does not return while the dialog is open.
  answer.start(50);
  // The dialog must start in the folder of the file opened, not the application's folder.
  Action_With(Menu_Named(window, QStringLiteral("File")), QKeySequence(QKeySequence::Open))
      ->trigger();
  EXPECT_EQ(shown, QDir(folder.path()).absolutePath());
}

TEST(EditorSettings, KeptWhenTheEditorStartsAgain) {
  {
    Editor_Window window(QCoreApplication::applicationDirPath());
    Editor_Settings* settings = window.Settings();
    QFont font(QStringLiteral("DejaVu Sans Mono"), 14);
    settings->Set_Font(font);
    settings->Set_Tab_Width(4);
    settings->Set_Zoom(3);
    settings->Set_Theme(Editor_Settings::Theme::Dark);
  }
  Editor_Window window(QCoreApplication::applicationDirPath());
  Editor_Settings* settings = window.Settings();
  EXPECT_EQ(settings->Font().family(), QStringLiteral("DejaVu Sans Mono"));
  EXPECT_EQ(settings->Font().pointSize(), 14);
  // The font's size must reach the lexer's styles, not only the settings object.
  EXPECT_EQ(window.Text()->lexer()->font(Morvantex_Lexer::Keyword).pointSize(), 14);
  EXPECT_EQ(window.Text()->tabWidth(), 4);
  // One tab width sets both the tab stops and the indentation step.
  EXPECT_EQ(window.Text()->indentationWidth(), 4);
  EXPECT_EQ(Zoom_Of(window.Text()), 3);
  EXPECT_EQ(settings->Chosen_Theme(), Editor_Settings::Theme::Dark);
  EXPECT_TRUE(settings->Dark());
  // QColor lightness runs from 0 to 255. Below 64 is a dark paper.
  EXPECT_LT(window.Text()->lexer()->paper(Morvantex_Lexer::Identifier).lightness(), 64);
  // The dark theme must darken the application's palette as well as the editor.
  EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 128);
  // The tab width is the unit of the blocks' indentation too.
  window.Text()->setText(QString());
  settings->Set_Theme(Editor_Settings::Theme::Light);
  EXPECT_FALSE(settings->Dark());
  // Above 200 of 255 is a light paper.
  EXPECT_GT(window.Text()->lexer()->paper(Morvantex_Lexer::Identifier).lightness(), 200);
  // Ends on the Desktop theme as the last choice.
  settings->Set_Theme(Editor_Settings::Theme::Desktop);
}

// The contrast of two colours as the accessibility guidelines measure it.
double Luminance(const QColor& c) {
  // Turns a channel from 0 to 255 into linear light from 0 to 1. Small values scale straight;
  // larger ones use the power curve. 255 gives 1 and 0 gives 0.
  const auto channel = [](double v) {
    v /= 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  // Green weighs most, blue least. White gives 1, black 0.
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  // The 0.05 added to each side avoids dividing by zero. Black on white gives 1.05 / 0.05 = 21,
  // the largest ratio possible, and identical colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(EditorSettings, EveryColourIsReadableOnItsPaper) {
  Morvantex_Lexer lexer(nullptr, true);
  for (const bool dark : {false, true}) {
    lexer.Use_Dark_Colours(dark);
    for (int style :
         {Morvantex_Lexer::Comment, Morvantex_Lexer::Identifier, Morvantex_Lexer::Keyword,
          Morvantex_Lexer::String, Morvantex_Lexer::Function, Morvantex_Lexer::System_Variable,
          Morvantex_Lexer::Number, Morvantex_Lexer::Label, Morvantex_Lexer::Operator}) {
      // Every listed style's ink on its paper must reach a ratio of at least 4.5, in both the
      // light and the dark colours.
      EXPECT_GE(Contrast(lexer.color(style), lexer.paper(style)), 4.5)
          << (dark ? "dark" : "light") << " style " << style;
    }
  }
}

}  // namespace
}  // namespace mvx
