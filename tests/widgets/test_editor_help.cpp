// The editor's help on a real window: F1 on a word, the Help menu, the
// index and its search, completion words from the run-time's tables.
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QTextBrowser>

#include "editor/EditorHelp.h"
#include "editor/EditorWindow.h"
#include "editor/HelpBrowser.h"

namespace mvx {
namespace {

// Looks for the menu whose text is exactly "&Help", with its mnemonic sign, then for the action in
// it whose text matches exactly. Returns null when either is missing.
QAction* Help_Action(Editor_Window& window, const QString& text) {
  for (QAction* menu : window.menuBar()->actions()) {
    if (menu->text() != QLatin1String("&Help")) continue;
    for (QAction* action : menu->menu()->actions()) {
      if (action->text() == text) return action;
    }
  }
  return nullptr;
}

// The help browser's current page as plain text, so the checks can look for words in it without
// caring about its markup.
QString Shown(Editor_Window& window) {
  return window.Help()->Browser()->View()->toPlainText();
}

TEST(EditorHelp, F1OnAWordShowsItsEntry) {
  Editor_Window window(QCoreApplication::applicationDirPath());
  window.show();
  window.Text()->setText(QStringLiteral("DIM K%\nFOR K% = 1 TO 3\nPRINT MID$(\"abc\", 2, 1)\n"));
  // (line, index, the word under the cursor, a text of its entry)
  const struct {
    int Line, Index;
    const char* Word;
    const char* Expected;
  } cases[] = {
      {1, 1, "FOR", "FOR variable = start TO end [STEP step]"},
      {1, 3, "FOR", "at least once"},  // just after the word
      {2, 8, "MID$", "MID$(text, start, k)"},
      {0, 5, "K%", ""},  // a variable: the index instead
  };
  // Every case triggers this one action, as F1 would, instead of sending a key press.
  QAction* f1 = Help_Action(window, QStringLiteral("Help on the &word"));
  ASSERT_NE(f1, nullptr);
  EXPECT_EQ(f1->shortcut(), QKeySequence(Qt::Key_F1));
  for (const auto& c : cases) {
    // Each case moves the cursor first, so both the word and the page shown come from that
    // position alone.
    window.Text()->setCursorPosition(c.Line, c.Index);
    EXPECT_EQ(window.Help()->Word_At_Cursor(), QString::fromLatin1(c.Word));
    f1->trigger();
    // The browser must be visible after every trigger, including for the word that has no entry of
    // its own.
    ASSERT_TRUE(window.Help()->Browser()->isVisible()) << c.Word;
    // An empty Expected means the word has no entry, so the page is checked for the index's
    // heading instead.
    if (*c.Expected != 0) {
      EXPECT_TRUE(Shown(window).contains(QString::fromLatin1(c.Expected))) << c.Word;
    } else {
      EXPECT_TRUE(Shown(window).contains(QStringLiteral("language reference"))) << c.Word;
    }
  }
}

TEST(EditorHelp, HelpMenuOpensTheTourAndTheIndexes) {
  Editor_Window window(QCoreApplication::applicationDirPath());
  const struct {
    const char* Action;
    const char* Expected;
  } cases[] = {
      {"Language &tour", "A tour of the language"},
      {"&Reference index", "MORVANTEX language reference"},
      {"&Error index", "Not a legal label"},
  };
  // Each action of the Help menu must open a page with its own text. It does not matter which page
  // was shown before.
  for (const auto& c : cases) {
    QAction* action = Help_Action(window, QString::fromLatin1(c.Action));
    ASSERT_NE(action, nullptr) << c.Action;
    action->trigger();
    EXPECT_TRUE(Shown(window).contains(QString::fromLatin1(c.Expected))) << c.Action;
  }
}

TEST(EditorHelp, IndexSearchAndLinks) {
  Editor_Window window(QCoreApplication::applicationDirPath());
  Help_Browser* browser = window.Help()->Browser();
  // Below this count, the search check that follows would prove little.
  ASSERT_GT(browser->Entries()->count(), 900);  // statements, functions, variables, errors
  // Setting the text filters the list: entries that don't match become hidden.
  browser->Search()->setText(QStringLiteral("GRID_WRITE"));
  int shown = 0;
  // Counts the entries left visible and selects each in turn. The last visible one stays current,
  // and its page is shown.
  for (int k = 0; k < browser->Entries()->count(); ++k) {
    if (!browser->Entries()->item(k)->isHidden()) {
      ++shown;
      browser->Entries()->setCurrentRow(k);
    }
  }
  EXPECT_GE(shown, 1);
  EXPECT_TRUE(browser->View()->toPlainText().contains(QStringLiteral("GRID_WRITE")));
  // An error link of an entry shows the error's entry.
  emit browser->View()->anchorClicked(QUrl(QStringLiteral("errors.md#error-56")));
  EXPECT_TRUE(browser->View()->toPlainText().contains(QStringLiteral("Label non valide")));
}

TEST(EditorHelp, CompletionWordsAndCallTipsComeFromTheTables) {
  Editor_Window window(QCoreApplication::applicationDirPath());
  // The words come from the run-time's tables, so statements, functions and system variables all
  // appear.
  const QStringList& words = window.Help()->Completion_Words();
  for (const char* word : {"PRINT", "GRID_WRITE", "MID$", "ITEM_READ$", "PI", "DATE$"}) {
    EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word;
  }
  // A name that must stay out of the completion list.
  EXPECT_FALSE(words.contains(QStringLiteral("FTESTI$")));
  // The lookup ignores case: "mid$" gives the syntax of MID$.
  EXPECT_EQ(window.Help()->Syntax_Of(QStringLiteral("mid$")),
            QStringLiteral("MID$(text, start, k)"));
  // Only containment is checked here. The text for LEFT may hold more than one form.
  EXPECT_TRUE(window.Help()->Syntax_Of(QStringLiteral("LEFT")).contains(QStringLiteral("LEFT(n)")));
}

}  // namespace
}  // namespace mvx
