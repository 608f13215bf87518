// The label table: filled by LABEL statements as they run, read by every
// statement that takes a label. Entries 1..count-1 are in use.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mvx {

struct Label_Entry {
  std::string Name;  // upper case
  int Statement_Index = 0;
};

struct Label_Table {
  std::vector<Label_Entry> Entries;
  int Count = 1;  // index of the next free entry
  // Lookup indexes over the same data, so that jumps stay cheap in long programs.
  std::unordered_map<std::string, int> Index_By_Name;
  mutable std::unordered_map<std::string, int>
      Label_Lines;  // "NAME:" statement -> index, -2 if repeated
  mutable bool Label_Lines_Built = false;
};

struct Runtime;

// Statement index of the label line, or -1 when the label is unknown.
int Is_Label(const Runtime& rt, std::string_view name);
void Insere_Label(Runtime& rt, std::string_view name, int statement_index);
bool Syntaxe_Label(std::string_view name);
bool Controle_Label(const Runtime& rt, std::string_view name);
// -1: no such line (or a one-statement program); -2: two or more such lines.
int Cherche_Label_Dans_Source(const Runtime& rt, std::string_view name);
// Takes the next name off a comma-separated list; false when the list is empty.
bool Extrait_Gauche_LABEL(std::string& list, std::string& name);

}  // namespace mvx
