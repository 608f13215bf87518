/*
 * Locates the first DATA statement at or after a given index and records it as both the first and
 * the current item source for READ.
 */
#include "host/DataPointer.h"

#include "host/Runtime.h"
#include "values/Text.h"

namespace mvx {

bool Data_Items_Of(const std::string& statement, std::string& items) {
  const std::string upper = Upper_Case(Trim(statement));
  // The trimmed text must be longer than "DATA " itself, so a bare "DATA" does not count; " data
  // 1,2 " gives items "1,2".
  if (upper.size() <= 5 || !Starts_With(upper, "DATA ")) return false;
  items = Trim(statement).substr(5);
  return true;
}

void Find_DATA(Runtime& rt, int from) {
  Data_Pointer& data = rt.Data;
  data.Found = false;
  const auto& statements = rt.Host.Statement_List;
  // When no DATA statement is found, Found stays false and the other fields keep their old values.
  for (std::size_t k = static_cast<std::size_t>(std::max(from, 0)); k < statements.size(); ++k) {
    std::string items;
    if (!Data_Items_Of(statements[k], items)) continue;
    data.Found = true;
    data.First_Index = data.Current_Index = static_cast<int>(k);
    data.First_Rest = data.Current_Rest = items;
    return;
  }
}

}  // namespace mvx
