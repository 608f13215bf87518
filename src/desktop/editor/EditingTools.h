// Editing help in the source editor: blocks indented as they are typed
// (IF, FOR, WHILE, REPEAT, SELECT and CASE, SUB, and their ends), comments
// put on and taken off the selected lines, going to a line, and the find and
// replace bar.
#pragma once

#include <QObject>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QsciScintilla;

namespace mvx {

// The indentation (columns) line k should have, from the lines above it: one
// unit more inside a block, an end or an ELSE where its opener is, a CASE one
// unit inside its SELECT.
int Block_Indent(const QStringList& lines, int k, int unit = 2);

class Editing_Tools : public QObject {
  Q_OBJECT

 public:
  explicit Editing_Tools(QsciScintilla* text);
  // Puts "' " before every selected line (or the cursor's), or takes the
  // comment mark off when each of them has one.
  void Toggle_Comment();
  // Moves the cursor to line (from 1) and shows it.
  void Go_To_Line(int line);

 private:
  void Character_Added(int character);

  QsciScintilla* text_;
};

class Find_Bar : public QWidget {
  Q_OBJECT

 public:
  Find_Bar(QsciScintilla* text, QWidget* parent);
  // Shows the bar with the selection (or the word under the cursor) to find.
  void Open(bool replacing);
  // The next match after the cursor, from the start again at the end.
  bool Find_Next();
  // Replaces the match that is selected and finds the next one.
  bool Replace_One();
  // Replaces every match; answers how many.
  int Replace_All();

  QLineEdit* Find_Field() { return find_; }
  QLineEdit* Replace_Field() { return replace_; }
  QCheckBox* Whole_Word() { return whole_word_; }
  QCheckBox* Match_Case() { return match_case_; }

 private:
  bool Selection_Matches() const;

  QsciScintilla* text_;
  QLineEdit* find_;
  QLineEdit* replace_;
  QCheckBox* whole_word_;
  QCheckBox* match_case_;
  QLabel* found_;
  QWidget* replace_row_;
};

}  // namespace mvx
