// Libraries a program declares with LIBRARY, and the statements (COMMAND)
// and functions (FUNCTION) it declares in them.
#pragma once

#include <string>
#include <vector>

namespace mvx {

struct Library_Slot {
  std::string File;  // empty: not declared
  bool Loaded = false;
  void* Module = nullptr;
};

struct Library_Entry {
  std::string File;
  int Library = 0;
  std::string Name;       // upper case
  std::string Procedure;  // as written
  std::string Types;      // one of I, R, S per parameter
  std::string Convention;
};

struct Library_Declarations {
  static constexpr int kInitialCapacity = 50;
  std::vector<Library_Slot> Slots = std::vector<Library_Slot>(kInitialCapacity + 1);
  std::vector<Library_Entry> Commands;
  std::vector<Library_Entry> Functions;
};

// Unloads the loaded libraries of slots first..last.
void Release_Libraries(Library_Declarations& libraries, int first, int last);
// The start of a run: slots 1..10 unloaded, slots 1.. emptied (slot 0 stays),
// no declared command or function.
void Reset_Library_Declarations(Library_Declarations& libraries);

}  // namespace mvx
