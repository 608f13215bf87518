// FOR / NEXT / EXIT_FOR, WHILE / END_WHILE / EXIT_WHILE, REPEAT / UNTIL /
// EXIT_REPEAT. Jumps go through the block tables built before the run.
#include <algorithm>
#include <string>
#include <vector>

#include "host/Runtime.h"
#include "interpreter/StatementFamilies.h"
#include "values/Evaluator.h"
#include "values/ExpressionPlans.h"
#include "values/NumberText.h"
#include "values/Text.h"

namespace mvx {

namespace {

void For(Runtime& rt) {
  HostState& host = rt.Host;
  const int variable = Find_Variable(rt, host.For_Variable);
  if (variable == 0) return void(Report_Runtime_Error(rt, 28));
  const int kind = Variable_At(rt, variable).Kind;
  if (kind != kIntegerScalar && kind != kRealScalar) return void(Report_Runtime_Error(rt, 41));
  const double start = Evaluate_Numeric(rt, host.Parameter[2]);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, 42));
  Store_Number(Variable_At(rt, variable), start);
  const int entry = Find_Block_Entry(rt, Block_Role::For_By_For, host.Program_Counter);
  if (entry == 0) return void(Report_Runtime_Error(rt, 42));
  For_Entry& e = rt.Blocks.For_Table[static_cast<std::size_t>(entry)];
  e.Variable_Name = Upper_Case(host.For_Variable);
  e.Variable_Kind = kind;
  const double end = Evaluate_Numeric(rt, host.Parameter[3]);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, 44));
  const double step = Evaluate_Numeric(rt, host.Parameter[4]);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, 45));
  e.End_Value = end;
  e.Step_Value = step;
  e.Whole_Step = Integer_From_Real(step);
  e.Variable_Entry = variable;
  e.Variables = Variable_Stamp::Of(rt.Variables, rt.Sub);
}

// Loop variables have short names: compared here rather than by a call.
bool Same_Name(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k] != b[k]) return false;
  }
  return true;
}

// The loop variable as FOR found it, when nothing has moved since: 0 else.
int Known_Loop_Variable(const Runtime& rt, int block, const std::string& name) {
  if (block == 0 || !rt.Evaluator.Fast_Path) return 0;
  const For_Entry& e = rt.Blocks.For_Table[static_cast<std::size_t>(block)];
  if (!e.Variables.Matches(rt.Variables, rt.Sub) || !Same_Name(e.Variable_Name, name)) return 0;
  return e.Variable_Entry;
}

// One more turn of a loop whose NEXT found its FOR entry and variable.
void Step_Loop(Runtime& rt, const For_Entry& e, Variable_Entry& v) {
  double step = e.Step_Value;
  double value = 0;
  if (v.Kind == kIntegerScalar) {
    // The rounded step and the variable are whole and within 32 bits: their
    // sum is exact, and storing it keeps its low 32 bits as rounding would.
    step = e.Whole_Step;
    const std::int64_t sum = std::int64_t{v.Integer_Value} + e.Whole_Step;
    v.Integer_Value = static_cast<std::int32_t>(sum);
    value = static_cast<double>(sum);
  } else {
    value = v.Real_Value + step;
    v.Real_Value = value;
  }
  const bool again = step > 0 ? !(value > e.End_Value) : value >= e.End_Value;
  if (again) rt.Host.Program_Counter = e.For_Index;
}

// A NEXT that ran at a place with the variable FOR found: its text as
// written and its variable's name, so that it runs again without being read.
struct Known_Next {
  std::string Own_Text;
  std::string Name;
  std::uint64_t List_Generation = 0;  // 0: nothing known here
  int Block = 0;                      // its FOR entry in this list's block tables
};

// At namespace scope: looked at for every statement, without a guard.
std::vector<Known_Next> g_known_nexts;

std::vector<Known_Next>& Known_Nexts() {
  return g_known_nexts;
}

void Next(Runtime& rt) {
  HostState& host = rt.Host;
  const std::string& name = host.Parameter[1];
  const int block = Find_Block_Entry(rt, Block_Role::For_By_Next, host.Program_Counter);
  int variable = Known_Loop_Variable(rt, block, name);
  const bool known = variable != 0;
  if (variable == 0) variable = Find_Variable(rt, name);
  if (variable == 0) return void(Report_Runtime_Error(rt, 28));
  const int entry = block;
  if (entry == 0) return void(Report_Runtime_Error(rt, 58));
  const For_Entry& e = rt.Blocks.For_Table[static_cast<std::size_t>(entry)];
  if (e.Variable_Name != name) return void(Report_Runtime_Error(rt, 58));
  Variable_Entry& v = Variable_At(rt, variable);
  if (v.Kind != kIntegerScalar && v.Kind != kRealScalar) {
    return void(Report_Runtime_Error(rt, 41));
  }
  if (known) host.Keep_Known(Known_Nexts(), Known_Next{{}, name, 0, block}, Known_Family::Next);
  Step_Loop(rt, e, v);
}

// The innermost block around the statement: the smallest span that encloses
// it, the first entry on equal spans; 0 when none does.
template <typename Entry, typename Open, typename Close>
int Innermost(const std::vector<Entry>& table, int count, int statement, Open open, Close close) {
  int best = 0;
  int best_span = 0;
  for (int k = 1; k <= count; ++k) {
    const Entry& e = table[static_cast<std::size_t>(k)];
    if (open(e) < statement && statement < close(e)) {
      const int span = close(e) - open(e);
      if (best == 0 || span < best_span) best = k, best_span = span;
    }
  }
  return best;
}

void Exit_For(Runtime& rt) {
  const Block_Tables& b = rt.Blocks;
  const int k = Innermost(
      b.For_Table, b.For_Count, rt.Host.Program_Counter,
      [](const For_Entry& e) { return e.For_Index; },
      [](const For_Entry& e) { return e.Next_Index; });
  if (k == 0) return void(Report_Runtime_Error(rt, 94));
  rt.Host.Program_Counter = b.For_Table[static_cast<std::size_t>(k)].Next_Index;
}

// A WHILE or END_WHILE read at a place of this statement list: where it
// goes, and for WHILE its condition with the condition's plan, so that it
// runs again without being read.
struct Known_While {
  std::string Own_Text;
  std::uint64_t List_Generation = 0;  // 0: nothing known here
  bool End = false;
  int Target = 0;  // WHILE: its END_WHILE; END_WHILE: the statement before its WHILE
  std::string Condition;
  // A condition is written down the second time it is evaluated: a WHILE
  // kept before that takes its plan when the rules have written it.
  mutable const Compiled_Expression* Plan = nullptr;
  mutable std::uint64_t Plan_Generation = 0;
};

// At namespace scope: looked at for every statement, without a guard.
std::vector<Known_While> g_known_whiles;

std::vector<Known_While>& Known_Whiles() {
  return g_known_whiles;
}

void Remember_While(Runtime& rt, Known_While k) {
  rt.Host.Keep_Known(Known_Whiles(), std::move(k), Known_Family::While);
}

void While(Runtime& rt) {
  rt.Platform.Process_Pending_Messages_In_Loop();
  HostState& host = rt.Host;
  const std::string_view text = std::string_view(host.Statement_Own_Case).substr(6);
  const bool condition = Evaluate_Logical(rt, text);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, 33));
  const int entry = Find_Block_Entry(rt, Block_Role::While_By_While, host.Program_Counter);
  if (entry != 0 && rt.Evaluator.Fast_Path) {
    Remember_While(rt, {{},
                        0,
                        false,
                        rt.Blocks.While_Table[static_cast<std::size_t>(entry)].End_While_Index,
                        std::string(text),
                        Logical_Plan(rt, text),
                        rt.Evaluator.Plan_Generation});
  }
  if (condition) return;
  if (entry == 0) return void(Report_Runtime_Error(rt, 66));
  host.Program_Counter = rt.Blocks.While_Table[static_cast<std::size_t>(entry)].End_While_Index;
}

void End_While(Runtime& rt) {
  const int entry = Find_Block_Entry(rt, Block_Role::While_By_End, rt.Host.Program_Counter);
  if (entry == 0) return void(Report_Runtime_Error(rt, 106));
  const int target = rt.Blocks.While_Table[static_cast<std::size_t>(entry)].While_Index - 1;
  if (rt.Evaluator.Fast_Path) Remember_While(rt, {{}, 0, true, target, {}, nullptr, 0});
  rt.Host.Program_Counter = target;
}

void Exit_While(Runtime& rt) {
  const Block_Tables& b = rt.Blocks;
  const int k = Innermost(
      b.While_Table, b.While_Count, rt.Host.Program_Counter,
      [](const While_Entry& e) { return e.While_Index; },
      [](const While_Entry& e) { return e.End_While_Index; });
  if (k == 0) return void(Report_Runtime_Error(rt, 95));
  rt.Host.Program_Counter = b.While_Table[static_cast<std::size_t>(k)].End_While_Index;
}

void Repeat(Runtime&) {}

void Until(Runtime& rt) {
  rt.Platform.Process_Pending_Messages_In_Loop();
  HostState& host = rt.Host;
  const bool condition = Evaluate_Logical(rt, std::string_view(host.Statement_Own_Case).substr(6));
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, 33));
  if (condition) return;
  const int entry = Find_Block_Entry(rt, Block_Role::Repeat_By_Until, host.Program_Counter);
  if (entry == 0) return void(Report_Runtime_Error(rt, 67));
  host.Program_Counter = rt.Blocks.Repeat_Table[static_cast<std::size_t>(entry)].Repeat_Index;
}

void Exit_Repeat(Runtime& rt) {
  const Block_Tables& b = rt.Blocks;
  const int k = Innermost(
      b.Repeat_Table, b.Repeat_Count, rt.Host.Program_Counter,
      [](const Repeat_Entry& e) { return e.Repeat_Index; },
      [](const Repeat_Entry& e) { return e.Until_Index; });
  if (k == 0) return void(Report_Runtime_Error(rt, 96));
  rt.Host.Program_Counter = b.Repeat_Table[static_cast<std::size_t>(k)].Until_Index;
}

constexpr Statement_Binding kBindings[] = {
    {"FOR", For},       {"NEXT", Next},           {"EXIT_FOR", Exit_For},
    {"WHILE", While},   {"END_WHILE", End_While}, {"EXIT_WHILE", Exit_While},
    {"REPEAT", Repeat}, {"UNTIL", Until},         {"EXIT_REPEAT", Exit_Repeat},
};

}  // namespace

bool Run_Known_While(Runtime& rt, bool by_place) {
  HostState& host = rt.Host;
  // Its target belongs to the block tables of the list it was read from.
  const Known_While* known = host.Known_Here(Known_Whiles(), by_place);
  if (known == nullptr) return false;
  const Known_While& k = *known;
  // From here on this is the statement itself, as reading it would run it.
  rt.Errors.Reported_In_Evaluation = false;
  if (k.End) {
    host.Program_Counter = k.Target;
    return true;
  }
  rt.Platform.Process_Pending_Messages_In_Loop();
  const bool condition = Evaluate_Kept_Condition(rt, k.Condition, k.Plan, k.Plan_Generation);
  if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, 33);
  if (!condition) host.Program_Counter = k.Target;
  return true;
}

bool Run_Known_Next(Runtime& rt, bool by_place) {
  HostState& host = rt.Host;
  // Its block is that of the list it was read from.
  const Known_Next* known = host.Known_Here(Known_Nexts(), by_place);
  if (known == nullptr) return false;
  const Known_Next& k = *known;
  const int block = k.Block;
  const int variable = Known_Loop_Variable(rt, block, k.Name);
  if (variable == 0) return false;
  Variable_Entry& v = Variable_At(rt, variable);
  if (v.Kind != kIntegerScalar && v.Kind != kRealScalar) return false;
  rt.Errors.Reported_In_Evaluation = false;  // what reading the statement would have left
  Step_Loop(rt, rt.Blocks.For_Table[static_cast<std::size_t>(block)], v);
  return true;
}

Statement_Family Loop_Statements() {
  return {"loops", kBindings};
}

}  // namespace mvx
