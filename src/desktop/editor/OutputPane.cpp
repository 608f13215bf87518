/*
 * A read-only log pane for a run. Printed text is gathered in pending_ and written in one go by a
 * 30 ms single-shot timer. Notes, dialog texts and errors go through Add_Line, which first flushes
 * pending text so the order is kept, then writes a coloured line of its own. Each block's
 * userState records its kind: 0 for printed text, 1 for a tagged line with no program line, and
 * line + 1 for an error about that program line; a click reads this back to emit Line_Activated.
 */
#include "editor/OutputPane.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace mvx {

namespace {

// A long run keeps its last lines only.
constexpr int kKeptLines = 20000;

}  // namespace

Output_Pane::Output_Pane(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("output"));
  setReadOnly(true);
  setUndoRedoEnabled(false);
  // Past kKeptLines blocks, the oldest are dropped from the top.
  setMaximumBlockCount(kKeptLines);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font(QStringLiteral("Courier New"), 10);
  font.setStyleHint(QFont::Monospace);
  setFont(font);
  // Printed text comes in many small pieces: drawn together a moment later.
  flush_.setSingleShot(true);
  flush_.setInterval(30);
  connect(&flush_, &QTimer::timeout, this, &Output_Pane::Flush);
}

void Output_Pane::Clear() {
  flush_.stop();
  pending_.clear();
  clear();
}

void Output_Pane::Add_Output(const QString& text) {
  pending_ += text;
  // The timer starts only when idle, so a steady stream is drawn every 30 ms rather than postponed
  // by each new piece.
  if (!flush_.isActive()) flush_.start();
}

void Output_Pane::Flush() {
  flush_.stop();
  if (pending_.isEmpty()) return;
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  // Resets the colour a tagged line left, so printed text is drawn in the default format.
  cursor.setCharFormat(QTextCharFormat());
  // A line that a note or an error began is left alone: printed text starts a line.
  if (!cursor.block().text().isEmpty() && cursor.block().userState() > 0) {
    cursor.insertBlock();
    cursor.block().setUserState(0);
  }
  cursor.insertText(pending_);
  pending_.clear();
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void Output_Pane::Add_Line(const QString& text, const QColor& colour, int program_line) {
  Flush();
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  // An unfinished printed line is ended first, so the tagged line gets a block to itself.
  if (!cursor.block().text().isEmpty()) cursor.insertBlock();
  QTextCharFormat format;
  format.setForeground(colour);
  cursor.insertText(text, format);
  // userState: the program line + 1, so that 0 and -1 mean none.
  cursor.block().setUserState(program_line > 0 ? program_line + 1 : 1);
  // The empty block after it, with state 0, is where later printed text goes on.
  cursor.insertBlock();
  cursor.block().setUserState(0);
  cursor.setCharFormat(QTextCharFormat());
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void Output_Pane::Add_Dialog(const QString& text) {
  QString shown = text;
  // Line breaks become " | " so the dialog text stays one tagged block; "\r\n" is replaced first
  // so it gives one separator, not two.
  shown.replace(QLatin1String("\r\n"), QLatin1String(" | "));
  shown.replace(u'\n', QLatin1String(" | "));
  shown.replace(u'\r', QLatin1String(" | "));
  Add_Line(tr("[dialog] ") + shown, QColor(0, 90, 160), 0);
}

void Output_Pane::Add_Error(int line, const QString& text, const QString& hint) {
  QString shown = line > 0 ? tr("Line %1: %2").arg(line).arg(text) : text;
  shown.replace(QLatin1String("\r\n"), QLatin1String(" | "));
  if (!hint.isEmpty()) shown += QStringLiteral("    -- ") + hint;
  Add_Line(shown, QColor(200, 0, 0), line);
}

void Output_Pane::Add_Note(const QString& text) {
  Add_Line(QStringLiteral("--- ") + text + QStringLiteral(" ---"), QColor(110, 110, 110), 0);
}

int Output_Pane::Program_Line_Of(int block) const {
  const QTextBlock found = document()->findBlockByNumber(block);
  // Printed text (0), untouched blocks (-1) and untagged lines (1) all give 0.
  return found.isValid() && found.userState() > 1 ? found.userState() - 1 : 0;
}

void Output_Pane::Activate(int block) {
  const int line = Program_Line_Of(block);
  if (line > 0) emit Line_Activated(line);
}

void Output_Pane::mouseReleaseEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseReleaseEvent(event);
  // A drag that selected text is not taken as a click on a line.
  if (event->button() != Qt::LeftButton || textCursor().hasSelection()) return;
  Activate(cursorForPosition(event->position().toPoint()).blockNumber());
}

}  // namespace mvx
