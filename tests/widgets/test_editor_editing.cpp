// Editing in the source editor on the real widget: find and replace, going
// to a line, blocks indented as they are typed, comments put on and off,
// the highlighter's styles from the run-time's tables, recent files and the
// examples.
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>

#include "EditorDriving.h"
#include "components/MorvantexLexer.h"
#include "editor/Completion.h"
#include "editor/EditingTools.h"
#include "editor/EditorHelp.h"
#include "editor/EditorWindow.h"
#include "editor/FileMenus.h"
#include "interpreter/KeywordTable.h"
#include "values/FunctionNames.h"
#include "values/SystemVariables.h"

namespace mvx {
namespace {

TEST(EditorEditing, FindsAndReplacesWithWholeWordAndCase) {
  Editor_Window window(QCoreApplication::applicationDirPath());
  // (whole word, match case, how many of "count" are replaced)
  const struct {
    bool Whole_Word, Match_Case;
    int Replaced;
    const char* After;
  } cases[] = {
      {false, false, 4, "N = 1\nN% = N + 2\nPRINT N\n"},
      {true, false, 3, "N = 1\ncount% = N + 2\nPRINT N\n"},
      {false, true, 3, "N = 1\nN% = N + 2\nPRINT COUNT\n"},
      {true, true, 2, "N = 1\ncount% = N + 2\nPRINT COUNT\n"},
  };
  Find_Bar* find = window.Finder();
  for (const auto& c : cases) {
    // The text is set again on each pass because Replace_All has changed it.
    window.Text()->setText(QStringLiteral("count = 1\ncount% = count + 2\nPRINT COUNT\n"));
    find->Find_Field()->setText(QStringLiteral("count"));
    find->Replace_Field()->setText(QStringLiteral("N"));
    find->Whole_Word()->setChecked(c.Whole_Word);
    find->Match_Case()->setChecked(c.Match_Case);
    EXPECT_EQ(find->Replace_All(), c.Replaced);
    EXPECT_EQ(window.Text()->text(), QString::fromLatin1(c.After));
  }
  // Find next goes on from the match it found, and starts again at the end.
  window.Text()->setText(QStringLiteral("A = 1\nB = A\nPRINT A\n"));
  window.Text()->setCursorPosition(0, 0);
  find->Find_Field()->setText(QStringLiteral("A"));
  find->Whole_Word()->setChecked(true);
  find->Match_Case()->setChecked(true);
  const int lines[] = {0, 1, 2, 0};
  for (int expected : lines) {
    ASSERT_TRUE(find->Find_Next());
    int from = 0, from_index = 0, to = 0, to_index = 0;
    window.Text()->getSelection(&from, &from_index, &to, &to_index);
    EXPECT_EQ(from, expected);
  }
  // Replace one: the selected match, then the next is selected.
  find->Replace_Field()->setText(QStringLiteral("Z"));
  window.Text()->setCursorPosition(0, 0);
  ASSERT_TRUE(find->Find_Next());
  EXPECT_TRUE(find->Replace_One());
  EXPECT_EQ(window.Text()->text(), QStringLiteral("Z = 1\nB = A\nPRINT A\n"));
  EXPECT_EQ(window.Text()->selectedText(), QStringLiteral("A"));
  find->Find_Field()->setText(QStringLiteral("absent"));
  EXPECT_FALSE(find->Find_Next());
}

TEST(EditorEditing, GoesToALine) {
  Editor_Window window(QCoreApplication::applicationDirPath());
  window.Text()->setText(QStringLiteral("A\nB\nC\nD\n"));
  // (asked, the line the cursor is on, from 0)
  const int cases[][2] = {{3, 2}, {1, 0}, {99, 4}, {0, 0}};
  for (const auto& c : cases) {
    window.Editing()->Go_To_Line(c[0]);
    int line = 0, index = 0;
    window.Text()->getCursorPosition(&line, &index);
    EXPECT_EQ(line, c[1]) << c[0];
  }
}

TEST(EditorEditing, IndentsBlocksFromTheLinesAbove) {
  // (lines, the line asked for, its indentation)
  const struct {
    // Each open block adds 2 columns. CASE sits 2 inside SELECT and its body 2 more, so PRINT
    // after CASE at 2 wants 4; closing words such as NEXT, ELSE, UNTIL and END_SELECT go back to
    // their opener's column, and END_WHILE in the nested case takes the outer WHILE's 2.
    const char* Text;
    int Line, Indent;
  } cases[] = {
      {"FOR K = 1 TO 3\nPRINT K", 1, 2},
      {"FOR K = 1 TO 3\n  PRINT K\nNEXT K", 2, 0},
      {"IF A = 1\n  PRINT 1\nELSE", 2, 0},
      {"IF A = 1\n  PRINT 1\nELSE\nPRINT 2", 3, 2},
      {"IF A = 1 THEN PRINT 1\nPRINT 2", 1, 0},  // a one-line IF opens nothing
      {"SELECT N\nCASE 1", 1, 2},
      {"SELECT N\n  CASE 1\n    PRINT 1\n  CASE 2", 3, 2},
      {"SELECT N\n  CASE 1\nPRINT 1", 2, 4},
      {"SELECT N\n  CASE 1\n    PRINT 1\nEND_SELECT", 3, 0},
      {"  WHILE A < 3\n    WHILE B < 2\n    END_WHILE\nEND_WHILE", 3, 2},
      {"SUB S(A)\nPRINT A", 1, 2},
      {"SUB S(A)\n  PRINT A\nEND_SUB", 2, 0},
      {"REPEAT\n  A = A + 1\nUNTIL A > 3", 2, 0},
      {"FOR K = 1 TO 3 : PRINT K : NEXT K\nPRINT 1", 1, 0},
      {"  PRINT 1\n\n' note\nPRINT 2", 3, 2},
  };
  for (const auto& c : cases) {
    // Block_Indent gets the text split into lines and the index of the line asked for. Blank and
    // comment lines above are passed over: in the last case the 2 comes from the indented PRINT 1,
    // not from the comment at column 0.
    EXPECT_EQ(Block_Indent(QString::fromLatin1(c.Text).split(u'\n'), c.Line), c.Indent) << c.Text;
  }
}

TEST(EditorEditing, TypedBlocksIndentThemselves) {
  Editor_Window window(QCoreApplication::applicationDirPath());
  window.show();
  window.Text()->setFocus();
  // Return would take a completion offered for the word before it.
  window.Text()->setAutoCompletionSource(QsciScintilla::AcsNone);
  // The typed source has no leading spaces; every indent in the expected text is put there by the
  // editor, with END_IF and NEXT K brought back to their openers' columns.
  Type(window.Text(), QStringLiteral("FOR K = 1 TO 2\nIF K = 2\nPRINT K\nEND_IF\nNEXT K\nEND"));
  EXPECT_EQ(window.Text()->text(),
            QStringLiteral("FOR K = 1 TO 2\n  IF K = 2\n    PRINT K\n  END_IF\nNEXT K\nEND"));
}

TEST(EditorEditing, CompletionNeverStandsInTheWayOfTyping) {
  Editor_Window window(QCoreApplication::applicationDirPath());
  window.show();
  QsciScintilla* text = window.Text();
  text->setFocus();
  // Lines typed on, with Return right after words the list knows.
  Type(text, QStringLiteral("DIM A%, ZEBRA\nPRINT A%\nPRINT\nPRINT \"end\"\nZEBRA = 1\n"));
  EXPECT_EQ(text->text(),
            QStringLiteral("DIM A%, ZEBRA\nPRINT A%\nPRINT\nPRINT \"end\"\nZEBRA = 1\n"));
  // A list that would only repeat the word does not open; one with more does.
  Type(text, QStringLiteral("A%"));
  EXPECT_FALSE(text->isListActive());
  // ZEB opens a list because ZEBRA, from the DIM line, is longer than what is typed.
  Type(text, QStringLiteral(" = ZEB"));
  EXPECT_TRUE(text->isListActive());
  // Tab takes the entry shown, an entry picked with the arrows is taken by Return.
  Press(text, Qt::Key_Tab);
  EXPECT_TRUE(text->text().endsWith(QLatin1String("A% = ZEBRA"))) << text->text().toStdString();
  Type(text, QStringLiteral("\nGRID_WR"));
  ASSERT_TRUE(text->isListActive());
  // Down then Up comes back to the first entry, so Return takes GRID_WRITE.
  Press(text, Qt::Key_Down);
  Press(text, Qt::Key_Up);
  Press(text, Qt::Key_Return);
  EXPECT_TRUE(text->text().endsWith(QLatin1String("\nGRID_WRITE"))) << text->text().toStdString();

  // Words offered are words: the language's, and names cut where the language ends them.
  text->setText(QStringLiteral("DIM A%PRINT, B$\nPRINT \"PROGRESS\" ' PRETTY\nPRICE = 1\n"));
  Completion* completion = window.Help()->Completer();
  const QStringList names = completion->Program_Names();
  EXPECT_TRUE(names.contains(QStringLiteral("A%"))) << names.join(u' ').toStdString();
  EXPECT_TRUE(names.contains(QStringLiteral("PRICE")));
  for (const char* absent : {"A%PRINT", "PROGRESS", "PRETTY"}) {
    EXPECT_FALSE(names.contains(QLatin1String(absent))) << absent;
  }
  // The lowercase prefix pr still offers the keyword PRINT and the program's PRICE.
  const QStringList offered = completion->Offered(QStringLiteral("pr"));
  EXPECT_TRUE(offered.contains(QStringLiteral("PRINT")));
  EXPECT_TRUE(offered.contains(QStringLiteral("PRICE")));
  EXPECT_FALSE(offered.contains(QStringLiteral("A%PRINT")));
  // A prefix that is already a whole name, here PRICE, gives an empty list.
  EXPECT_TRUE(completion->Offered(QStringLiteral("price")).isEmpty());
}

TEST(EditorEditing, CommentsAndUncommentsTheSelectedLines) {
  Editor_Window window(QCoreApplication::applicationDirPath());
  QsciScintilla* text = window.Text();
  text->setText(QStringLiteral("A = 1\n  PRINT A\n\nB = 2\n"));
  text->setSelection(0, 2, 3, 1);
  window.Editing()->Toggle_Comment();
  EXPECT_EQ(text->text(), QStringLiteral("' A = 1\n  ' PRINT A\n\n' B = 2\n"));
  window.Editing()->Toggle_Comment();
  EXPECT_EQ(text->text(), QStringLiteral("A = 1\n  PRINT A\n\nB = 2\n"));
  // One commented line among others: the others get their mark.
  text->setText(QStringLiteral("'A = 1\nB = 2\n"));
  text->setSelection(0, 0, 1, 3);
  // Not every line is commented, so all get a mark, even the one that already has one.
  window.Editing()->Toggle_Comment();
  EXPECT_EQ(text->text(), QStringLiteral("' 'A = 1\n' B = 2\n"));
  // No selection: the cursor's line.
  text->setText(QStringLiteral("A = 1\nB = 2\n"));
  text->setCursorPosition(1, 1);
  window.Editing()->Toggle_Comment();
  EXPECT_EQ(text->text(), QStringLiteral("A = 1\n' B = 2\n"));
  EXPECT_EQ(text->braceMatching(), QsciScintilla::SloppyBraceMatch);
}

// The style of every byte of the word at the start of the line.
int Style_Of_Word(const QByteArray& line, int at = 0) {
  // at is a byte offset into line; Full_Styles gives one style per byte.
  return Morvantex_Lexer::Full_Styles(line)[static_cast<std::size_t>(at)];
}

TEST(EditorEditing, HighlightsEveryNameOfTheRunTimesTables) {
  // Every keyword of the run-time's table is tried as the first word of a line; only REM is
  // expected as a comment.
  for (const Keyword_Info& keyword : Keywords()) {
    const QByteArray word(keyword.Keyword.data(), static_cast<qsizetype>(keyword.Keyword.size()));
    // REM starts a comment.
    const int expected = word == "REM" ? Morvantex_Lexer::Comment : Morvantex_Lexer::Keyword;
    EXPECT_EQ(Style_Of_Word(word + " 1"), expected) << word.constData();
  }
  for (std::string_view name : Builtin_Function_Names()) {
    const QByteArray word(name.data(), static_cast<qsizetype>(name.size()));
    // Function names are read at byte 4, after the assignment, and either the Function or the
    // Keyword style is accepted.
    const int style = Style_Of_Word("A = " + word + "(1)", 4);
    EXPECT_TRUE(style == Morvantex_Lexer::Function || style == Morvantex_Lexer::Keyword)
        << word.constData();
  }
  for (const System_Variable_Definition& variable : System_Variable_Definitions()) {
    const int style = Style_Of_Word(QByteArray("A = ") + variable.Name, 4);
    // A system variable only has to be styled as something other than a plain identifier.
    EXPECT_NE(style, Morvantex_Lexer::Identifier) << variable.Name;
  }
  // (line, byte, style)
  const struct {
    // Worked offsets: in the number line byte 10 is the 3 after E-, still Number, 12 is the plus
    // and 14 is B; byte 19 of the 3D_LOAD_OBJECT line is the a inside the quotes; byte 11 of the
    // LABEL line is TWO and byte 13 of the GOTO line is ONE.
    const char* Line;
    int At;
    int Style;
  } cases[] = {
      {"3D_ANIMATION_LOOP 1, 2", 0, Morvantex_Lexer::Keyword},
      {"3D_LOAD_OBJECT 1, \"a.3ds\"", 0, Morvantex_Lexer::Keyword},
      {"3D_LOAD_OBJECT 1, \"a.3ds\"", 19, Morvantex_Lexer::String},
      {"A = 12.5E-3 + B", 4, Morvantex_Lexer::Number},
      {"A = 12.5E-3 + B", 10, Morvantex_Lexer::Number},
      {"A = 12.5E-3 + B", 12, Morvantex_Lexer::Operator},
      {"A = 12.5E-3 + B", 14, Morvantex_Lexer::Identifier},
      {"PRINT LEN(A$) ' the length", 6, Morvantex_Lexer::Function},
      {"PRINT LEN(A$) ' the length", 16, Morvantex_Lexer::Comment},
      {"rem what follows", 4, Morvantex_Lexer::Comment},
      {"PRINT TIME$", 6, Morvantex_Lexer::System_Variable},
      {"LOOP_START:", 0, Morvantex_Lexer::Label},
      {"GOSUB LOOP_START", 6, Morvantex_Lexer::Label},
      {"LABEL ONE, TWO", 11, Morvantex_Lexer::Label},
      {"A = 1 : GOTO ONE", 13, Morvantex_Lexer::Label},
      {"PRINT \"GOTO X\"", 8, Morvantex_Lexer::String},
  };
  // Names starting with a digit are still keywords, and lowercase rem still opens a comment.
  for (const auto& c : cases) {
    EXPECT_EQ(Style_Of_Word(QByteArray(c.Line), c.At), c.Style) << c.Line << " @" << c.At;
  }
}

TEST(EditorEditing, RecentFilesAndExamples) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  Editor_Window window(QCoreApplication::applicationDirPath());
  // Two files are written and opened in turn, so two.bas, opened last, heads the list.
  const QStringList names = {QStringLiteral("one.bas"), QStringLiteral("two.bas")};
  for (const QString& name : names) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PRINT \"" + name.toUtf8() + "\"\n");
    file.close();
    ASSERT_TRUE(window.Open_File(folder.filePath(name)));
  }
  ASSERT_GE(window.Recent()->Paths().size(), 2);
  EXPECT_TRUE(window.Recent()->Paths().value(0).endsWith(QLatin1String("/two.bas")));
  EXPECT_TRUE(window.Recent()->Paths().value(1).endsWith(QLatin1String("/one.bas")));
  // Opening one again brings it to the top, once.
  ASSERT_TRUE(window.Open_File(folder.filePath(QStringLiteral("one.bas"))));
  EXPECT_TRUE(window.Recent()->Paths().value(0).endsWith(QLatin1String("/one.bas")));
  // one.bas appears just once in the list after being opened a second time.
  EXPECT_EQ(window.Recent()->Paths().count(window.Recent()->Paths().value(0)), 1);

  QAction* hello = nullptr;
  // The examples menu is searched by entry text; triggering hello.bas loads it into the window and
  // its title.
  for (QAction* action : window.Examples_Menu()->actions()) {
    if (action->text() == QLatin1String("hello.bas")) hello = action;
  }
  ASSERT_NE(hello, nullptr);
  hello->trigger();
  EXPECT_TRUE(window.windowTitle().contains(QLatin1String("hello.bas")));
  EXPECT_TRUE(window.Text()->text().contains(QLatin1String("PRINT")));
}

}  // namespace
}  // namespace mvx
