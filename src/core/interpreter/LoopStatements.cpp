// FOR / NEXT / EXIT_FOR, WHILE / END_WHILE / EXIT_WHILE, REPEAT / UNTIL /
// EXIT_REPEAT. Jumps go through the block tables built before the run.
#include <algorithm>
#include <string>
#include <vector>

#include "host/RunLoop.h"
#include "host/Runtime.h"
#include "interpreter/StatementActions.h"
#include "interpreter/StatementFamilies.h"
#include "values/Evaluator.h"
#include "values/NumberText.h"
#include "values/Text.h"

namespace mvx {

namespace {

// The loop variable must be a declared integer or real scalar. The start is stored in it before
// the end and step are evaluated, so a failing end or step leaves the variable already set. Begin
// records the end, the step and the variable's place for NEXT.
void For(Runtime& rt) {
  HostState& host = rt.Host;
  const int variable = Find_Variable(rt, host.For_Variable);
  if (variable == 0) return void(Report_Runtime_Error(rt, Error::Variable_Not_Declared));
  const int kind = Variable_At(rt, variable).Kind;
  if (kind != kIntegerScalar && kind != kRealScalar)
    return void(Report_Runtime_Error(rt, Error::For_Variable_Not_Simple));
  const double start = Evaluate_Numeric(rt, host.Parameter[2]);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_For_Start));
  Store_Number(Variable_At(rt, variable), start);
  // This is the FOR's entry in the block tables built before the run; without one there is no NEXT
  // to pair with.
  const int entry = Find_Block_Entry(rt, Block_Role::For_By_For, host.Program_Counter);
  if (entry == 0) return void(Report_Runtime_Error(rt, Error::Bad_For_Start));
  For_Entry& e = rt.Blocks.For_Table[static_cast<std::size_t>(entry)];
  // The name is stored upper-cased, and NEXT compares its own name with it.
  e.Variable_Name = Upper_Case(host.For_Variable);
  e.Variable_Kind = kind;
  const double end = Evaluate_Numeric(rt, host.Parameter[3]);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_For_End));
  const double step = Evaluate_Numeric(rt, host.Parameter[4]);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_For_Step));
  // The stamp lets NEXT check that the variable list and the current SUB are unchanged before it
  // reuses the variable entry.
  e.Begin(kind, end, step, variable, Variable_Stamp::Of(rt.Variables, rt.Sub));
  // Its name stays the one written at this place: the form need not set it.
  rt.Fast.Learn_For(rt, entry, variable, host.Parameter[2], host.Parameter[3], host.Parameter[4]);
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
  // The stamp taken by FOR must still match the variables and the SUB, and the name must be the
  // same; otherwise Next falls back to a search by name.
  if (block == 0 || !rt.Fast.On()) return 0;
  const For_Entry& e = rt.Blocks.For_Table[static_cast<std::size_t>(block)];
  if (!e.Variables.Matches(rt.Variables, rt.Sub) || !Same_Name(e.Variable_Name, name)) return 0;
  return e.Variable_Entry;
}

void Next(Runtime& rt) {
  HostState& host = rt.Host;
  const std::string& name = host.Parameter[1];
  // The entry is found by the NEXT's place before the variable is looked up, so the entry recorded
  // by FOR can spare Find_Variable.
  const int block = Find_Block_Entry(rt, Block_Role::For_By_Next, host.Program_Counter);
  int variable = Known_Loop_Variable(rt, block, name);
  const bool known = variable != 0;
  if (variable == 0) variable = Find_Variable(rt, name);
  if (variable == 0) return void(Report_Runtime_Error(rt, Error::Variable_Not_Declared));
  const int entry = block;
  if (entry == 0) return void(Report_Runtime_Error(rt, Error::For_Structure));
  const For_Entry& e = rt.Blocks.For_Table[static_cast<std::size_t>(entry)];
  // A NEXT that names a different variable from its FOR is a structure error, as in FOR I ... NEXT
  // J.
  if (e.Variable_Name != name) return void(Report_Runtime_Error(rt, Error::For_Structure));
  Variable_Entry& v = Variable_At(rt, variable);
  if (v.Kind != kIntegerScalar && v.Kind != kRealScalar) {
    return void(Report_Runtime_Error(rt, Error::For_Variable_Not_Simple));
  }
  // The form is learned only when the variable came from FOR's record, that is when nothing has
  // moved since.
  if (known) rt.Fast.Learn_Next(rt, block, variable);
  // Step advances the variable and tells whether the loop goes on. If it does, control returns to
  // the FOR's place; otherwise the run goes on past NEXT.
  if (e.Step(v)) host.Program_Counter = e.For_Index;
}

// The innermost block around the statement: the smallest span that encloses
// it, the first entry on equal spans; 0 when none does.
template <typename Entry, typename Open, typename Close>
int Innermost(const std::vector<Entry>& table, int count, int statement, Open open, Close close) {
  // Both ends are exclusive, so the FOR and NEXT statements themselves are not inside. Example:
  // loops at 3..10 and 5..8 both enclose 6, and their spans of 7 and 3 pick the second. On equal
  // spans the lower index is kept, since only a strictly smaller span replaces it.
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
  // EXIT_FOR outside any loop.
  if (k == 0) return void(Report_Runtime_Error(rt, Error::No_For_Loop));
  Jump_To(rt, b.For_Table[static_cast<std::size_t>(k)].Next_Index);
}

// WHILE and UNTIL: the messages, then the condition (both keywords are
// five letters and a blank); a false one goes to the loop's other end, the
// END_WHILE or the REPEAT, found by role in the block tables.
template <Block_Role Role, Error No_Other_End>
void Loop_Condition(Runtime& rt) {
  // Loop_Messages is made first and lives to the end of the handler. If the run has stopped by
  // then, the condition is not read.
  const Loop_Messages messages(rt);
  HostState& host = rt.Host;
  if (host.Stopped_Flag) return;
  // This skips "WHILE " or "UNTIL ", six characters, in the own-case text, so string literals in
  // the condition keep their case.
  const std::string_view text = std::string_view(host.Statement_Own_Case).substr(6);
  const bool condition = Evaluate_Logical(rt, text);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_Logical));
  // WHILE and UNTIL each look up their entry by their own role.
  const auto entry = static_cast<std::size_t>(Find_Block_Entry(rt, Role, host.Program_Counter));
  const auto false_target = [&] {
    if constexpr (Role == Block_Role::While_By_While) {
      return rt.Blocks.While_Table[entry].End_While_Index;
    } else {
      return rt.Blocks.Repeat_Table[entry].Repeat_Index;
    }
  };
  // The form is learned whatever the condition's value, so it is known from the first run.
  if (entry != 0) rt.Fast.Learn_Loop_Condition(rt, false_target(), text);
  if (condition) return;
  // A true condition never needs the entry, so a missing other end is reported only when the jump
  // is needed.
  if (entry == 0) return void(Report_Runtime_Error(rt, No_Other_End));
  // For WHILE the target is END_WHILE's place, which leaves the loop; for UNTIL it is REPEAT's
  // place, which runs the body again.
  host.Program_Counter = false_target();
}

void End_While(Runtime& rt) {
  const int entry = Find_Block_Entry(rt, Block_Role::While_By_End, rt.Host.Program_Counter);
  if (entry == 0) return void(Report_Runtime_Error(rt, Error::No_Matching_While));
  // The target is one before the WHILE, so that the advance to the next statement lands on the
  // WHILE and its condition is tested again.
  Jump_To(rt, rt.Blocks.While_Table[static_cast<std::size_t>(entry)].While_Index - 1);
}

void Exit_While(Runtime& rt) {
  const Block_Tables& b = rt.Blocks;
  const int k = Innermost(
      b.While_Table, b.While_Count, rt.Host.Program_Counter,
      [](const While_Entry& e) { return e.While_Index; },
      [](const While_Entry& e) { return e.End_While_Index; });
  if (k == 0) return void(Report_Runtime_Error(rt, Error::No_While_Loop));
  Jump_To(rt, b.While_Table[static_cast<std::size_t>(k)].End_While_Index);
}

void Repeat(Runtime& rt) {
  // REPEAT has no work to do; the fast path is only told that there is nothing to learn.
  rt.Fast.Learn_Nothing(rt);
}

void Exit_Repeat(Runtime& rt) {
  const Block_Tables& b = rt.Blocks;
  const int k = Innermost(
      b.Repeat_Table, b.Repeat_Count, rt.Host.Program_Counter,
      [](const Repeat_Entry& e) { return e.Repeat_Index; },
      [](const Repeat_Entry& e) { return e.Until_Index; });
  if (k == 0) return void(Report_Runtime_Error(rt, Error::No_Repeat_Loop));
  Jump_To(rt, b.Repeat_Table[static_cast<std::size_t>(k)].Until_Index);
}

// WHILE and UNTIL share Loop_Condition, told apart by the role and by the error for a missing
// other end.
constexpr Statement_Binding kBindings[] = {
    {"FOR", For},
    {"NEXT", Next},
    {"EXIT_FOR", Exit_For},
    {"WHILE", Loop_Condition<Block_Role::While_By_While, Error::No_Matching_End_While>},
    {"END_WHILE", End_While},
    {"EXIT_WHILE", Exit_While},
    {"REPEAT", Repeat},
    {"UNTIL", Loop_Condition<Block_Role::Repeat_By_Until, Error::No_Matching_Repeat>},
    {"EXIT_REPEAT", Exit_Repeat},
};

}  // namespace

Statement_Family Loop_Statements() {
  return {"loops", kBindings};
}

}  // namespace mvx
