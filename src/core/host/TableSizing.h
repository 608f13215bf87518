// Capacities of the numbered tables and the one growth rule they share:
// storage holds capacity + 1 entries (index 0 unused); a table that needs an
// entry beyond its capacity takes the needed index as its new capacity and
// re-sizes to capacity + 2 entries, new entries zeroed.
#pragma once

#include <cstddef>
#include <vector>

namespace mvx {

struct Table_Capacities {
  // Initial capacities; Dimensionne_Tableaux_Dynamiques puts every table back to these.
  static constexpr int kObjects = 35;
  static constexpr int kVariables = 68;
  static constexpr int kValuePools = 200;
  static constexpr int kBlockTables = 40;  // labels, IF, FOR, WHILE, REPEAT, SELECT, CASE
  static constexpr int kTextFiles = 5;
  static constexpr int kBinaryFiles = 5;
  static constexpr int kReturnStack = 5;
  static constexpr int kSubs = 5;
  static constexpr int kSpreadsheetFiles = 2;
  static constexpr int kObjects3D = 25;
  static constexpr int kSprites = 20;
  static constexpr int kLibraries = 50;

  int Objects = kObjects;
  int Variables = kVariables;
  int Value_Pools = kValuePools;
  int Labels = kBlockTables;
  int If_Table = kBlockTables;
  int For_Table = kBlockTables;
  int While_Table = kBlockTables;
  int Repeat_Table = kBlockTables;
  int Select_Table = kBlockTables;
  int Cases_Per_Select = kBlockTables;
  int Text_Files = kTextFiles;
  int Binary_Files = kBinaryFiles;
  int Return_Stack = kReturnStack;
  int Subs = kSubs;
  int Spreadsheet_Files = kSpreadsheetFiles;
  int Objects_3D = kObjects3D;
  int Sprites = kSprites;
  int Libraries = kLibraries;
};

// Makes index usable in a table whose capacity is held in capacity.
template <typename T>
void Ensure_Table_Entry(std::vector<T>& storage, int& capacity, int index) {
  if (index > capacity) {
    capacity = index;
    storage.resize(static_cast<std::size_t>(capacity) + 2);
  } else if (storage.size() < static_cast<std::size_t>(capacity) + 1) {
    storage.resize(static_cast<std::size_t>(capacity) + 1);
  }
}

// Storage of a table at its capacity: capacity + 1 entries, all zeroed.
template <typename T>
void Size_Table(std::vector<T>& storage, int capacity) {
  storage.assign(static_cast<std::size_t>(capacity) + 1, T{});
}

}  // namespace mvx
