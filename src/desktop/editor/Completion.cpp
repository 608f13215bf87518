/*
 * Offers word completion in a QScintilla editor. After each name character it takes the word
 * before the cursor and gathers the language words and program names that start with it. Program
 * names are scanned from the whole text. It then shows them in the widget's own auto-completion
 * list. A key filter notes whether the user moved through the list, and picked_ is shared between
 * that filter and Character_Added.
 */
#include "editor/Completion.h"

#include <Qsci/qsciscintilla.h>

#include <QKeyEvent>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "editor/SyntaxScanner.h"

namespace mvx {

namespace {

bool Is_Name_Character(QChar c) {
  // $ and % count as name characters, since a name may end with one.
  return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'%';
}

bool Is_Digit(char c) {
  return c >= '0' && c <= '9';
}

constexpr int kFirstOffer = 2;  // letters typed before the list opens

}  // namespace

// The completion is a child of the editor, so it is destroyed with it.
Completion::Completion(QsciScintilla* text, QStringList language_words)
    : QObject(text), text_(text), words_(std::move(language_words)) {
  // The list is this class's: the widget's own would open on every word.
  text_->setAutoCompletionSource(QsciScintilla::AcsNone);
  text_->SendScintilla(QsciScintilla::SCI_AUTOCSETIGNORECASE, 1L);
  text_->SendScintilla(QsciScintilla::SCI_AUTOCSETORDER, 1L);  // sorted by the widget
  text_->SendScintilla(QsciScintilla::SCI_AUTOCSETAUTOHIDE, 1L);
  // Each added character runs Character_Added; the filter sees key presses first.
  connect(text_, &QsciScintilla::SCN_CHARADDED, this, &Completion::Character_Added);
  text_->installEventFilter(this);
}

QStringList Completion::Program_Names() const {
  // Splits an identifier token at a $ or %: for example, A$B yields A$ and B.
  static const QRegularExpression name(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*[$%]?"));
  QSet<QString> names;
  const QStringList lines = text_->text().split(u'\n');
  for (const QString& line : lines) {
    const std::string bytes = line.toLatin1().toStdString();
    for (const Syntax_Token& token : Scan_Line(bytes)) {
      // Tokens starting with a digit are skipped. The bytes come from toLatin1, one per character,
      // so Start also indexes line.
      if (token.Kind != Token_Kind::Identifier || Is_Digit(bytes[token.Start])) continue;
      const QString word = line.mid(static_cast<int>(token.Start), static_cast<int>(token.Length));
      for (auto match = name.globalMatch(word); match.hasNext();)
        names.insert(match.next().captured());
    }
  }
  QStringList list(names.begin(), names.end());
  list.sort();
  return list;
}

QStringList Completion::Offered(const QString& typed) const {
  QSet<QString> offered;
  const auto take = [&](const QStringList& from) {
    for (const QString& word : from) {
      if (word.startsWith(typed, Qt::CaseInsensitive) &&
          word.compare(typed, Qt::CaseInsensitive) != 0) {
        offered.insert(word);
      }
    }
  };
  take(words_);
  take(Program_Names());
  QStringList list(offered.begin(), offered.end());
  list.sort(Qt::CaseInsensitive);
  return list;
}

void Completion::Character_Added(int character) {
  // A character above 0xFFFF, or one that is not a name character, closes any open list.
  if (character > 0xFFFF || !Is_Name_Character(QChar(character))) {
    if (text_->isListActive()) text_->cancelList();
    return;
  }
  int line = 0, index = 0;
  text_->getCursorPosition(&line, &index);
  const QString before = text_->text(line).left(index);
  int start = static_cast<int>(before.size());
  while (start > 0 && Is_Name_Character(before[start - 1])) --start;
  QString typed = before.mid(start);
  // A name ends at $ or %: what follows one starts a word of its own.
  const int end_mark = static_cast<int>(std::max(typed.lastIndexOf(u'$'), typed.lastIndexOf(u'%')));
  // For example, typed A$BC becomes BC, while a word ending in $ stays whole.
  if (end_mark >= 0 && end_mark + 1 < typed.size()) typed = typed.mid(end_mark + 1);
  const QStringList offered =
      typed.size() < kFirstOffer || typed.at(0).isDigit() ? QStringList() : Offered(typed);
  if (offered.isEmpty()) {
    if (text_->isListActive()) text_->cancelList();
    return;
  }
  picked_ = false;
  const QByteArray list = offered.join(u' ').toLatin1();
  // Scintilla is given the typed length in UTF-8 bytes as the part already entered.
  text_->SendScintilla(QsciScintilla::SCI_AUTOCSHOW,
                       static_cast<unsigned long>(typed.toUtf8().size()), list.constData());
}

bool Completion::eventFilter(QObject* watched, QEvent* event) {
  if (watched != text_ || event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (!text_->isListActive()) {
    picked_ = false;
    return false;
  }
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      // A move through the list marks a choice, so Enter is left to the list.
      picked_ = true;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Typing on: the list goes and the line ends, as without it.
      if (!picked_) text_->cancelList();
      break;
    default:
      break;
  }
  // The filter always returns false, so every key still reaches the editor.
  return false;
}

}  // namespace mvx
