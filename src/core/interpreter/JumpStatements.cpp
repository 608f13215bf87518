// GOTO, GOSUB and RETURN: jumps to label lines through the label table and the
// return stack shared with events.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/RunLoop.h"
#include "host/Runtime.h"
#include "interpreter/StatementActions.h"
#include "interpreter/StatementFamilies.h"

namespace mvx {

namespace {

// The label named by the upper-cased statement after the keyword and its
// blank, or -1 after reporting error 56.
int Label_After_Keyword(Runtime& rt, std::size_t keyword_length) {
  const int label =
      Is_Label(rt, std::string_view(rt.Host.Current_Statement).substr(keyword_length + 1));
  if (label < 0) Report_Runtime_Error(rt, Error::Bad_Label);
  return label;
}

void Goto(Runtime& rt) {
  const int label = Label_After_Keyword(rt, 4);
  if (label < 0) return;
  Jump_To(rt, label);
}

void Gosub(Runtime& rt) {
  const int label = Label_After_Keyword(rt, 5);
  if (label < 0) return;
  rt.Fast.Learn_Jump(rt, Jump_Kind::Gosub, label);
  if (Push_Return(rt)) rt.Host.Program_Counter = label;
}

}  // namespace

void Jump_To(Runtime& rt, int target) {
  rt.Fast.Learn_Jump(rt, Jump_Kind::Goto, target);
  rt.Host.Program_Counter = target;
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
  Report_Runtime_Error(rt, Error::Return_Without_Gosub);
}

namespace {

void Return(Runtime& rt) {
  rt.Fast.Learn_Jump(rt, Jump_Kind::Return, -1);
  Return_From_Gosub(rt);
}

constexpr Statement_Binding kBindings[] = {
    {"GOTO", Goto},
    {"GOSUB", Gosub},
    {"RETURN", Return},
};

}  // namespace

Statement_Family Jump_Statements() {
  return {"jumps", kBindings};
}

}  // namespace mvx
