// IF (block and one-line), ELSE, END_IF.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/Runtime.h"
#include "interpreter/KeywordTable.h"
#include "interpreter/StatementActions.h"
#include "interpreter/StatementDispatch.h"
#include "interpreter/StatementFamilies.h"
#include "values/Evaluator.h"

namespace mvx {

namespace {

void Block_If(Runtime& rt) {
  HostState& host = rt.Host;
  // The condition starts after the three characters of IF and its blank, and is taken from the
  // own-case copy of the statement.
  const bool condition = Evaluate_Logical(rt, host.Statement_Own_Case.substr(3));
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_Logical));
  // Find_Block_Entry gives 0 when no IF block matches this line, and the checks below treat 0 as
  // absent.
  const int entry = Find_Block_Entry(rt, Block_Role::If_By_If, host.Program_Counter);
  if (entry != 0) {
    const If_Entry& e = rt.Blocks.If_Table[static_cast<std::size_t>(entry)];
    // Learning comes before the test, so the target is recorded whichever way this run goes; an
    // Else_Index of 0 means the block has no ELSE, so END_IF becomes the target.
    rt.Fast.Learn_Block_If(rt, e.Else_Index != 0 ? e.Else_Index : e.End_If_Index,
                           std::string_view(host.Statement_Own_Case).substr(3));
  }
  if (condition) return;
  // A missing block is only reported when the condition is false, because a true condition just
  // falls into the next statement.
  if (entry == 0) return void(Report_Runtime_Error(rt, Error::No_End_If));
  const If_Entry& e = rt.Blocks.If_Table[static_cast<std::size_t>(entry)];
  host.Program_Counter = e.Else_Index != 0 ? e.Else_Index : e.End_If_Index;
}

// IF condition THEN statement: a true condition makes the statement after
// THEN the current statement, executed at once by the run loop.
void One_Line_If(Runtime& rt) {
  HostState& host = rt.Host;
  // The offset is found in the upper-case statement and used on the own-case copy, and then + 6
  // skips the blank, THEN and the blank after it.
  const std::size_t then = host.Current_Statement.find(" THEN ");
  const std::string_view condition_text =
      std::string_view(host.Statement_Own_Case).substr(3, then - 3);
  const bool condition = Evaluate_Logical(rt, condition_text);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_Logical));
  rt.Fast.Learn_If(rt, condition_text, std::string_view(host.Statement_Own_Case).substr(then + 6));
  if (!condition) return;
  host.Current_Statement = host.Statement_Own_Case.substr(then + 6);
  host.Reexecute_Flag = true;
}

void If(Runtime& rt) {
  if (rt.Host.Command_Code == kOneLineIfCode) return One_Line_If(rt);
  Block_If(rt);
}

void Else(Runtime& rt) {
  // Executing ELSE jumps to the END_IF of its block, and Jump_To also tells the fast path about
  // that jump.
  const int entry = Find_Block_Entry(rt, Block_Role::If_By_Else, rt.Host.Program_Counter);
  if (entry == 0) return void(Report_Runtime_Error(rt, Error::No_Matching_End_If));
  Jump_To(rt, rt.Blocks.If_Table[static_cast<std::size_t>(entry)].End_If_Index);
}

void End_If(Runtime& rt) {
  rt.Fast.Learn_Nothing(rt);
}

constexpr Statement_Binding kBindings[] = {
    {"IF", If},
    {"ELSE", Else},
    {"END_IF", End_If},
};

}  // namespace

Statement_Family If_Statements() {
  return {"if", kBindings};
}

}  // namespace mvx
