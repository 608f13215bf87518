// GOTO, GOSUB and RETURN: jumps to label lines through the label table and the
// return stack shared with events.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/RunLoop.h"
#include "host/Runtime.h"
#include "interpreter/StatementFamilies.h"

namespace mvx {

namespace {

// A GOTO, GOSUB or RETURN read at a place of this statement list, with the
// label it found: labels are only added during a run, so the one found
// stays; the statement then runs again without being read.
struct Known_Jump {
  std::string Own_Text;
  std::uint64_t List_Generation = 0;  // 0: nothing known here
  char Kind = 0;                      // G (GOTO), S (GOSUB), R (RETURN)
  int Label = -1;
};

// At namespace scope: looked at for every statement, without a guard.
std::vector<Known_Jump> g_known_jumps;

void Remember_Jump(Runtime& rt, char kind, int label) {
  if (rt.Evaluator.Fast_Path)
    rt.Host.Keep_Known(g_known_jumps, Known_Jump{{}, 0, kind, label}, Known_Family::Jump);
}

// The label named by the upper-cased statement after the keyword and its
// blank, or -1 after reporting error 56.
int Label_After_Keyword(Runtime& rt, std::size_t keyword_length) {
  const int label =
      Is_Label(rt, std::string_view(rt.Host.Current_Statement).substr(keyword_length + 1));
  if (label < 0) Report_Runtime_Error(rt, 56);
  return label;
}

void Goto(Runtime& rt) {
  const int label = Label_After_Keyword(rt, 4);
  if (label < 0) return;
  Remember_Jump(rt, 'G', label);
  rt.Host.Program_Counter = label;
}

void Gosub(Runtime& rt) {
  const int label = Label_After_Keyword(rt, 5);
  if (label < 0) return;
  Remember_Jump(rt, 'S', label);
  if (Push_Return(rt)) rt.Host.Program_Counter = label;
}

// An empty stack inside a handler run from the event queue ends that handler.
void Return_From_Gosub(Runtime& rt) {
  if (Pop_Return(rt)) return;
  if (rt.Stacks.Handler_Running) {
    Run_Event_Queue(rt);
    rt.Host.Stopped_Flag = true;
    rt.Stacks.Handler_Running = false;
    return;
  }
  Report_Runtime_Error(rt, 83);
}

void Return(Runtime& rt) {
  Remember_Jump(rt, 'R', -1);
  Return_From_Gosub(rt);
}

constexpr Statement_Binding kBindings[] = {
    {"GOTO", Goto},
    {"GOSUB", Gosub},
    {"RETURN", Return},
};

}  // namespace

bool Run_Known_Jump(Runtime& rt, bool by_place) {
  HostState& host = rt.Host;
  // The label belongs to the run of the list the entry was read from.
  const Known_Jump* known = host.Known_Here(g_known_jumps, by_place);
  if (known == nullptr) return false;
  const Known_Jump& k = *known;
  rt.Errors.Reported_In_Evaluation = false;  // what reading the statement would have left
  switch (k.Kind) {
    case 'G':
      host.Program_Counter = k.Label;
      break;
    case 'S':
      if (Push_Return(rt)) host.Program_Counter = k.Label;
      break;
    default:
      Return_From_Gosub(rt);
      break;
  }
  return true;
}

Statement_Family Jump_Statements() {
  return {"jumps", kBindings};
}

}  // namespace mvx
