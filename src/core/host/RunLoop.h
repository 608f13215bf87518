// Stepping the program: Run_Program prepares and starts a loaded program,
// Run_Loop steps the program counter, and events enter through Enter_Event
// (like a GOSUB while the program runs, through the queue once it stopped).
#pragma once

namespace mvx {

struct Runtime;

// Executes the current statement (the statement interpreter sets this up).
using Statement_Executor = void (*)(Runtime& rt);
void Set_Statement_Executor(Statement_Executor executor);
// Called before every statement while set (the debugger): statements with a
// form at their place then go the per-statement way too. Null, the
// default, costs one test.
using Statement_Hook = void (*)(Runtime& rt);
void Set_Statement_Hook(Statement_Hook hook);
// Whether a hook is set: loops then do not turn inside their loop statement
// either, so that the hook sees every statement.
bool Has_Statement_Hook();

void Run_Program(Runtime& rt);
void Run_Loop(Runtime& rt);
void Enter_Event(Runtime& rt, int label);
void Run_Event_Queue(Runtime& rt);
// The user window message: ignored without an ON_USER_EVENT label.
void Enter_User_Event(Runtime& rt, int wparam, int lparam);
// The run's start has ended, or reached a statement that waits for events
// (PAUSE, WAIT, a key for INPUT): scripted user actions may come. Cleared
// when a run starts.
bool Waiting_For_Events();
void Set_Waiting_For_Events(bool waiting);
// A program's start runs (Run_Program has not returned): what it does next
// (a CHAIN, a timer) may still raise events.
bool Program_Starting();
// The user closed the main window of a stand-alone program: the run ends
// after the statement that runs (a waiting one at once), queued events are
// dropped, and the application ends.
void End_Run_For_Closed_Window(Runtime& rt);
// While a WAIT lets window messages run (so that closing the main window
// ends it at once), the handlers of the events that arrive wait for its end:
// each label once, as a timer's messages are one, in the order they came.
class Held_Events {
 public:
  explicit Held_Events(Runtime& rt);
  ~Held_Events();  // drops them (a failure or the run ended)
  void Enter();    // enters them as they would have entered after the WAIT
  Held_Events(const Held_Events&) = delete;
  Held_Events& operator=(const Held_Events&) = delete;

 private:
  Runtime& rt_;
};

// WHILE and UNTIL let pending messages run, then decide where the run goes
// on. An event entered meanwhile would move the program counter under that
// decision: it is taken aside while the statement decides (and reports at
// its own line), and on leaving, the handlers entered run first and return
// to where the statement goes (past END_WHILE, back to REPEAT, on).
class Loop_Messages {
 public:
  explicit Loop_Messages(Runtime& rt);
  ~Loop_Messages();
  Loop_Messages(const Loop_Messages&) = delete;
  Loop_Messages& operator=(const Loop_Messages&) = delete;

 private:
  Runtime& rt_;
  int depth_;       // the return stack as the statement began
  int label_ = -1;  // where the first handler entered starts
};

// Return stack. Push reports structure error 27 past 999 entries and answers false.
bool Push_Return(Runtime& rt);
// Pops into the program counter; false when the stack is empty.
bool Pop_Return(Runtime& rt);

}  // namespace mvx
