/*
 * Editing aids for the program source in a QsciScintilla editor: block indentation when Return is
 * typed, comment toggling, going to a line, and a find and replace bar. Editing_Tools sets up the
 * editor and, after each typed line break, re-indents the line just ended and then the new line
 * through Block_Indent. Statement splitting and block roles come from the host's Split_At_Colon
 * and Statement_Block_Place. Find_Bar searches the same editor; its replace actions rely on a
 * successful search leaving the match selected.
 */
#include "editor/EditingTools.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <vector>

#include "host/SourceFormat.h"
#include "host/SourcePreparation.h"
#include "host/StructurePasses.h"

namespace mvx {

namespace {

using Role = Block_Place::Role;

// The statements of a line, upper case, trimmed, cut at ":" as a run cuts them.
QStringList Statements_Of(const QString& line) {
  // The guard stops at 1000 statements; "a=1: print a" gives "A=1" and "PRINT A", and the loop
  // ends when Split_At_Colon reports no rest.
  QStringList statements;
  std::string rest = line.toStdString();
  for (int guard = 0; guard < 1000; ++guard) {
    Split_Result split = Split_At_Colon(rest);
    statements << QString::fromStdString(split.Text).trimmed().toUpper();
    if (!split.Rest_Pending) break;
    rest = split.Rest;
  }
  return statements;
}

Block_Place Place_Of(const QString& statement) {
  return Statement_Block_Place(statement.toStdString());
}

// A comment line, or one whose first statement is none: it does not count.
bool Is_Blank_Or_Comment(const QString& line) {
  // "REM" counts only as a word of its own, so "REMARK" is not a comment.
  const QString text = line.trimmed();
  return text.isEmpty() || text.startsWith(u'\'') ||
         text.startsWith(QLatin1String("REM "), Qt::CaseInsensitive) ||
         text.compare(QLatin1String("REM"), Qt::CaseInsensitive) == 0;
}

bool Has_Indent(const QString& line) {
  // Only a leading space or tab counts; an empty line has no indent.
  return !line.isEmpty() && (line.at(0) == u' ' || line.at(0) == u'\t');
}

}  // namespace

// Converts the lines to std::string and leaves the work to the host's Block_Indent.
int Block_Indent(const QStringList& lines, int k, int unit) {
  std::vector<std::string> text;
  text.reserve(static_cast<std::size_t>(lines.size()));
  for (const QString& line : lines) text.push_back(line.toStdString());
  return Block_Indent(text, k, unit);
}

Editing_Tools::Editing_Tools(QsciScintilla* text) : QObject(text), text_(text) {
  // Qscintilla's own auto-indent is turned off because Character_Added sets indentation itself,
  // two spaces per level.
  text_->setAutoIndent(false);
  text_->setIndentationsUseTabs(false);
  text_->setIndentationWidth(2);
  text_->setTabWidth(2);
  text_->setBraceMatching(QsciScintilla::SloppyBraceMatch);
  // $ and % end names (A$, K%): whole words, double clicks and completion take them in.
  static const char kWordCharacters[] =
      "0123456789_$%abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  text_->SendScintilla(QsciScintilla::SCI_SETWORDCHARS, 0UL, kWordCharacters);
  connect(text_, &QsciScintilla::SCN_CHARADDED, this, &Editing_Tools::Character_Added);
}

void Editing_Tools::Character_Added(int character) {
  // Only a typed line break re-indents; every other character is left alone.
  if (character != '\n' && character != '\r') return;
  int line = 0, index = 0;
  text_->getCursorPosition(&line, &index);
  // On the first line no line has just ended.
  if (line == 0) return;
  // value() gives an empty line for an index out of range, so a missing previous line counts as
  // blank.
  const QStringList lines = text_->text().split(u'\n');
  // The line just ended: an end or an ELSE goes back to its opener.
  const Block_Place ended = Is_Blank_Or_Comment(lines.value(line - 1))
                                ? Block_Place{}
                                : Place_Of(Statements_Of(lines.value(line - 1)).value(0));
  // Only a line whose first statement closes or continues a block is moved back; other ended lines
  // keep their indentation.
  if (ended.Place == Role::Closes || ended.Place == Role::Middle) {
    text_->setIndentation(line - 1, Block_Indent(lines, line - 1, text_->indentationWidth()));
  }
  // Read again so the new line's indentation is worked out from the corrected line above it.
  const QStringList updated = text_->text().split(u'\n');
  text_->setIndentation(line, Block_Indent(updated, line, text_->indentationWidth()));
  // The cursor goes to the end of the new indentation, ready for typing.
  text_->setCursorPosition(line, text_->indentation(line));
}

void Editing_Tools::Toggle_Comment() {
  int from = 0, from_index = 0, to = 0, to_index = 0;
  if (text_->hasSelectedText()) {
    text_->getSelection(&from, &from_index, &to, &to_index);
    if (to > from && to_index == 0) --to;  // a selection that ends at a line's start
  } else {
    text_->getCursorPosition(&from, &from_index);
    to = from;
  }
  static const QRegularExpression marked(QStringLiteral("^\\s*'"));
  // Comments are removed only when every non-blank line in range is already one; otherwise every
  // non-blank line gets one. Blank lines are skipped both ways.
  bool all_marked = true;
  for (int k = from; k <= to; ++k) {
    const QString line = text_->text(k);
    if (!line.trimmed().isEmpty() && !marked.match(line).hasMatch()) all_marked = false;
  }
  // One undo step for the whole range.
  text_->beginUndoAction();
  for (int k = from; k <= to; ++k) {
    const QString line = text_->text(k);
    if (line.trimmed().isEmpty()) continue;
    // at is the first non-blank column; since only blanks come before it, indexOf of that
    // character finds it.
    const int at = Has_Indent(line) ? static_cast<int>(line.indexOf(line.trimmed().at(0))) : 0;
    if (all_marked) {
      // Removes "' " together, or just "'" when no space follows: "  ' x" becomes "  x".
      const int length = line.mid(at + 1).startsWith(u' ') ? 2 : 1;
      text_->setSelection(k, at, k, at + length);
      text_->removeSelectedText();
    } else {
      text_->insertAt(QStringLiteral("' "), k, at);
    }
  }
  text_->endUndoAction();
  // Several lines are selected again from the start of the first line to the end of the last,
  // newline excluded.
  if (to > from) text_->setSelection(from, 0, to, text_->lineLength(to) - 1);
}

void Editing_Tools::Go_To_Line(int line) {
  // The 1-based line is clamped into the document: 0 goes to the first line and 500 in a 120-line
  // text to the last.
  const int k = std::clamp(line, 1, std::max(1, text_->lines())) - 1;
  text_->setCursorPosition(k, 0);
  text_->ensureLineVisible(k);
  text_->setFocus();
}

// Lays out the find row and a replace row that Open shows or hides; the bar starts hidden.
Find_Bar::Find_Bar(QsciScintilla* text, QWidget* parent) : QWidget(parent), text_(text) {
  setObjectName(QStringLiteral("find"));
  find_ = new QLineEdit(this);
  find_->setPlaceholderText(tr("Find"));
  replace_ = new QLineEdit(this);
  replace_->setPlaceholderText(tr("Replace with"));
  whole_word_ = new QCheckBox(tr("&Whole word"), this);
  match_case_ = new QCheckBox(tr("Match &case"), this);
  found_ = new QLabel(this);
  auto* next = new QPushButton(tr("&Next"), this);
  auto* replace_one = new QPushButton(tr("&Replace"), this);
  auto* replace_all = new QPushButton(tr("Replace &all"), this);
  auto* close = new QPushButton(tr("Close"), this);

  auto* find_row = new QHBoxLayout;
  find_row->addWidget(find_, 1);
  find_row->addWidget(next);
  find_row->addWidget(whole_word_);
  find_row->addWidget(match_case_);
  find_row->addWidget(found_);
  find_row->addWidget(close);
  replace_row_ = new QWidget(this);
  auto* replace_layout = new QHBoxLayout(replace_row_);
  replace_layout->setContentsMargins(0, 0, 0, 0);
  replace_layout->addWidget(replace_, 1);
  replace_layout->addWidget(replace_one);
  replace_layout->addWidget(replace_all);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->addLayout(find_row);
  layout->addWidget(replace_row_);

  connect(find_, &QLineEdit::returnPressed, this, [this] { Find_Next(); });
  connect(next, &QPushButton::clicked, this, [this] { Find_Next(); });
  connect(replace_one, &QPushButton::clicked, this, [this] { Replace_One(); });
  connect(replace_all, &QPushButton::clicked, this, [this] { Replace_All(); });
  connect(close, &QPushButton::clicked, this, [this] {
    hide();
    text_->setFocus();
  });
  hide();
}

void Find_Bar::Open(bool replacing) {
  QString wanted = text_->selectedText();
  // A selection spanning lines is not used as the search text; the word at the cursor is taken
  // instead, and when there is none the previous text stays.
  if (wanted.isEmpty() || wanted.contains(u'\n')) {
    int line = 0, index = 0;
    text_->getCursorPosition(&line, &index);
    wanted = text_->wordAtLineIndex(line, index);
  }
  if (!wanted.isEmpty()) find_->setText(wanted);
  replace_row_->setVisible(replacing);
  show();
  find_->setFocus();
  find_->selectAll();
}

bool Find_Bar::Find_Next() {
  if (find_->text().isEmpty()) return false;
  // From the end of the selection, so the same match is not found again.
  int line = 0, index = 0;
  // The search starts from the end of the selection, or from the cursor when nothing is selected.
  if (text_->hasSelectedText()) {
    int from_line = 0, from_index = 0;
    text_->getSelection(&from_line, &from_index, &line, &index);
  } else {
    text_->getCursorPosition(&line, &index);
  }
  // Plain text, wrapping around the document, forwards, and the match is selected and shown.
  const bool found = text_->findFirst(find_->text(), false, match_case_->isChecked(),
                                      whole_word_->isChecked(), true, true, line, index, true);
  found_->setText(found ? QString() : tr("Not found"));
  return found;
}

bool Find_Bar::Selection_Matches() const {
  if (!text_->hasSelectedText()) return false;
  const QString selected = text_->selectedText();
  // Whole word is not checked here, only the text and case.
  return match_case_->isChecked() ? selected == find_->text()
                                  : selected.compare(find_->text(), Qt::CaseInsensitive) == 0;
}

bool Find_Bar::Replace_One() {
  // Replaces only when the selection is a match, so the first press just finds one; the next match
  // is then sought.
  if (Selection_Matches()) text_->replaceSelectedText(replace_->text());
  return Find_Next();
}

int Find_Bar::Replace_All() {
  if (find_->text().isEmpty()) return 0;
  int count = 0;
  text_->beginUndoAction();
  // Starts at the top without wrapping, so each match is visited once, all within one undo step.
  bool found = text_->findFirst(find_->text(), false, match_case_->isChecked(),
                                whole_word_->isChecked(), false, true, 0, 0, false);
  while (found) {
    text_->replace(replace_->text());
    ++count;
    found = text_->findNext();
  }
  text_->endUndoAction();
  // %n picks the singular or plural form of the count.
  found_->setText(tr("%n replaced", nullptr, count));
  return count;
}

}  // namespace mvx
