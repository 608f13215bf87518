#include "components/LongRuns.h"

#include <algorithm>

#include <QTextCursor>
#include <QTextDocument>

namespace mvx {

namespace {

// The document tells of a change before it lays the text out: the mode is
// changed in time.
template <typename Editor>
void Watch(Editor* editor) {
  QTextDocument* document = editor->document();
  QObject::connect(document, &QTextDocument::contentsChange, editor,
                   [editor, document](int from, int, int added) {
                     if (added <= kLongRun || editor->wordWrapMode() == QTextOption::WrapAnywhere)
                       return;
                     // A whole new text counts the end of the document too.
                     const int last = document->characterCount() - 1;
                     QTextCursor cursor(document);
                     cursor.setPosition(std::min(from, last));
                     cursor.setPosition(std::min(from + added, last), QTextCursor::KeepAnchor);
                     if (Holds_Long_Run(cursor.selectedText()))
                       editor->setWordWrapMode(QTextOption::WrapAnywhere);
                   });
}

}  // namespace

bool Holds_Long_Run(QStringView text) {
  int run = 0;
  for (const QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    if (run > kLongRun) return true;
  }
  return false;
}

void Break_Long_Runs_Anywhere(QPlainTextEdit* editor) {
  Watch(editor);
}
void Break_Long_Runs_Anywhere(QTextEdit* editor) {
  Watch(editor);
}

}  // namespace mvx
