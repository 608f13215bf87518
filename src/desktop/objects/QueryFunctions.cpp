// Functions that read lists, grids, editors and controls: COUNT, ITEM_*,
// GRID_*, CARET_POSITION, CHECKED, CHECKED_OPTION, POSITION, client sizes,
// visibility and enabling, handles, SELECT_READ$, FIND, REPLACE.
#include <algorithm>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include "components/GridWidget.h"
#include "components/Indicators.h"
#include "host/Runtime.h"
#include "objects/FunctionFrame.h"
#include "objects/LineLists.h"
#include "objects/ObjectRegistry.h"
#include "objects/ObjectStatements.h"
#include "objects/Synedit.h"
#include "support/QtText.h"
#include "values/Cp1252.h"
#include "values/FunctionRegistry.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

// The object of argument 0 (rounded, or read as an integer); -1 after a failure.
int Object_Argument(Function_Call& c, bool integer = false) {
  return Existing_Object(c, integer ? c.Integer(0) : c.Number(0));
}

int Kind(int n) {
  // Number 0 is mapped explicitly to the main window's kind rather than read from record 0.
  return n == 0 ? kForm0 : Objects().Kind_Of(n);
}

void Count(Function_Call& c) {
  const int n = Object_Argument(c);
  if (n < 0) return;
  // A SERIAL answers its received count before the line-holding check, so COUNT works on it too.
  if (Kind(n) == kSerial) return c.Answer_Number(Objects().Record(n).Received_Count);
  // Object 0 is refused before Holds_Lines is asked.
  if (n == 0 || !Holds_Lines(Kind(n))) return Wrong_Kind(c);
  c.Answer_Number(Line_Count(n));
}

// The selected index of a COMBO or LIST, -1 when nothing is selected.
int Selected_Index(int n) {
  QWidget* widget = Objects().Widget_Of(n);
  // Both widgets report -1 when no item is selected.
  if (Kind(n) == kCombo) return static_cast<QComboBox*>(widget)->currentIndex();
  return static_cast<QListWidget*>(widget)->currentRow();
}

void Item_Index(Function_Call& c) {
  const int n = Object_Argument(c, true);
  if (n < 0) return;
  if (Kind(n) != kCombo && Kind(n) != kList) return Wrong_Kind(c);
  // The answer is 1-based: the third item gives 3, and no selection gives 0.
  c.Answer_Number(Selected_Index(n) + 1);
}

void Item_Index_Text(Function_Call& c) {
  const int n = Object_Argument(c, true);
  if (n < 0) return;
  if (Kind(n) != kCombo && Kind(n) != kList) return Wrong_Kind(c);
  const int index = Selected_Index(n);
  // Nothing selected reads as an empty text.
  c.Answer_Text(index < 0 ? std::string() : To_Text(Line_At(n, index)));
}

void Item_Read(Function_Call& c) {
  const int n = Object_Argument(c, true);
  if (n < 0) return;
  // Items are counted from 1 and passed to Line_At from 0, so k = 1 reads the first line.
  const int k = c.Integer(1);
  if (n == 0 || !Holds_Lines(Kind(n))) return Wrong_Kind(c);
  if (k <= 0) {
    return c.Fail("Function call with negative or zero value",
                  "Appel interdit d'une fonction avec valeur négative ou nulle");
  }
  c.Answer_Text(To_Text(Line_At(n, k - 1)));
}

Grid_Widget* Grid_Argument(Function_Call& c, bool integer = false) {
  const int n = Object_Argument(c, integer);
  if (n < 0) return nullptr;
  if (Kind(n) != kGrid) return Wrong_Kind(c), nullptr;
  return static_cast<Grid_Widget*>(Objects().Widget_Of(n));
}

void Grid_Read(Function_Call& c) {
  Grid_Widget* g = Grid_Argument(c, true);
  if (g == nullptr) return;
  const int r = c.Integer(1);
  const int col = c.Integer(2);
  if (r < 0 || col < 0) {
    return c.Fail("Function call with negative value",
                  "Appel interdit d'une fonction avec valeur négative");
  }
  // Row and column are given from 1 and the cell is read from 0, so (1, 1) is the top-left cell.
  c.Answer_Text(To_Text(g->Cell(r - 1, col - 1)));
}

void Grid_Rows(Function_Call& c) {
  if (Grid_Widget* g = Grid_Argument(c)) c.Answer_Number(g->rowCount());
}
void Grid_Columns(Function_Call& c) {
  if (Grid_Widget* g = Grid_Argument(c)) c.Answer_Number(g->columnCount());
}

template <bool Column>
void Grid_Pixel_To(Function_Call& c) {
  Grid_Widget* g = Grid_Argument(c);
  if (g == nullptr) return;
  // The pixel is rounded before the sign check, so a small negative fraction may pass as 0.
  const int pixel = Integer_From_Real(c.Number(1));
  if (pixel < 0) {
    return c.Fail("Function call with negative value",
                  "Appel interdit d'une fonction avec valeur négative");
  }
  // The answer is 1-based, so a -1 from columnAt or rowAt reads as 0.
  c.Answer_Number(1 + (Column ? g->columnAt(pixel) : g->rowAt(pixel)));
}

// Editors: the line edit or text view of the text kinds.
QLineEdit* Line_Edit(int n) {
  QWidget* widget = Objects().Widget_Of(n);
  switch (Kind(n)) {
    case kEdit:
      return static_cast<QLineEdit*>(widget);
    case kCombo:
      // A non-editable COMBO has no line edit, and it then falls through to the other editor
      // checks like any kind without one.
      return static_cast<QComboBox*>(widget)->lineEdit();
    case kSpin:
      // A SPIN's text is in the line edit it holds as a child.
      return widget->findChild<QLineEdit*>();
    default:
      return nullptr;
  }
}

// Only MEMO uses the plain-text editor; every other caller passes a MEMO_RICH.
QTextCursor Text_Cursor(int n) {
  QWidget* widget = Objects().Widget_Of(n);
  if (Kind(n) == kMemo) return static_cast<QPlainTextEdit*>(widget)->textCursor();
  return static_cast<QTextEdit*>(widget)->textCursor();
}

void Caret_Position(Function_Call& c) {
  const int n = Object_Argument(c);
  if (n < 0) return;
  // The main window has no caret and always answers 0.
  if (n == 0) return c.Answer_Number(0);
  if (QLineEdit* line = Line_Edit(n)) {
    // With a selection the answer is its start, not the caret.
    return c.Answer_Number(line->hasSelectedText() ? line->selectionStart()
                                                   : line->cursorPosition());
  }
  // A line break counts two characters, as in TEXT$.
  if (Kind(n) == kMemo || Kind(n) == kMemoRich) {
    const QTextCursor cursor = Text_Cursor(n);
    // Editor positions are turned into program positions: in "a\nb" the caret before b is editor
    // position 2 and program position 3.
    return c.Answer_Number(
        Program_Position(cursor.document()->toPlainText(), cursor.selectionStart()));
  }
  if (Kind(n) == kSynEdit)
    return c.Answer_Number(Program_Position(Synedit_Text(n), Synedit_Selection_Start(n)));
  Wrong_Kind(c);
}

void Select_Read(Function_Call& c) {
  // The number is rounded explicitly here rather than read through Object_Argument.
  const int n = Existing_Object(c, Integer_From_Real(c.Number(0)));
  if (n < 0) return;
  if (n == 0) return Wrong_Kind(c);
  if (QLineEdit* line = Line_Edit(n)) return c.Answer_Text(To_Text(line->selectedText()));
  if (Kind(n) == kMemo || Kind(n) == kMemoRich) {
    QString text = Text_Cursor(n).selectedText();
    // The text cursor marks line breaks with U+2029, so they are turned into CR LF as in TEXT$.
    text.replace(QChar(0x2029), QStringLiteral("\r\n"));
    return c.Answer_Text(To_Text(text));
  }
  if (Kind(n) == kSynEdit) return c.Answer_Text(To_Text(Synedit_Selected_Text(n)));
  Wrong_Kind(c);
}

void Checked(Function_Call& c) {
  const int n = Object_Argument(c);
  if (n < 0) return;
  QWidget* widget = Objects().Widget_Of(n);
  switch (Kind(n)) {
    case kCheck:
    case kOption:
      return c.Answer_Number(static_cast<QAbstractButton*>(widget)->isChecked() ? 1 : 0);
    case kTab: {
      auto* pages = qobject_cast<QTabWidget*>(
          widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr);
      // A page counts as checked only while it is the current page.
      return c.Answer_Number(pages != nullptr && pages->currentWidget() == widget ? 1 : 0);
    }
    case kSubMenu: {
      // A SUBMENU is a QAction, with no widget, so it is read through its Control.
      const auto* item = qobject_cast<QAction*>(Objects().Record(n).Control.data());
      return c.Answer_Number(item != nullptr && item->isChecked() ? 1 : 0);
    }
    case kLed1:
      return c.Answer_Number(static_cast<Led_Widget*>(widget)->Lit() ? 1 : 0);
    case kSwitch1:
      return c.Answer_Number(static_cast<Switch_Widget*>(widget)->On() ? 1 : 0);
    default:
      Wrong_Kind(c);
  }
}

void Checked_Option(Function_Call& c) {
  const int n = Object_Argument(c);
  if (n < 0) return;
  if (Kind(n) != kContainerOption) return Wrong_Kind(c);
  int found = -1;
  // Every OPTION whose Parent is the container is scanned in number order; if several are checked
  // the highest number wins, and -1 means none is.
  for (int k = 1; k <= Objects().Capacity(); ++k) {
    if (!Objects().Exists(k) || Objects().Kind_Of(k) != kOption || Objects().Record(k).Parent != n)
      continue;
    if (static_cast<QAbstractButton*>(Objects().Widget_Of(k))->isChecked()) found = k;
  }
  c.Answer_Number(found);
}

void Position(Function_Call& c) {
  const int n = Object_Argument(c);
  if (n < 0) return;
  QWidget* widget = Objects().Widget_Of(n);
  switch (Kind(n)) {
    case kTrackBar:
    case kScrollBar:
      return c.Answer_Number(static_cast<QAbstractSlider*>(widget)->value());
    case kProgressBar:
      return c.Answer_Number(static_cast<QProgressBar*>(widget)->value());
    case kSpin:
      return c.Answer_Number(static_cast<QSpinBox*>(widget)->value());
    default:
      Wrong_Kind(c);
  }
}

template <bool Width>
void Client_Size(Function_Call& c) {
  const int n = Object_Argument(c);
  if (n < 0) return;
  QWidget* widget = Objects().Client_Of(n);
  if (widget == nullptr) return Wrong_Kind(c);
  // contentsRect leaves out the widget's margins, and for a FORM the client area is measured
  // rather than the frame.
  const QRect r = widget->contentsRect();
  c.Answer_Number(Width ? r.width() : r.height());
}

// SHOW, HIDE, ACTIVE, INACTIVE as flags.
template <bool Visible_Flag, bool Positive>
void State_Flag(Function_Call& c) {
  const int n = Object_Argument(c);
  if (n < 0) return;
  bool state = false;
  // Menu items are checked first, since they have no widget.
  if (auto* item = qobject_cast<QAction*>(Objects().Record(n).Control.data())) {
    state = Visible_Flag ? item->isVisible() : item->isEnabled();
  } else if (auto* timer = qobject_cast<QTimer*>(Objects().Record(n).Control.data());
             timer != nullptr && !Visible_Flag) {
    state = timer->isActive();
  } else if (QWidget* widget = Objects().Widget_Of(n)) {
    state = Visible_Flag ? widget->isVisible() : widget->isEnabled();
  } else {
    return Wrong_Kind(c);
  }
  // Positive flips the answer, so HIDE gives 1 for a hidden object and INACTIVE gives 1 for a
  // disabled one.
  c.Answer_Number(state == Positive ? 1 : 0);
}

void Handle(Function_Call& c) {
  const int n = Object_Argument(c);
  if (n < 0) return;
  QWidget* widget = Objects().Widget_Of(n);
  if (widget == nullptr) return Wrong_Kind(c);
  // The window id is passed on as a number; both handle functions share this code.
  c.Answer_Number(static_cast<double>(widget->winId()));
}

void Object_Internal(Function_Call& c) {
  const double value = c.Number(0);
  // The unrounded value is range-checked, as in Check_Object_Number.
  if (!(value >= 0 && value <= Objects().Capacity())) return Object_Out_Of_Range(c);
  const int n = Integer_From_Real(value);
  // An uncreated object answers -1 instead of raising an error.
  if (!Objects().Exists(n)) return c.Answer_Number(-1);
  const QObject* component =
      n == 0 ? Objects().Main_Window.data() : Objects().Record(n).Control.data();
  // The address is masked to its low 31 bits, so the answer is never negative.
  c.Answer_Number(static_cast<double>(reinterpret_cast<std::uintptr_t>(component) & 0x7FFFFFFF));
}

// The text of a MEMO, MEMO_RICH or SYNEDIT, one character per line break.
QString Editor_Text(int n) {
  if (Kind(n) == kSynEdit) return Synedit_Text(n);
  return Kind(n) == kMemo ? static_cast<QPlainTextEdit*>(Objects().Widget_Of(n))->toPlainText()
                          : static_cast<QTextEdit*>(Objects().Widget_Of(n))->toPlainText();
}

// FIND and REPLACE: the 0-based program position of the first match at or
// after start (counted from 1; 0 searches the whole text as 1 does), -1 when
// there is none. Positions are those of TEXT$, a line break being CR LF.
int Search(const QString& text, const QString& target, int start) {
  // An empty target or a negative start finds nothing.
  if (start < 0 || target.isEmpty()) return -1;
  QString program = text;
  // Searching the CR LF form makes the index a program position directly.
  program.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  // Start counts from 1: start 5 searches from index 4, and 0 behaves as 1.
  return static_cast<int>(program.indexOf(target, std::max(start - 1, 0)));
}

// Selects the program positions from..from + length.
void Select_Range(int n, int from, int length) {
  QWidget* widget = Objects().Widget_Of(n);
  const QString text = Editor_Text(n);
  // Program positions are turned back into editor positions, so a selection that spans a line
  // break covers one editor character for the two program ones.
  const int first = Text_Position(text, from);
  const int last = Text_Position(text, from + length);
  if (Kind(n) == kSynEdit) {
    Synedit_Select(n, first, last - first);
    // The editor takes focus so that the selection is shown.
    return widget->setFocus(Qt::OtherFocusReason);
  }
  QTextCursor cursor = Text_Cursor(n);
  cursor.setPosition(first);
  cursor.setPosition(last, QTextCursor::KeepAnchor);
  if (Kind(n) == kMemo) {
    static_cast<QPlainTextEdit*>(widget)->setTextCursor(cursor);
  } else {
    static_cast<QTextEdit*>(widget)->setTextCursor(cursor);
  }
  widget->setFocus(Qt::OtherFocusReason);
}

int Editor_Argument(Function_Call& c, std::size_t index) {
  // The editor is read as an integer from the given argument: 1 for FIND, 2 for REPLACE.
  const int n = Existing_Object(c, c.Integer(index));
  if (n < 0) return -1;
  if (Kind(n) != kMemo && Kind(n) != kMemoRich && Kind(n) != kSynEdit) {
    Wrong_Kind(c);
    return -1;
  }
  return n;
}

void Find(Function_Call& c) {
  const int n = Editor_Argument(c, 1);
  if (n < 0) return;
  const QString target = To_QString(c.Text(0));
  const int at = Search(Editor_Text(n), target, c.Integer(2));
  if (at < 0) return c.Answer_Number(-1);
  Select_Range(n, at, static_cast<int>(target.size()));
  // The answer is the position just past the match: "world" found at 6 in "hello world" answers
  // 11.
  c.Answer_Number(at + static_cast<int>(target.size()));
}

void Replace(Function_Call& c) {
  const int n = Editor_Argument(c, 2);
  if (n < 0) return;
  const QString target = To_QString(c.Text(0));
  const QString replacement = To_QString(c.Text(1));
  const int at = Search(Editor_Text(n), target, c.Integer(3));
  if (at < 0) return c.Answer_Number(-1);
  // The match is selected first so that inserting the text replaces it.
  Select_Range(n, at, static_cast<int>(target.size()));
  // The editors keep a line break as one character.
  QString inserted = replacement;
  inserted.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  if (Kind(n) == kSynEdit) {
    Synedit_Replace_Selection(n, inserted);
  } else {
    QTextCursor cursor = Text_Cursor(n);
    cursor.insertText(inserted);
    if (Kind(n) == kMemo) {
      static_cast<QPlainTextEdit*>(Objects().Widget_Of(n))->setTextCursor(cursor);
    } else {
      static_cast<QTextEdit*>(Objects().Widget_Of(n))->setTextCursor(cursor);
    }
  }
  // The replacement is then selected again; its length is counted with CR LF, as a program
  // position, before Text_Position converts it.
  Select_Range(n, at, static_cast<int>(replacement.size()));
  // As with FIND, the answer is the position just past the inserted text.
  c.Answer_Number(at + static_cast<int>(replacement.size()));
}

// The tables are grouped by argument shape, each bound under one Function_Rule; Handle serves both
// Handle and Handle_Canvas.
constexpr Function_Binding kNumbers[] = {
    {Function_Id::Count, Count},
    {Function_Id::Item_Index, Item_Index},
    {Function_Id::Grid_Number_Row, Grid_Rows},
    {Function_Id::Grid_Number_Column, Grid_Columns},
    {Function_Id::Caret_Position, Caret_Position},
    {Function_Id::Checked, Checked},
    {Function_Id::Checked_Option, Checked_Option},
    {Function_Id::Position, Position},
    {Function_Id::Width_Client, Client_Size<true>},
    {Function_Id::Height_Client, Client_Size<false>},
    {Function_Id::Show, State_Flag<true, true>},
    {Function_Id::Hide, State_Flag<true, false>},
    {Function_Id::Active, State_Flag<false, true>},
    {Function_Id::Inactive, State_Flag<false, false>},
    {Function_Id::Handle, Handle},
    {Function_Id::Handle_Canvas, Handle},
    {Function_Id::Object_Internal, Object_Internal},
};
constexpr Function_Binding kTwoNumbers[] = {
    {Function_Id::Grid_X_To_Column, Grid_Pixel_To<true>},
    {Function_Id::Grid_Y_To_Row, Grid_Pixel_To<false>},
};
constexpr Function_Binding kTexts[] = {
    {Function_Id::Item_Index_Text, Item_Index_Text},
    {Function_Id::Select_Read_Text, Select_Read},
};
constexpr Function_Binding kTwoNumbersText[] = {{Function_Id::Item_Read_Text, Item_Read}};
constexpr Function_Binding kThreeNumbersText[] = {{Function_Id::Grid_Read_Text, Grid_Read}};
constexpr Function_Binding kFind[] = {{Function_Id::Find, Find}};
constexpr Function_Binding kReplace[] = {{Function_Id::Replace, Replace}};

}  // namespace

void Register_Query_Functions() {
  // Each family is registered once with its rule and its table of bindings.
  Register_Function_Family({"object queries", Function_Rule::F_N, kNumbers});
  Register_Function_Family({"grid positions", Function_Rule::F_NN, kTwoNumbers});
  Register_Function_Family({"list texts", Function_Rule::W_N, kTexts});
  Register_Function_Family({"items", Function_Rule::W_NN, kTwoNumbersText});
  Register_Function_Family({"cells", Function_Rule::W_NNN, kThreeNumbersText});
  Register_Function_Family({"find", Function_Rule::F_TNN, kFind});
  Register_Function_Family({"replace", Function_Rule::F_TTNN, kReplace});
}

}  // namespace mvx
