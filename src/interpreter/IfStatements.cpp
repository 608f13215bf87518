// IF (block and one-line), ELSE, END_IF.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/Runtime.h"
#include "interpreter/KeywordTable.h"
#include "interpreter/StatementDispatch.h"
#include "interpreter/StatementFamilies.h"
#include "values/Evaluator.h"
#include "values/ExpressionPlans.h"

namespace mvx {

namespace {

void Block_If(Runtime& rt) {
  HostState& host = rt.Host;
  const bool condition = Evaluate_Logical(rt, host.Statement_Own_Case.substr(3));
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, 33));
  if (condition) return;
  const int entry = Find_Block_Entry(rt, Block_Role::If_By_If, host.Program_Counter);
  if (entry == 0) return void(Report_Runtime_Error(rt, 34));
  const If_Entry& e = rt.Blocks.If_Table[static_cast<std::size_t>(entry)];
  host.Program_Counter = e.Else_Index != 0 ? e.Else_Index : e.End_If_Index;
}

// A one-line IF read at a place of this statement list: its condition, with
// the condition's plan once the rules have written it, and the statement
// after THEN, so that it runs again without being read.
struct Known_If {
  std::string Own_Text;
  std::uint64_t List_Generation = 0;  // 0: nothing known here
  std::string Condition;
  std::string Then;
  mutable const Compiled_Expression* Plan = nullptr;
  mutable std::uint64_t Plan_Generation = 0;
};

// At namespace scope: looked at for every statement, without a guard.
std::vector<Known_If> g_known_ifs;

// IF condition THEN statement: a true condition makes the statement after
// THEN the current statement, executed at once by the run loop.
void One_Line_If(Runtime& rt) {
  HostState& host = rt.Host;
  const std::size_t then = host.Current_Statement.find(" THEN ");
  const std::string_view condition_text =
      std::string_view(host.Statement_Own_Case).substr(3, then - 3);
  const bool condition = Evaluate_Logical(rt, condition_text);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, 33));
  if (rt.Evaluator.Fast_Path) {
    host.Keep_Known(g_known_ifs,
                    Known_If{{},
                             0,
                             std::string(condition_text),
                             host.Statement_Own_Case.substr(then + 6),
                             Logical_Plan(rt, condition_text),
                             rt.Evaluator.Plan_Generation},
                    Known_Family::If);
  }
  if (!condition) return;
  host.Current_Statement = host.Statement_Own_Case.substr(then + 6);
  host.Reexecute_Flag = true;
}

void If(Runtime& rt) {
  if (rt.Host.Command_Code == kOneLineIfCode) return One_Line_If(rt);
  Block_If(rt);
}

void Else(Runtime& rt) {
  const int entry = Find_Block_Entry(rt, Block_Role::If_By_Else, rt.Host.Program_Counter);
  if (entry == 0) return void(Report_Runtime_Error(rt, 65));
  rt.Host.Program_Counter = rt.Blocks.If_Table[static_cast<std::size_t>(entry)].End_If_Index;
}

void End_If(Runtime&) {}

constexpr Statement_Binding kBindings[] = {
    {"IF", If},
    {"ELSE", Else},
    {"END_IF", End_If},
};

}  // namespace

Statement_Family If_Statements() {
  return {"if", kBindings};
}

bool Run_Known_If(Runtime& rt, bool by_place) {
  HostState& host = rt.Host;
  const Known_If* known = host.Known_Here(g_known_ifs, by_place);
  if (known == nullptr) return false;
  const Known_If& k = *known;
  // From here on this is the statement itself, as reading it would run it.
  rt.Errors.Reported_In_Evaluation = false;
  const bool condition = Evaluate_Kept_Condition(rt, k.Condition, k.Plan, k.Plan_Generation);
  if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, 33);
  if (!condition) return true;
  // The statement after THEN runs at once, once, as the run loop runs it
  // after a read IF (a statement that asks to run another is not obeyed).
  host.Current_Statement = k.Then;
  host.Reexecute_Flag = false;
  Execute_Statement(rt);
  host.Reexecute_Flag = false;
  return true;
}

}  // namespace mvx
