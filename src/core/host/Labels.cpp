/*
 * Keeps two label lookups. One is the name table, filled by Insere_Label as LABEL statements run
 * and read by Is_Label and Controle_Label. The other is a map from each statement ending in ":" to
 * its index, built on the first call to Cherche_Label_Dans_Source and then reused. The statement
 * list must therefore be final before that first lookup.
 */
#include "host/Labels.h"

#include "host/Runtime.h"
#include "values/Text.h"

namespace mvx {

namespace {

void Build_Label_Lines(const Runtime& rt) {
  const Label_Table& labels = rt.Labels;
  labels.Label_Lines.clear();
  const auto& statements = rt.Host.Statement_List;
  for (std::size_t i = 0; i < statements.size(); ++i) {
    if (!Ends_With(statements[i], ":")) continue;
    // Keys are the upper-cased line with its colon, so a lookup appends ":" to an upper-case name.
    // emplace keeps the first index and returns false for a repeat.
    const auto [slot, fresh] =
        labels.Label_Lines.emplace(Upper_Case(statements[i]), static_cast<int>(i));
    // A repeated label line is marked -2 for good: "A:" at statements 3 and 9 yields -2, not 3.
    if (!fresh) slot->second = -2;
  }
  labels.Label_Lines_Built = true;
}

}  // namespace

int Is_Label(const Runtime& rt, std::string_view name) {
  const auto found = rt.Labels.Index_By_Name.find(std::string(name));
  return found == rt.Labels.Index_By_Name.end() ? -1 : found->second;
}

void Insere_Label(Runtime& rt, std::string_view name, int statement_index) {
  Label_Table& labels = rt.Labels;
  Ensure_Table_Entry(labels.Entries, rt.Capacities.Labels, labels.Count);
  labels.Entries[static_cast<std::size_t>(labels.Count)] = {std::string(name), statement_index};
  // For a name inserted twice, emplace keeps the earlier index while Entries still gains a row.
  labels.Index_By_Name.emplace(std::string(name), statement_index);
  ++labels.Count;
}

bool Syntaxe_Label(std::string_view name) {
  for (std::size_t i = 0; i + 1 < name.size(); ++i) {
    const char c = name[i];
    const bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool Controle_Label(const Runtime& rt, std::string_view name) {
  return Is_Label(rt, name) >= 0;
}

int Cherche_Label_Dans_Source(const Runtime& rt, std::string_view name) {
  if (rt.Host.Statement_List.size() == 1) return -1;
  if (!rt.Labels.Label_Lines_Built) Build_Label_Lines(rt);
  const auto found = rt.Labels.Label_Lines.find(std::string(name) + ":");
  return found == rt.Labels.Label_Lines.end() ? -1 : found->second;
}

bool Extrait_Gauche_LABEL(std::string& list, std::string& name) {
  if (list.empty()) return false;
  list = Trim(list);
  const std::size_t comma = list.find(',');
  if (comma == std::string::npos) {
    name = list;
    list.clear();
  } else {
    name = Trim(list.substr(0, comma));
    list = Trim(list.substr(comma + 1));
  }
  return true;
}

}  // namespace mvx
