// Lines and items of lists: ITEM_ADD, ITEM_INSERT, ITEM_DELETE, ITEM_SELECT;
// CHECKED_MENU; MESSAGE.
#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "host/Runtime.h"
#include "objects/LineLists.h"
#include "objects/ObjectRegistry.h"
#include "objects/ObjectStatements.h"
#include "objects/StatementFrame.h"
#include "support/QtText.h"
#include "values/Cp1252.h"
#include "values/Evaluator.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

// The common frame ending in the line-list kinds (error 50 for others).
bool Line_Object(Runtime& rt, int n) {
  if (!Objects().Exists(n)) return Report_Runtime_Error(rt, Error::Object_Not_Created), false;
  // Object 0 is the main window, which holds no lines, so it is refused before its kind is asked.
  if (n == 0 || !Holds_Lines(Objects().Kind_Of(n)))
    return Report_Runtime_Error(rt, Error::Not_For_This_Object), false;
  return true;
}

// The checks run left to right and the first failing one ends the statement; the object's kind is
// checked only after both values have been read.
void Item_Add(Runtime& rt) {
  int n = 0;
  std::string text;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) ||
      !Text_Parameter(rt, rt.Host.Parameter[2], text) || !Line_Object(rt, n)) {
    return;
  }
  Append_Line(n, To_QString(text));
}

void Item_Insert(Runtime& rt) {
  int n = 0;
  double i = 0;
  std::string text;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) ||
      !Number_Parameter(rt, rt.Host.Parameter[2], i) ||
      !Text_Parameter(rt, rt.Host.Parameter[3], text) || !Line_Object(rt, n)) {
    return;
  }
  // The program counts items from 1 and the lists from 0: ITEM_INSERT n, 1 inserts before the
  // first item, and count+1 appends.
  Insert_Line(n, Integer_From_Real(i) - 1, To_QString(text));
}

void Item_Delete(Runtime& rt) {
  int n = 0;
  double i = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) ||
      !Number_Parameter(rt, rt.Host.Parameter[2], i) || !Line_Object(rt, n)) {
    return;
  }
  // ITEM_DELETE n, 1 removes the first item; 0 becomes index -1, which Remove_Line refuses by
  // throwing External_Error.
  Remove_Line(n, Integer_From_Real(i) - 1);
}

void Item_Select(Runtime& rt) {
  int n = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n)) return;
  // The index is evaluated directly, so a failed expression is reported here as Bad_Expression.
  const double value = Evaluate_Numeric(rt, rt.Host.Parameter[2]);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_Expression));
  const int i = Integer_From_Real(value);
  // Values below 1 are refused before the object is looked up, so ITEM_SELECT on a missing object
  // with 0 reports Value_Not_Positive, not Object_Not_Created.
  if (i < 1) return void(Report_Runtime_Error(rt, Error::Value_Not_Positive));
  if (!Objects().Exists(n)) return void(Report_Runtime_Error(rt, Error::Object_Not_Created));
  // Object 0 takes kind kForm0, which fails the kind test just below.
  const int kind = n == 0 ? kForm0 : Objects().Kind_Of(n);
  if (kind != kMemo && kind != kCombo && kind != kList && kind != kMemoRich) {
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  }
  // A rich memo passes the kind test but is left as it is.
  if (kind == kMemoRich) return;
  // Indices past the last line report Object_Size_Overflow, e.g. 4 on a three-line memo.
  if (i > Line_Count(n)) return void(Report_Runtime_Error(rt, Error::Object_Size_Overflow));
  QWidget* widget = Objects().Widget_Of(n);
  if (kind == kMemo) {
    auto* memo = static_cast<QPlainTextEdit*>(widget);
    // Selects all of line i: the cursor starts at the block's start and is dragged to its end with
    // KeepAnchor.
    const QTextBlock block = memo->document()->findBlockByNumber(i - 1);
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
  } else if (kind == kCombo) {
    static_cast<QComboBox*>(widget)->setCurrentIndex(i - 1);
  } else {
    static_cast<QListWidget*>(widget)->setCurrentRow(i - 1);
  }
}

// CHECKED_MENU m, d: the numbers of the checked items directly under m.
void Checked_Menu(Runtime& rt) {
  int m = 0, d = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], m) ||
      !Object_Number_In_Range(rt, rt.Host.Parameter[2], d)) {
    return;
  }
  if (!Objects().Exists(m) || !Objects().Exists(d))
    return void(Report_Runtime_Error(rt, Error::Object_Not_Created));
  // Object 0 takes kind kForm0, so it fails the menu test.
  const int menu_kind = m == 0 ? kForm0 : Objects().Kind_Of(m);
  if ((menu_kind != kMainMenu && menu_kind != kSubMenu) || d == 0 ||
      Objects().Kind_Of(d) != kDList) {
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  }
  // The DLIST is cleared before the scan, so a menu with no checked item leaves it empty.
  QStringList& list = *Objects().Record(d).Lines;
  list.clear();
  // Object numbers are scanned in ascending order and stored as texts: checked items 7 and 12 give
  // the lines "7" and "12".
  for (int k = 1; k <= Objects().Capacity(); ++k) {
    // Only items whose parent is m itself count; items linked under one of those items are left
    // out.
    if (!Objects().Exists(k) || Objects().Kind_Of(k) != kSubMenu || Objects().Record(k).Parent != m)
      continue;
    const auto* item = qobject_cast<QAction*>(Objects().Record(k).Control.data());
    if (item != nullptr && item->isChecked()) list.append(QString::number(k));
  }
}

void Message(Runtime& rt) {
  std::string text;
  if (!Text_Parameter(rt, rt.Host.Parameter[1], text)) return;
  rt.Platform.Message_Box(text);
}

// Statement names bound to their handlers; List_Statements hands out this table under the family
// name "lists".
constexpr Statement_Binding kBindings[] = {
    {"ITEM_ADD", Item_Add},       {"ITEM_INSERT", Item_Insert},   {"ITEM_DELETE", Item_Delete},
    {"ITEM_SELECT", Item_Select}, {"CHECKED_MENU", Checked_Menu}, {"MESSAGE", Message},
};

}  // namespace

Statement_Family List_Statements() {
  return {"lists", kBindings};
}

}  // namespace mvx
