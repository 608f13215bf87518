#include "values/Assignment.h"

#include "host/Runtime.h"
#include "values/Text.h"

namespace mvx {

namespace {

[[noreturn]] void Expressions_Not_Available() {
  throw External_Error("Not available yet: expressions");
}

}  // namespace

bool Assignment_Statement(Runtime& rt) {
  const std::string& upper = rt.Host.Current_Statement;
  const std::size_t equal = upper.find('=');
  const std::string target = Trim(upper.substr(0, equal));
  if (Ends_With(target, ")")) {
    const std::size_t open = target.find('(');
    if (open == std::string::npos) return Report_Runtime_Error(rt, 27);
    const std::string name = target.substr(0, open);
    if (!Is_Valid_Name(name)) return Report_Runtime_Error(rt, 27);
    const int entry = Find_Variable(rt, name);
    if (entry == 0) return Report_Runtime_Error(rt, 28);
    const int kind = rt.Variables.Entries[static_cast<std::size_t>(entry)].Kind;
    if (kind >= kIntegerScalar && kind <= kRealScalar) return false;
    Expressions_Not_Available();
  }
  if (!Is_Valid_Name(target)) return false;
  const int entry = Find_Variable(rt, target);
  if (entry == 0) return Report_Runtime_Error(rt, 28);
  const int kind = rt.Variables.Entries[static_cast<std::size_t>(entry)].Kind;
  if (kind > kRealScalar) return false;
  Expressions_Not_Available();
}

}  // namespace mvx
