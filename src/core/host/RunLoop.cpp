/*
 * Runs a prepared program and routes events into it. Run_Program prepares the source, sets the
 * program counter to 0 and hands over to Run_Loop. Run_Loop loads each statement's text, calls the
 * installed executor and advances until the counter passes Last_Statement_Index or the run stops.
 * Enter_Event acts like a GOSUB while the program runs; once it has stopped, the handler goes onto
 * a queue that Run_Event_Queue drains through Run_Loop. Held_Events and Loop_Messages defer or
 * redirect events that window messages raise in the middle of a statement, using globals in this
 * file that Enter_Event also reads.
 */
#include "host/RunLoop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "host/Runtime.h"
#include "host/SourcePreparation.h"
#include "host/StructurePasses.h"

namespace mvx {

namespace {

// Execute_Current throws External_Error while this is null, so Set_Statement_Executor must run
// before any program does.
Statement_Executor g_executor = nullptr;
Statement_Hook g_hook = nullptr;

void Execute_Current(Runtime& rt) {
  if (g_executor == nullptr) throw External_Error("No statement interpreter is installed");
  g_executor(rt);
}

// A counter past the end of the list gives an empty statement, which Run_Loop skips instead of
// executing.
void Load_Statement(Runtime& rt) {
  const auto index = static_cast<std::size_t>(rt.Host.Program_Counter);
  if (index < rt.Host.Statement_List.size()) {
    rt.Host.Current_Statement = rt.Host.Statement_List[index];
  } else {
    rt.Host.Current_Statement.clear();
  }
}

using Structure_Pass = void (*)(Runtime&);
// The passes run in this order; each starts with Stopped_Flag cleared, and the first one that sets
// it makes Prepare_Program answer false.
constexpr Structure_Pass kStructurePasses[] = {
    Check_IF_Structure,     Check_FOR_Structure,    Check_WHILE_Structure,
    Check_REPEAT_Structure, Check_SELECT_Structure, Check_SUB_Structure,
};

}  // namespace

void Set_Statement_Executor(Statement_Executor executor) {
  g_executor = executor;
}

void Set_Statement_Hook(Statement_Hook hook) {
  g_hook = hook;
}

bool Has_Statement_Hook() {
  return g_hook != nullptr;
}

bool Prepare_Program(Runtime& rt, Structure_Check check) {
  HostState& host = rt.Host;
  Prepare_Statements(rt);
  Init_Analyseur_De_Ligne(rt);
  Find_DATA(rt, 0);
  host.Stopped_Flag = false;
  if (check == Structure_Check::Run) {
    for (Structure_Pass pass : kStructurePasses) {
      host.Stopped_Flag = false;
      pass(rt);
      if (host.Stopped_Flag) return false;
    }
  }
  // An empty list gives -1 here, so Run_Loop's test fails at once.
  host.Last_Statement_Index = static_cast<int>(host.Statement_List.size()) - 1;
  return true;
}

namespace {
int g_programs_starting = 0;
}  // namespace

bool Program_Starting() {
  return g_programs_starting > 0;
}

void Run_Program(Runtime& rt) {
  HostState& host = rt.Host;
  // A counter rather than a flag: a Run_Program entered while another is still inside keeps
  // Program_Starting true until the outer one returns.
  ++g_programs_starting;
  // The destructor runs on every way out (early returns and exceptions), so the counter, the
  // editor flag and the waiting flag are always restored.
  struct Clear_Editor_Flag {
    HostState& Host;
    ~Clear_Editor_Flag() {
      --g_programs_starting;
      Host.Editor_Program_Flag = false;
      // However the start ended, what comes now are events.
      Set_Waiting_For_Events(true);
    }
  } clear_editor_flag{host};
  Set_Waiting_For_Events(false);

  rt.Platform.Show_Main_Window_For_Run();
  if (!Prepare_Program(rt)) return;
  if (host.Statement_List.empty()) return;
  host.Program_Counter = 0;
  Load_Statement(rt);
  Run_Loop(rt);
}

void Run_Loop(Runtime& rt) {
  HostState& host = rt.Host;
  while (host.Program_Counter <= host.Last_Statement_Index) {
    // The hook may empty the statement: it is then not run.
    if (g_hook != nullptr) g_hook(rt);
    if (!host.Current_Statement.empty()) {
      // Cleared before each statement so that only the statement just run can ask for a second
      // execution.
      host.Reexecute_Flag = false;
      if (rt.Trace.Active) {
        Write_Trace_Line(rt, Trace_Time_Prefix() + "->line=" + host.Line_Text_At_Program_Counter());
      }
      Execute_Current(rt);
      if (host.Stopped_Flag) break;
      if (host.Reexecute_Flag) {
        // Once only: a replacement that asks again is not executed.
        host.Reexecute_Flag = false;
        Execute_Current(rt);
        if (host.Stopped_Flag) break;
      }
    }
    // When Advance answers false the loop ends without loading another statement.
    if (!host.Advance()) break;
    // Statements with a form at their place run through the fast path's
    // door without their text being loaded (a trace shows each statement's
    // line, so it reads them all).
    if (g_hook == nullptr && rt.Fast.On() && !rt.Trace.Active && rt.Fast.Run_Forms(rt)) break;
    Load_Statement(rt);
  }
  // Run_Loop also runs each queued handler, so the trace is closed and the files are flushed after
  // every handler as well.
  Close_Trace(rt, "*** TRACE OFF ***");
  // What the program wrote reaches the disk whenever it stops running.
  Flush_Open_Files(rt);
  if (host.Terminate_Request && host.Stand_Alone_Mode) rt.Platform.Request_Application_Terminate();
}

// Example: depth 2 and counter 40; a message enters a handler, which pushes to depth 3 and sets
// the counter to 100. label_ becomes 100 and the counter returns to 40, so the statement decides
// from its own place.
Loop_Messages::Loop_Messages(Runtime& rt) : rt_(rt), depth_(rt.Stacks.Return_Count) {
  const int here = rt.Host.Program_Counter;
  rt.Platform.Process_Pending_Messages_In_Loop();
  if (rt.Stacks.Return_Count > depth_ && rt.Host.Program_Counter != here) {
    label_ = rt.Host.Program_Counter;
    rt.Host.Program_Counter = here;
  }
}

Loop_Messages::~Loop_Messages() {
  Control_Stacks& stacks = rt_.Stacks;
  // Nothing is redirected when no handler came in, when the run stopped, or when the stack has
  // fallen back to the starting depth.
  if (label_ < 0 || rt_.Host.Stopped_Flag || stacks.Return_Count <= depth_) return;
  // Slot depth_+1 holds the return the event pushed. Continuing the example: the statement chose
  // 55, so slot 3 becomes 55 and the counter becomes 100, and the handler's return lands where the
  // statement sent the run.
  stacks.Return_Stack[static_cast<std::size_t>(depth_ + 1)] = rt_.Host.Program_Counter;
  rt_.Host.Program_Counter = label_;
}

bool Push_Return(Runtime& rt) {
  Control_Stacks& stacks = rt.Stacks;
  if (stacks.Push_In_Room(rt.Host.Program_Counter, rt.Capacities.Return_Stack)) return true;
  ++stacks.Return_Count;
  if (stacks.Return_Count > kMaxNestedReturns) {
    // The count stays as it is: the run ends here unless the error is trapped.
    // The count stays at the limit; a trapped error goes on at the error label.
    --stacks.Return_Count;
    Report_Structure_Error(rt, Structure_Error::Nesting_Too_Deep);
    return false;
  }
  // The table grows before the write, so slot Return_Count exists; slots are used from 1 upward.
  Ensure_Table_Entry(stacks.Return_Stack, rt.Capacities.Return_Stack, stacks.Return_Count);
  stacks.Return_Stack[static_cast<std::size_t>(stacks.Return_Count)] = rt.Host.Program_Counter;
  return true;
}

bool Pop_Return(Runtime& rt) {
  return rt.Stacks.Pop(rt.Host.Program_Counter);
}

namespace {
// Shared with Enter_Event, so only one Held_Events can be holding at a time.
bool g_holding = false;
std::vector<int> g_held;  // labels, each once
}  // namespace

Held_Events::Held_Events(Runtime& rt) : rt_(rt) {
  g_holding = true;
  g_held.clear();
}

Held_Events::~Held_Events() {
  g_holding = false;
  g_held.clear();
}

void Held_Events::Enter() {
  g_holding = false;
  // Holding is cleared first and the list moved out, so each label is entered for real, and events
  // raised by these handlers cannot change the list being walked.
  const std::vector<int> held = std::move(g_held);
  g_held.clear();
  if (rt_.Host.Terminate_Request) return;
  for (const int label : held) Enter_Event(rt_, label);
}

void Enter_Event(Runtime& rt, int label) {
  if (g_holding) {
    if (std::find(g_held.begin(), g_held.end(), label) == g_held.end()) g_held.push_back(label);
    return;
  }
  HostState& host = rt.Host;
  Control_Stacks& stacks = rt.Stacks;
  // Once the run has stopped, the handler is queued to start at the statement after the label,
  // with that statement's text captured now (empty past the end of the list).
  if (host.Stopped_Flag) {
    const std::size_t first = static_cast<std::size_t>(label) + 1;
    const std::string text = first < host.Statement_List.size() ? host.Statement_List[first] : "";
    stacks.Event_Queue.push_back({label + 1, text});
    ++stacks.Pending_Event_Count;
    // The count is checked after the increment: past the limit, the new entry is taken back, the
    // error is reported and the run is marked stopped.
    if (stacks.Pending_Event_Count > kMaxPendingEvents) {
      stacks.Event_Queue.pop_back();
      --stacks.Pending_Event_Count;
      Report_Structure_Error(rt, Structure_Error::Nesting_Too_Deep);
      host.Stopped_Flag = true;
      return;
    }
    // Only an entry made while no queue runs starts the runner; later entries are picked up by its
    // while loop.
    if (!stacks.Queue_Running) Run_Guarded(rt, [&rt] { Run_Event_Queue(rt); });
    return;
  }
  // When the push fails at the depth limit, the counter stays where it is and the error has
  // already been reported.
  if (Push_Return(rt)) host.Program_Counter = label;
}

void Run_Event_Queue(Runtime& rt) {
  HostState& host = rt.Host;
  Control_Stacks& stacks = rt.Stacks;
  if (stacks.Event_Queue.empty()) {
    stacks.Queue_Running = false;
    stacks.Handler_Running = false;
    host.Stopped_Flag = true;
    stacks.Pending_Event_Count = 0;
    return;
  }
  // This guard makes an entry during a handler return here, so handlers never nest inside the
  // queue runner.
  if (stacks.Queue_Running) return;
  // A failure inside a handler must not leave the queue marked as running, or
  // no later event would ever run.
  struct Queue_Reset {
    Runtime& Rt;
    ~Queue_Reset() {
      Rt.Stacks.Queue_Running = false;
      Rt.Stacks.Handler_Running = false;
      Rt.Host.Stopped_Flag = true;
    }
  } reset{rt};
  while (!stacks.Event_Queue.empty()) {
    stacks.Queue_Running = true;
    stacks.Handler_Running = true;
    host.Stopped_Flag = false;
    Queued_Handler next = std::move(stacks.Event_Queue.front());
    stacks.Event_Queue.pop_front();
    host.Program_Counter = next.First_Statement;
    host.Current_Statement = std::move(next.Statement_Text);
    // The pending count drops as each handler starts, not when it ends.
    --stacks.Pending_Event_Count;
    Run_Loop(rt);
  }
}

void Enter_User_Event(Runtime& rt, int wparam, int lparam) {
  // -1 means no label is set, which is the value Init_Analyseur_De_Ligne gives it.
  if (rt.Stacks.User_Event_Label == -1) return;
  rt.Stacks.User_Event_WParam = wparam;
  rt.Stacks.User_Event_LParam = lparam;
  Enter_Event(rt, rt.Stacks.User_Event_Label);
}

namespace {
bool g_waiting_for_events = false;
}  // namespace

bool Waiting_For_Events() {
  return g_waiting_for_events;
}

void Set_Waiting_For_Events(bool waiting) {
  g_waiting_for_events = waiting;
}

void End_Run_For_Closed_Window(Runtime& rt) {
  HostState& host = rt.Host;
  host.Terminate_Request = true;
  host.Start_Request = false;
  // The stop flag and the moved counter both end Run_Loop after the running statement, and the
  // cleared queue means no handler starts afterwards.
  host.Stopped_Flag = true;
  host.Program_Counter = 9999999;
  rt.Stacks.Event_Queue.clear();
  rt.Stacks.Pending_Event_Count = 0;
  rt.Platform.Request_Application_Terminate();
}

}  // namespace mvx
