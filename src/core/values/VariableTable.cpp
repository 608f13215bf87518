/*
 * Keeps the variable table. Entries sit in a vector from 1 up to Next_Free, a name map gives each
 * upper-case name its entry (0 for none), and a count per SUB tracks locals named "SUB!NAME".
 * Every change of shape goes through Touch, which gives the table a new Generation.
 * Clear_Variable_Table declares the system variables first, in definition order. Deleting an entry
 * shifts every later entry down one number.
 */
#include "values/VariableTable.h"

#include "host/Runtime.h"
#include "host/TableSizing.h"
#include "values/NumberText.h"
#include "values/SystemVariables.h"
#include "values/Text.h"

namespace mvx {

namespace {

bool Is_Letter(char c) {
  return c >= 'A' && c <= 'Z';
}
bool Is_Digit(char c) {
  return c >= '0' && c <= '9';
}

// Entry 0 is never used, so 0 stands for not found.
int Lookup(const Variable_Table& table, std::string_view upper_name) {
  const auto found = table.Index_By_Name.find(upper_name);
  return found == table.Index_By_Name.end() ? 0 : found->second;
}

// The table changed its shape: what names found (loops, plans, forms) is stale.
void Touch(Runtime& rt) {
  // One counter for every table, so a table made afresh never repeats a value.
  static std::uint64_t generations = 0;
  rt.Variables.Generation = ++generations;
  rt.Fast.Invalidate();
}

// A local's or a parameter's name, "SUB!NAME", counted under its SUB.
void Count_Sub_Entry(Variable_Table& table, std::string_view name, int change) {
  // Splits at the first '!', so "DRAW!X" counts under "DRAW"; a name without '!' is not counted. A
  // count that reaches 0 is erased, so Sub_Entry_Count then answers 0.
  const std::size_t bang = name.find('!');
  if (bang == std::string_view::npos) return;
  const std::string_view sub = name.substr(0, bang);
  auto found = table.Entries_By_Sub.find(sub);
  if (found == table.Entries_By_Sub.end()) {
    found = table.Entries_By_Sub.emplace(std::string(sub), 0).first;
  }
  found->second += change;
  if (found->second <= 0) table.Entries_By_Sub.erase(found);
}

int Append_Entry(Runtime& rt, std::string_view name, int kind) {
  Variable_Table& table = rt.Variables;
  Touch(rt);
  const int entry = table.Next_Free;
  Ensure_Table_Entry(table.Entries, rt.Capacities.Variables, entry + 1);
  Variable_Entry& slot = table.Entries[static_cast<std::size_t>(entry)];
  // Reset so nothing left in this slot from earlier use carries over.
  slot = Variable_Entry{};
  slot.Name = Upper_Case(name);
  slot.Kind = kind;
  // Names are stored upper-case, so lookups must pass upper-case text; a name already in the map
  // is pointed at the new entry.
  table.Index_By_Name[slot.Name] = entry;
  Count_Sub_Entry(table, slot.Name, 1);
  ++table.Next_Free;
  return entry;
}

}  // namespace

// Allows up to kMaxVariableNameLength bytes: a letter first, then letters, digits or _, and the
// last byte may also be $ or %. "a1$" is valid; "1A" and "A$B" are not.
bool Is_Valid_Name(std::string_view name) {
  // Letters of either case, read as upper case, without making a copy.
  const auto upper = [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  };
  if (name.empty() || name.size() > kMaxVariableNameLength) return false;
  if (!Is_Letter(upper(name.front()))) return false;
  if (name.size() == 1) return true;
  for (std::size_t i = 1; i + 1 < name.size(); ++i) {
    const char c = upper(name[i]);
    if (!Is_Letter(c) && !Is_Digit(c) && c != '_') return false;
  }
  const char last = upper(name.back());
  return Is_Letter(last) || Is_Digit(last) || last == '_' || last == '$' || last == '%';
}

// Splits the first comma-separated item, trimmed, off list; commas inside parentheses do not
// split. "A(3,4), B" gives item "A(3,4)" and leaves "B". Answers false only when nothing is left.
bool Extrait_Gauche_DIM(std::string_view& list, std::string& item) {
  // A view that moves on: copying the rest at every item made a long list
  // (one DIM of 100,000 names) cost the square of its length.
  list = Trim_View(list);
  if (list.empty()) return false;
  bool in_parenthesis = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == '(') in_parenthesis = true;
    if (list[i] == ')') in_parenthesis = false;
    if (list[i] == ',' && !in_parenthesis) {
      item = Trim(list.substr(0, i));
      list = Trim_View(list.substr(i + 1));
      return true;
    }
  }
  // With no outer comma, the whole rest, already trimmed, is the last item.
  item = list;
  list = {};
  return true;
}

int Scalar_Kind_Of_Name(std::string_view name) {
  if (Ends_With(name, "%")) return kIntegerScalar;
  if (Ends_With(name, "$")) return kStringScalar;
  return kRealScalar;
}

int Find_Variable(const Runtime& rt, std::string_view name) {
  // Names usually come upper-cased already: then no copy is made.
  bool lower = false;
  for (const char c : name) lower = lower || (c >= 'a' && c <= 'z');
  if (!lower && !rt.Sub.Running) return Lookup(rt.Variables, name);
  const std::string upper = Upper_Case(name);
  if (rt.Sub.Running) {
    // Inside a SUB, the local "SUB!NAME" hides a global of the same name; this finds it only if
    // Sub.Name is upper-case like the stored names.
    const int local = Lookup(rt.Variables, rt.Sub.Name + "!" + upper);
    if (local != 0) return local;
  }
  return Lookup(rt.Variables, upper);
}

bool Local_Exists(const Runtime& rt, std::string_view name) {
  if (!rt.Sub.Running) return false;
  return Lookup(rt.Variables, rt.Sub.Name + "!" + Upper_Case(name)) != 0;
}

int Variable_Kind_Of(const Runtime& rt, std::string_view name) {
  const int entry = Find_Variable(rt, name);
  return entry == 0 ? kNoVariable : Variable_At(rt, entry).Kind;
}

int Declare_Scalar(Runtime& rt, std::string_view name, int kind) {
  return Append_Entry(rt, name, kind);
}

int Declare_Array(Runtime& rt, std::string_view name, int kind, int n, int m) {
  const int entry = Append_Entry(rt, name, kind);
  Variable_Entry& v = Variable_At(rt, entry);
  // Indices run from 0 to n, hence n + 1 places: n = 10 gives 11 elements, and n = 3 with m = 4
  // gives 4 * 5 = 20.
  v.First_Size = n + 1;
  v.Second_Size = Is_Array2(kind) ? m + 1 : 0;
  const std::size_t count = static_cast<std::size_t>(v.First_Size) *
                            static_cast<std::size_t>(Is_Array2(kind) ? v.Second_Size : 1);
  // Element type 1 holds integers and 2 strings; any other holds reals, all starting at zero or
  // empty.
  switch (Element_Type(kind)) {
    case 1:
      v.Integers.assign(count, 0);
      break;
    case 2:
      v.Strings.assign(count, std::string());
      break;
    default:
      v.Reals.assign(count, 0.0);
      break;
  }
  return entry;
}

void Delete_Variable(Runtime& rt, int entry) {
  Variable_Table& table = rt.Variables;
  if (entry < 1 || entry >= table.Next_Free) return;
  Touch(rt);
  table.Index_By_Name.erase(Variable_At(rt, entry).Name);
  Count_Sub_Entry(table, Variable_At(rt, entry).Name, -1);
  // Later entries move down one place and their names are pointed at their new numbers, so each
  // one's number drops by one; the Touch above marks remembered numbers as outdated.
  for (int k = entry; k + 1 < table.Next_Free; ++k) {
    Variable_At(rt, k) = std::move(Variable_At(rt, k + 1));
    table.Index_By_Name[Variable_At(rt, k).Name] = k;
  }
  --table.Next_Free;
  // The last place, now a moved-from entry, is reset.
  Variable_At(rt, table.Next_Free) = Variable_Entry{};
}

int Sub_Entry_Count(const Runtime& rt, std::string_view sub) {
  const auto found = rt.Variables.Entries_By_Sub.find(sub);
  return found == rt.Variables.Entries_By_Sub.end() ? 0 : found->second;
}

void Clear_Variable_Table(Runtime& rt) {
  Size_Table(rt.Variables.Entries, rt.Capacities.Variables);
  rt.Variables.Next_Free = 1;
  rt.Variables.Index_By_Name.clear();
  rt.Variables.Entries_By_Sub.clear();
  Touch(rt);
  // Declared in definition order from entry 1, so entry k holds system variable number k.
  for (const System_Variable_Definition& d : System_Variable_Definitions()) {
    Declare_Scalar(rt, d.Name, d.Kind);
  }
}

double Read_Number_Element(const Variable_Entry& entry, int i, int j) {
  if (Is_Scalar(entry.Kind)) return 0;  // a scalar written with index 0
  const std::size_t at = Element_Offset(entry, i, j);
  return Element_Type(entry.Kind) == 1 ? entry.Integers[at] : entry.Reals[at];
}

std::string Read_String_Element(const Variable_Entry& entry, int i, int j) {
  // A scalar read with an index gives the text "0".
  if (Is_Scalar(entry.Kind)) return "0";
  return entry.Strings[Element_Offset(entry, i, j)];
}

void Store_String(Variable_Entry& entry, std::string value) {
  entry.String_Value = std::move(value);
}

void Store_String_Element(Variable_Entry& entry, int i, int j, std::string value) {
  entry.Strings[Element_Offset(entry, i, j)] = std::move(value);
}

}  // namespace mvx
