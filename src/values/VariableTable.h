// The variable table: every value a program keeps. Entries are used from 1;
// names are upper case, locals and parameters of a SUB are "SUB!NAME".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mvx {

enum Variable_Kind : int {
  kNoVariable = 0,
  kIntegerScalar = 1,
  kStringScalar = 2,
  kRealScalar = 3,
  kIntegerArray1 = 4,
  kStringArray1 = 5,
  kRealArray1 = 6,
  kIntegerArray2 = 7,
  kStringArray2 = 8,
  kRealArray2 = 9,
};

inline constexpr std::size_t kMaxVariableNameLength = 200;

struct Variable_Entry {
  std::string Name;
  int Kind = kNoVariable;
  std::int32_t Integer_Value = 0;
  std::string String_Value;
  double Real_Value = 0.0;
};

// Which SUB is running: locals are looked up under its name first.
struct Sub_Context {
  bool Running = false;
  std::string Name;
  int Sub_Table_Index = 0;
};

struct Variable_Table {
  std::vector<Variable_Entry> Entries;  // index 0 unused
  int Next_Free = 1;
  std::unordered_map<std::string, int> Index_By_Name;
};

struct Runtime;

bool Is_Valid_Name(std::string_view text);
// The kind that a scalar name's suffix gives: % integer, $ string, else real.
int Scalar_Kind_Of_Name(std::string_view name);
int Find_Variable(const Runtime& rt, std::string_view name);
bool Local_Exists(const Runtime& rt, std::string_view name);
int Declare_Scalar(Runtime& rt, std::string_view name, int kind);
void Delete_Variable(Runtime& rt, int entry);
void Clear_Variable_Table(Runtime& rt);

}  // namespace mvx
