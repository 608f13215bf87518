// libFuzzer target: any bytes as a program text are run as a program, jumps,
// loops, SUBs and the evaluator included, within a budget of statements so
// that programs that loop forever still finish here.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/ProgramText.h"
#include "host/RunLoop.h"
#include "host/Runtime.h"
#include "interpreter/StatementDispatch.h"

namespace {

constexpr int kStepBudget = 5000;
int g_steps_left = 0;
std::string g_folder;

// Runs the statement while the budget lasts, then ends the run as TERMINATE does.
void Counted_Statement(mvx::Runtime& rt) {
  if (--g_steps_left < 0) {
    rt.Host.Last_Statement_Index = 0;
    rt.Host.Program_Counter = 9999999;
    rt.Host.Stopped_Flag = true;
    return;
  }
  mvx::Execute_Statement(rt);
}

}  // namespace

// Statements such as TRACE_ON create files: keep them in a folder of their own.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/morvantex-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
  g_folder = folder;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mvx;
  // A DIR_CHANGE of the input before must not take the files elsewhere.
  if (chdir(g_folder.c_str()) != 0) std::abort();
  Install_Statement_Interpreter();
  // Every statement goes through the counter: a statement hook makes the run
  // loop pass each one to the executor rather than to the fast path's forms.
  Set_Statement_Executor(Counted_Statement);
  Set_Statement_Hook([](Runtime&) {});
  Silent_Ui ui;
  Runtime rt(ui);
  rt.Host.Stand_Alone_Mode = true;
  rt.Host.Source_Lines = Split_Program_Lines(
      Program_Text_To_Cp1252(std::string(reinterpret_cast<const char*>(data), size)));
  g_steps_left = kStepBudget;
  Run_Guarded(rt, [&rt] { Run_Program(rt); });
  return 0;
}
