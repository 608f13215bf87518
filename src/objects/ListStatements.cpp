// Lines and items of lists: ITEM_ADD.
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "host/Runtime.h"
#include "objects/ObjectRegistry.h"
#include "objects/ObjectStatements.h"
#include "objects/StatementFrame.h"
#include "values/Cp1252.h"

namespace mvx {

namespace {

// ITEM_ADD n, text: adds one line or item to object n's list, with the text converted from
// Windows-1252 to UTF-8. If no object n exists it reports error 51, and if the object's kind holds
// no list it reports error 50.
void Item_Add(Runtime& rt) {
  int n = 0;
  std::string text;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) || !Text_Parameter(rt, rt.Host.Parameter[2], text)) return;
  if (!Objects().Exists(n)) return void(Report_Runtime_Error(rt, 51));
  const QString item = QString::fromStdString(Cp1252_To_Utf8(text));
  QWidget* widget = Objects().Widget_Of(n);
  // Object 0 maps to kForm0, which no case matches, so adding to it reports error 50.
  switch (n == 0 ? kForm0 : Objects().Kind_Of(n)) {
    case kMemo: return static_cast<QPlainTextEdit*>(widget)->appendPlainText(item);
    case kMemoRich: return static_cast<QTextEdit*>(widget)->append(item);
    case kCombo: return static_cast<QComboBox*>(widget)->addItem(item);
    case kList: return static_cast<QListWidget*>(widget)->addItem(item);
    // A DList keeps its lines in the registry record's Lines list rather than in a widget.
    case kDList: return Objects().Record(n).Lines->append(item);
    default: Report_Runtime_Error(rt, 50);
  }
}

constexpr Statement_Binding kBindings[] = {{"ITEM_ADD", Item_Add}};

}  // namespace

Statement_Family List_Statements() { return {"lists", kBindings}; }

}  // namespace mvx
