// SELECT / CASE / END_SELECT: whole-number cases, no fall-through, no default.
#include "host/Runtime.h"
#include "interpreter/StatementFamilies.h"
#include "values/Evaluator.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

// The value is made whole by Integer_From_Real. Cases are tried in table order and the first equal
// one wins; with no match, control goes to END_SELECT.
void Select(Runtime& rt) {
  HostState& host = rt.Host;
  const double number = Evaluate_Numeric(rt, host.Parameter[1]);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_Arithmetic));
  const int value = Integer_From_Real(number);
  const int entry = Find_Block_Entry(rt, Block_Role::Select_By_Select, host.Program_Counter);
  if (entry == 0) return void(Report_Runtime_Error(rt, Error::Select_Structure));
  // The form is learned before the jump, whichever case is then taken.
  rt.Fast.Learn_Select(rt, entry, host.Parameter[1]);
  const Select_Entry& e = rt.Blocks.Select_Table[static_cast<std::size_t>(entry)];
  for (int c = 1; c <= e.Case_Count; ++c) {
    if (e.Case_Value[static_cast<std::size_t>(c)] == value) {
      host.Program_Counter = e.Case_Index[static_cast<std::size_t>(c)];
      return;
    }
  }
  host.Program_Counter = e.End_Select_Index;
}

// Reached by running off the end of the previous case.
void Case(Runtime& rt) {
  // A CASE is reached only by running past the end of the previous case's body, so it jumps to
  // END_SELECT; this is what rules out fall-through.
  const int entry = Find_Block_Entry(rt, Block_Role::Select_By_Case, rt.Host.Program_Counter);
  if (entry == 0) return void(Report_Runtime_Error(rt, Error::Select_Structure));
  const int end = rt.Blocks.Select_Table[static_cast<std::size_t>(entry)].End_Select_Index;
  rt.Fast.Learn_Jump(rt, Jump_Kind::Goto, end);
  rt.Host.Program_Counter = end;
}

void End_Select(Runtime& rt) {
  // END_SELECT itself does nothing.
  rt.Fast.Learn_Nothing(rt);
}

constexpr Statement_Binding kBindings[] = {
    {"SELECT", Select},
    {"CASE", Case},
    {"END_SELECT", End_Select},
};

}  // namespace

Statement_Family Select_Statements() {
  return {"select", kBindings};
}

}  // namespace mvx
