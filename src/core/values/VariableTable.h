// The variable table: every value a program keeps. Entries are used from 1;
// entries 1..52 are the system variables; names are upper case, locals and
// parameters of a SUB are "SUB!NAME".
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "values/NumberText.h"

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
inline constexpr int kSystemVariableCount = 52;

// The element type of a kind: 1 integer, 2 string, 3 real.
inline int Element_Type(int kind) {
  return kind <= 0 ? 0 : (kind - 1) % 3 + 1;
}
inline bool Is_Scalar(int kind) {
  return kind >= 1 && kind <= 3;
}
inline bool Is_Array1(int kind) {
  return kind >= 4 && kind <= 6;
}
inline bool Is_Array2(int kind) {
  return kind >= 7 && kind <= 9;
}

// Each array keeps its own elements (first index major), so that freeing one
// never moves another and two-index arrays cost only their own size.
struct Variable_Entry {
  std::string Name;
  int Kind = kNoVariable;
  std::int32_t Integer_Value = 0;
  std::string String_Value;
  double Real_Value = 0.0;
  int First_Size = 0;   // n + 1
  int Second_Size = 0;  // m + 1 for two-index arrays
  std::vector<std::int32_t> Integers;
  std::vector<double> Reals;
  std::vector<std::string> Strings;
  // The bits of a value known to read back through its number text as
  // itself, kept by the fast path when it stores such a value: reading the
  // same bits again needs no reading back. Other stores change the value and
  // leave these, so a stale entry matches no value it was not made for.
  std::uint64_t Fixed_Real = 0;            // 0: +0, which reads back as itself
  std::vector<std::uint64_t> Fixed_Reals;  // per element of Reals, once one is kept
};

// Which SUB is running: locals are looked up under its name first.
struct Sub_Context {
  bool Running = false;
  // Read only while Running; kept when the last SUB returns, so that calling
  // the same SUB again copies no name (Named: the entry whose name it is).
  std::string Name;
  int Sub_Table_Index = 0;
  int Named = 0;
};

// Looked up by views of names without making strings of them.
struct Name_Hash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const {
    return std::hash<std::string_view>{}(name);
  }
};

struct Variable_Table {
  std::vector<Variable_Entry> Entries;  // index 0 unused
  int Next_Free = 1;
  std::unordered_map<std::string, int, Name_Hash, std::equal_to<>> Index_By_Name;
  // How many entries each SUB's names hold ("SUB!NAME": its locals and
  // parameters), by the SUB's name: leaving a SUB looks for no more.
  std::unordered_map<std::string, int, Name_Hash, std::equal_to<>> Entries_By_Sub;
  // Changes whenever an entry is added, removed or moved: lookups cached
  // under an older value are looked up again.
  std::uint64_t Generation = 0;
};

// The shape of the variable table and the SUB that runs, as they were when a
// lookup was made: a cached variable entry holds while the stamp matches.
// Checked on every statement of a loop, so it stays in the header.
struct Variable_Stamp {
  std::uint64_t Generation = 0;
  bool Sub_Running = false;
  // The SUB by its place in the SUB table, which names one SUB for the
  // whole run (a new run makes a new table generation anyway).
  int Sub_Index = 0;

  static Variable_Stamp Of(const Variable_Table& table, const Sub_Context& sub) {
    return {table.Generation, sub.Running, sub.Running ? sub.Sub_Table_Index : 0};
  }
  bool Matches(const Variable_Table& table, const Sub_Context& sub) const {
    return Generation == table.Generation && Sub_Running == sub.Running &&
           (!Sub_Running || Sub_Index == sub.Sub_Table_Index);
  }
};

struct Runtime;

bool Is_Valid_Name(std::string_view text);
// Takes the next item off a comma-separated declaration list, cutting at the
// first comma outside parentheses (one level, nesting not counted); false
// when the list is empty.
bool Extrait_Gauche_DIM(std::string_view& list, std::string& item);
// The kind that a scalar name's suffix gives: % integer, $ string, else real.
int Scalar_Kind_Of_Name(std::string_view name);
int Find_Variable(const Runtime& rt, std::string_view name);
bool Local_Exists(const Runtime& rt, std::string_view name);
int Variable_Kind_Of(const Runtime& rt, std::string_view name);
// Variable_At(rt, entry) is in host/Runtime.h, inline: every replayed
// statement reads its variables through it.
// An index as written by the program: rounded as integers are, but never cut
// to 32 bits, so that a value beyond every array stays outside it (-1 when it
// is too large even for 64 bits, or not a number).
inline long long Index_From_Real(double value) {
  const double rounded = std::nearbyint(value);
  if (!(std::fabs(rounded) < 4611686018427387904.0)) return -1;  // 2^62
  return static_cast<long long>(rounded);
}
// Inline, as the elements below: the fast path's element steps use them.
inline bool Check_Index(const Variable_Entry& entry, long long i) {
  return i >= 0 && i < (Is_Scalar(entry.Kind) ? 1 : entry.First_Size);
}
inline bool Check_Index(const Variable_Entry& entry, long long i, long long j) {
  return Check_Index(entry, i) && j >= 0 && j < entry.Second_Size;
}
int Declare_Scalar(Runtime& rt, std::string_view name, int kind);
// The caller has checked the bounds (not negative).
int Declare_Array(Runtime& rt, std::string_view name, int kind, int n, int m = -1);
void Delete_Variable(Runtime& rt, int entry);
// The number of entries named "sub!...".
int Sub_Entry_Count(const Runtime& rt, std::string_view sub);
// Empties the table and declares the system variables again.
void Clear_Variable_Table(Runtime& rt);

// Elements, addressed after Check_Index (j is ignored by one-index arrays).
inline std::size_t Element_Offset(const Variable_Entry& entry, int i, int j) {
  if (Is_Array2(entry.Kind)) {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(entry.Second_Size) +
           static_cast<std::size_t>(j);
  }
  return static_cast<std::size_t>(i);
}
double Read_Number_Element(const Variable_Entry& entry, int i, int j);
std::string Read_String_Element(const Variable_Entry& entry, int i, int j);
// Integer kinds round.
inline void Store_Number(Variable_Entry& entry, double value) {
  if (entry.Kind == kIntegerScalar) {
    entry.Integer_Value = Integer_From_Real(value);
  } else {
    entry.Real_Value = value;
  }
}
void Store_String(Variable_Entry& entry, std::string value);
inline void Store_Number_Element(Variable_Entry& entry, int i, int j, double value) {
  const std::size_t at = Element_Offset(entry, i, j);
  if (Element_Type(entry.Kind) == 1) {
    entry.Integers[at] = Integer_From_Real(value);
  } else {
    entry.Reals[at] = value;
  }
}
void Store_String_Element(Variable_Entry& entry, int i, int j, std::string value);

}  // namespace mvx
