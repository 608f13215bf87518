// READ, RESTORE, RESTORE_LABEL: items of DATA statements, read in order.
#include "host/Runtime.h"
#include "interpreter/StatementFamilies.h"
#include "values/Assignment.h"
#include "values/Text.h"

namespace mvx {

namespace {

// The next item of the rest: up to the first comma outside quotes.
std::string Take_Item(std::string& rest) {
  // Quotes toggle a flag, so a comma inside a quoted item does not split it, and the quotes stay
  // in the item; for the rest "a,b",3 the item is "a,b" and the rest becomes 3.
  bool in_quote = false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '"') in_quote = !in_quote;
    if (rest[i] == ',' && !in_quote) {
      std::string item = rest.substr(0, i);
      rest = rest.substr(i + 1);
      return item;
    }
  }
  // With no comma left, the whole rest is the item and clearing leaves the rest empty, so the next
  // READ moves on to a later DATA statement.
  std::string item = std::move(rest);
  rest.clear();
  return item;
}

void Read(Runtime& rt) {
  Data_Pointer& data = rt.Data;
  if (!data.Found) return void(Report_Runtime_Error(rt, Error::No_Data));
  const Variable_Reference ref = Resolve_Variable_Reference(rt, rt.Host.Parameter[1]);
  if (!ref.Ok) return void(Report_Runtime_Error(rt, Error::Variable_Not_Declared));
  // An empty rest means the current DATA statement is used up; the scan starts after Current_Index
  // and stops at the first statement for which Data_Items_Of yields items.
  if (data.Current_Rest.empty()) {
    const auto& statements = rt.Host.Statement_List;
    int next = data.Current_Index + 1;
    std::string items;
    while (next < static_cast<int>(statements.size()) &&
           !Data_Items_Of(statements[static_cast<std::size_t>(next)], items)) {
      ++next;
    }
    // Running past the last statement leaves the pointer unchanged, so each later READ reports the
    // same error.
    if (next >= static_cast<int>(statements.size()))
      return void(Report_Runtime_Error(rt, Error::Out_Of_Data));
    data.Current_Index = next;
    data.Current_Rest = items;
  }
  const std::string item = Take_Item(data.Current_Rest);
  Store_Into_Reference(rt, ref, item);
}

void Restore(Runtime& rt) {
  Data_Pointer& data = rt.Data;
  if (!data.Found) return void(Report_Runtime_Error(rt, Error::No_Data));
  data.Current_Index = data.First_Index;
  data.Current_Rest = data.First_Rest;
}

void Restore_Label(Runtime& rt) {
  const int label = Is_Label(rt, rt.Host.Current_Statement.substr(14));
  if (label < 0) return void(Report_Runtime_Error(rt, Error::Bad_Label));
  Find_DATA(rt, label);
}

constexpr Statement_Binding kBindings[] = {
    {"READ", Read},
    {"RESTORE", Restore},
    {"RESTORE_LABEL", Restore_Label},
};

}  // namespace

Statement_Family Data_Statements() {
  return {"data", kBindings};
}

}  // namespace mvx
