// Block tables built by the structure passes; control-flow statements jump
// through them, never by searching at run time. Entries are used from 1.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "values/VariableTable.h"

namespace mvx {

struct If_Entry {
  int If_Index = 0;
  int Else_Index = 0;  // 0: no ELSE
  int End_If_Index = 0;
};

struct For_Entry {
  std::string Variable_Name;  // recorded by FOR at run time
  int Variable_Kind = 0;
  int For_Index = 0;
  int Next_Index = 0;
  double End_Value = 0.0;
  double Step_Value = 1.0;
  int Whole_Step = 1;  // the step rounded, for an integer loop variable
  // The loop variable's entry as FOR found it, good while the variable table
  // keeps its shape and the same SUB runs.
  int Variable_Entry = 0;
  Variable_Stamp Variables;

  // What FOR sets once its start is stored: the end, the step and the
  // variable the loop runs on, found in this state of the variable table.
  void Begin(int kind, double end, double step, int entry, const Variable_Stamp& variables) {
    Variable_Kind = kind;
    End_Value = end;
    Step_Value = step;
    Whole_Step = Integer_From_Real(step);
    Variable_Entry = entry;
    Variables = variables;
  }

  // One more turn for the loop variable v: true while the loop goes on
  // (inline: every NEXT of a running loop comes here).
  bool Step(mvx::Variable_Entry& v) const {
    double step = Step_Value;
    double value = 0;
    if (v.Kind == kIntegerScalar) {
      // The rounded step and the variable are whole and within 32 bits:
      // their sum is exact, and storing it keeps its low 32 bits as
      // rounding would.
      step = Whole_Step;
      const std::int64_t sum = std::int64_t{v.Integer_Value} + Whole_Step;
      v.Integer_Value = static_cast<std::int32_t>(sum);
      value = static_cast<double>(sum);
    } else {
      value = v.Real_Value + step;
      v.Real_Value = value;
    }
    return step > 0 ? !(value > End_Value) : value >= End_Value;
  }
};

struct While_Entry {
  int While_Index = 0;
  int End_While_Index = 0;
};

struct Repeat_Entry {
  int Repeat_Index = 0;
  int Until_Index = 0;
};

struct Select_Entry {
  int Select_Index = 0;
  int End_Select_Index = 0;
  int Case_Count = 0;
  std::vector<int> Case_Index;  // [case number], from 1
  std::vector<int> Case_Value;
};

inline constexpr int kMaxSubParameters = 255;

struct Sub_Entry {
  int Sub_Index = 0;
  int End_Sub_Index = 0;
  int Parameter_Count = 0;
  std::string Name;                          // upper case
  std::vector<std::string> Parameter_Names;  // "SUB!PARAM", from index 1
  std::vector<int> Parameter_Kinds;          // 1 integer, 2 string, 3 real
};

struct Block_Tables {
  std::vector<If_Entry> If_Table;
  int If_Count = 0;
  std::vector<For_Entry> For_Table;
  int For_Count = 0;
  std::vector<While_Entry> While_Table;
  int While_Count = 0;
  std::vector<Repeat_Entry> Repeat_Table;
  int Repeat_Count = 0;
  std::vector<Select_Entry> Select_Table;
  int Select_Count = 0;
  std::vector<Sub_Entry> Sub_Table;
  int Sub_Count = 0;
  // Each SUB's place in Sub_Table by its name, the first where two share it.
  std::unordered_map<std::string, int> Sub_By_Name;

  // Statement index -> the first table entry holding it in that role, so that
  // a jump finds its entry without scanning the table each time.
  struct Lookup {
    bool Built = false;
    std::vector<int> If_By_If, If_By_Else, For_By_For, For_By_Next, While_By_While, While_By_End,
        Repeat_By_Until, Select_By_Select, Select_By_Case;
  } Index;
};

struct Runtime;

enum class Block_Role {
  If_By_If,
  If_By_Else,
  For_By_For,
  For_By_Next,
  While_By_While,
  While_By_End,
  Repeat_By_Until,
  Select_By_Select,
  Select_By_Case,
};
// The entry (from 1) whose field of that role is the statement, 0 if none.
int Find_Block_Entry(Runtime& rt, Block_Role role, int statement);
// Forgets the lookup, for after the tables were rebuilt.
void Reset_Block_Lookup(Runtime& rt);

}  // namespace mvx
