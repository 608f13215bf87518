/*
 * Keeps the runtime's variable table. Names are stored upper-cased, with a map from name to entry
 * number; entries start at 1, so 0 means not found, and Next_Free is the next entry to use. While
 * a sub runs, a name is looked up first as the sub's name, "!" and the name, then as a global.
 * Declaring fills the entry at Next_Free; deleting shifts the later entries down and rebuilds the
 * map, so their numbers change.
 */
#include "values/VariableTable.h"

#include "host/Runtime.h"
#include "host/TableSizing.h"
#include "values/Text.h"

namespace mvx {

namespace {

bool Is_Letter(char c) { return c >= 'A' && c <= 'Z'; }
bool Is_Digit(char c) { return c >= '0' && c <= '9'; }

int Lookup(const Variable_Table& table, const std::string& upper_name) {
  const auto found = table.Index_By_Name.find(upper_name);
  return found == table.Index_By_Name.end() ? 0 : found->second;
}

}  // namespace

// Example: "a1$" is valid, "1A" is not, and "A$B" is not, since "$" and "%" may only come last.
bool Is_Valid_Name(std::string_view text) {
  const std::string name = Upper_Case(text);
  if (name.empty() || name.size() > kMaxVariableNameLength) return false;
  if (!Is_Letter(name.front())) return false;
  if (name.size() == 1) return true;
  for (std::size_t i = 1; i + 1 < name.size(); ++i) {
    const char c = name[i];
    if (!Is_Letter(c) && !Is_Digit(c) && c != '_') return false;
  }
  const char last = name.back();
  return Is_Letter(last) || Is_Digit(last) || last == '_' || last == '$' || last == '%';
}

int Scalar_Kind_Of_Name(std::string_view name) {
  if (Ends_With(name, "%")) return kIntegerScalar;
  if (Ends_With(name, "$")) return kStringScalar;
  return kRealScalar;
}

int Find_Variable(const Runtime& rt, std::string_view name) {
  const std::string upper = Upper_Case(name);
  // A local entry hides a global one of the same name.
  if (rt.Sub.Running) {
    const int local = Lookup(rt.Variables, rt.Sub.Name + "!" + upper);
    if (local != 0) return local;
  }
  return Lookup(rt.Variables, upper);
}

bool Local_Exists(const Runtime& rt, std::string_view name) {
  if (!rt.Sub.Running) return false;
  return Lookup(rt.Variables, rt.Sub.Name + "!" + Upper_Case(name)) != 0;
}

int Declare_Scalar(Runtime& rt, std::string_view name, int kind) {
  Variable_Table& table = rt.Variables;
  const int entry = table.Next_Free;
  Ensure_Table_Entry(table.Entries, rt.Capacities.Variables, entry);
  Variable_Entry& slot = table.Entries[static_cast<std::size_t>(entry)];
  // Reset first, so no field from an entry that was there before survives.
  slot = Variable_Entry{};
  slot.Name = Upper_Case(name);
  slot.Kind = kind;
  // emplace does not replace an existing mapping, so an index already holding this name keeps its
  // earlier entry.
  table.Index_By_Name.emplace(slot.Name, entry);
  ++table.Next_Free;
  return entry;
}

void Delete_Variable(Runtime& rt, int entry) {
  Variable_Table& table = rt.Variables;
  // Entry numbers outside 1..Next_Free-1 are ignored.
  if (entry < 1 || entry >= table.Next_Free) return;
  table.Entries.erase(table.Entries.begin() + entry);
  // A blank entry is added at the end, so the vector keeps its size.
  table.Entries.emplace_back();
  --table.Next_Free;
  table.Index_By_Name.clear();
  for (int i = 1; i < table.Next_Free; ++i) {
    table.Index_By_Name.emplace(table.Entries[static_cast<std::size_t>(i)].Name, i);
  }
}

void Clear_Variable_Table(Runtime& rt) {
  Size_Table(rt.Variables.Entries, rt.Capacities.Variables);
  rt.Variables.Next_Free = 1;
  rt.Variables.Index_By_Name.clear();
}

}  // namespace mvx
