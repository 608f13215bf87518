/*
 * Reads and edits the lines of line-holding objects by registry number, picking for each kind
 * between the widget's own item list, a memo's or SynEdit's text split on line feeds, and the
 * Lines list kept in a DLIST's record. Index checks throw External_Error through Out_Of_Bounds
 * before anything changes, so a refused insert or removal leaves the object as it was. Kinds
 * without an item API are edited by reading every line with All_Lines, changing that list and
 * writing the joined text back through Set_Text_Of. Program_Position and Text_Position convert
 * offsets between the widgets' one-character line breaks and the program's two-character ones.
 */
#include "objects/LineLists.h"

#include <algorithm>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "host/Runtime.h"
#include "objects/ObjectRegistry.h"
#include "objects/Synedit.h"

namespace mvx {

namespace {

// Precondition: n is a memo, rich memo or SynEdit; every kind other than kSynEdit and kMemo is
// read as a QTextEdit.
QString Text_Of(int n) {
  QWidget* widget = Objects().Widget_Of(n);
  if (Objects().Kind_Of(n) == kSynEdit) return Synedit_Text(n);
  return Objects().Kind_Of(n) == kMemo ? static_cast<QPlainTextEdit*>(widget)->toPlainText()
                                       : static_cast<QTextEdit*>(widget)->toPlainText();
}

// Joins with single line feeds, the widgets' own break, and replaces the whole text in one call;
// callers reach it only for the memo, rich memo and SynEdit kinds.
void Set_Text_Of(int n, const QStringList& lines) {
  QWidget* widget = Objects().Widget_Of(n);
  const QString text = lines.join(QLatin1Char('\n'));
  if (Objects().Kind_Of(n) == kSynEdit) return Synedit_Set_Text(n, text);
  if (Objects().Kind_Of(n) == kMemo) {
    static_cast<QPlainTextEdit*>(widget)->setPlainText(text);
  } else {
    static_cast<QTextEdit*>(widget)->setPlainText(text);
  }
}

// Never returns, so callers need no else branch; the message carries the 0-based index, so a
// program's item 0 shows as "List index out of bounds (-1)".
[[noreturn]] void Out_Of_Bounds(int index) {
  throw External_Error("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace

// Any kind outside this set reads as an empty list in All_Lines.
bool Holds_Lines(int kind) {
  return kind == kMemo || kind == kCombo || kind == kList || kind == kMemoRich || kind == kDList ||
         kind == kSynEdit;
}

// An empty memo answers no lines rather than one empty line, while a text ending in a line feed
// gains a trailing empty line: "a\n" splits to "a" and "".
QStringList All_Lines(int n) {
  QWidget* widget = Objects().Widget_Of(n);
  QStringList lines;
  switch (Objects().Kind_Of(n)) {
    case kMemo:
    case kMemoRich:
    case kSynEdit: {
      const QString text = Text_Of(n);
      if (!text.isEmpty()) lines = text.split(QLatin1Char('\n'));
      break;
    }
    case kCombo: {
      auto* combo = static_cast<QComboBox*>(widget);
      for (int i = 0; i < combo->count(); ++i) lines.append(combo->itemText(i));
      break;
    }
    case kList: {
      auto* list = static_cast<QListWidget*>(widget);
      for (int i = 0; i < list->count(); ++i) lines.append(list->item(i)->text());
      break;
    }
    case kDList:
      // A DLIST has no widget; its lines live in the record's Lines list.
      lines = *Objects().Record(n).Lines;
      break;
    default:
      break;
  }
  return lines;
}

// Counts by building the whole list, so each call reads every line of the object.
int Line_Count(int n) {
  return static_cast<int>(All_Lines(n).size());
}

// Valid indices are 0 to size-1; an empty object throws for every index.
QString Line_At(int n, int index) {
  const QStringList lines = All_Lines(n);
  if (index < 0 || index >= lines.size()) Out_Of_Bounds(index);
  return lines[index];
}

// The index may equal the count, which appends: on three items, index 3 adds a fourth and index 4
// throws.
void Insert_Line(int n, int index, const QString& text) {
  QWidget* widget = Objects().Widget_Of(n);
  switch (Objects().Kind_Of(n)) {
    case kCombo: {
      auto* combo = static_cast<QComboBox*>(widget);
      if (index < 0 || index > combo->count()) Out_Of_Bounds(index);
      // The first item of an empty combo would become its selection and
      // replace what was typed: adding an item changes neither.
      const int selected = combo->currentIndex();
      const QString typed = combo->currentText();
      // Both blockers hold until the end of the case, so the temporary selection change and its
      // undoing send no change signals from the combo or its line edit.
      const QSignalBlocker quiet(combo);
      const QSignalBlocker quiet_edit(combo->lineEdit());
      combo->insertItem(index, text);
      // Only a combo that had no selection before the insert is restored; one with a selection
      // keeps whatever insertItem left.
      if (selected < 0 && combo->currentIndex() >= 0) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable()) combo->setEditText(typed);
      }
      return;
    }
    case kList: {
      auto* list = static_cast<QListWidget*>(widget);
      if (index < 0 || index > list->count()) Out_Of_Bounds(index);
      return list->insertItem(index, text);
    }
    case kDList: {
      QStringList& lines = *Objects().Record(n).Lines;
      if (index < 0 || index > lines.size()) Out_Of_Bounds(index);
      lines.insert(index, text);
      return;
    }
    // Memo, rich memo and SynEdit: the count checked is that of All_Lines, so an empty memo
    // accepts only index 0.
    default: {
      QStringList lines = All_Lines(n);
      if (index < 0 || index > lines.size()) Out_Of_Bounds(index);
      lines.insert(index, text);
      Set_Text_Of(n, lines);
    }
  }
}

// Unlike insertion, the index must name an existing line, 0 to count-1.
void Remove_Line(int n, int index) {
  QWidget* widget = Objects().Widget_Of(n);
  switch (Objects().Kind_Of(n)) {
    case kCombo: {
      auto* combo = static_cast<QComboBox*>(widget);
      if (index < 0 || index >= combo->count()) Out_Of_Bounds(index);
      return combo->removeItem(index);
    }
    case kList: {
      auto* list = static_cast<QListWidget*>(widget);
      if (index < 0 || index >= list->count()) Out_Of_Bounds(index);
      // takeItem only detaches the item from the list and hands it back; deleting it frees it.
      delete list->takeItem(index);
      return;
    }
    case kDList: {
      QStringList& lines = *Objects().Record(n).Lines;
      if (index < 0 || index >= lines.size()) Out_Of_Bounds(index);
      return lines.removeAt(index);
    }
    default: {
      QStringList lines = All_Lines(n);
      if (index < 0 || index >= lines.size()) Out_Of_Bounds(index);
      lines.removeAt(index);
      Set_Text_Of(n, lines);
    }
  }
}

// Adds one for each line feed before the clamped position: in "ab\ncd", position 4 (before 'd')
// has one line feed before it and becomes 5, the index of 'd' in "ab\r\ncd". Positions below 0 or
// past the end are clamped first.
int Program_Position(const QString& text, int position) {
  position = std::clamp(position, 0, static_cast<int>(text.size()));
  return position + static_cast<int>(QStringView(text).left(position).count(QLatin1Char('\n')));
}

// Counts two program positions for each line feed: in "ab\ncd", program positions 2 and 3 (the CR
// and the LF) both answer 2, the line feed that ends the line, and 4 answers 3. Negative positions
// answer 0; positions past the end answer the text's size.
int Text_Position(const QString& text, int program_position) {
  int counted = 0;  // program positions before text[at]
  for (int at = 0; at < text.size(); ++at) {
    const int width = text[at] == QLatin1Char('\n') ? 2 : 1;
    if (program_position < counted + width) return at;
    counted += width;
  }
  return static_cast<int>(text.size());
}

// The mvx_sorted property on the record's control selects sorted insertion for the kinds after the
// LIST branch; a LIST is appended with addItem before the flag is consulted.
void Append_Line(int n, const QString& text) {
  // A list kept sorted takes new items in their place.
  QObject* control = Objects().Record(n).Control.data();
  const bool sorted = control != nullptr && control->property("mvx_sorted").toBool();
  if (Objects().Kind_Of(n) == kList) {
    static_cast<QListWidget*>(Objects().Widget_Of(n))->addItem(text);
    return;
  }
  const int kind = Objects().Kind_Of(n);
  if (!sorted && (kind == kMemo || kind == kMemoRich)) {
    // Added at the end of the document: rebuilding the whole text for each
    // line made filling a memo quadratic.
    QTextDocument* document = kind == kMemo
                                  ? static_cast<QPlainTextEdit*>(Objects().Widget_Of(n))->document()
                                  : static_cast<QTextEdit*>(Objects().Widget_Of(n))->document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    // An empty document already holds one empty block, so the first line fills it; each later line
    // opens a new block, keeping one line per block.
    if (!document->isEmpty()) cursor.insertBlock();
    cursor.insertText(text);
    return;
  }
  if (sorted) {
    const QStringList lines = All_Lines(n);
    int at = 0;
    while (at < lines.size() && QString::compare(lines[at], text) <= 0) ++at;
    Insert_Line(n, at, text);
    return;
  }
  // Unsorted combos, DLISTs and SynEdits append at index count through Insert_Line.
  Insert_Line(n, Line_Count(n), text);
}

}  // namespace mvx
