#include "platform/terminal/TerminalRun.h"

#include <cstdio>
#include <exception>

#include "host/ProgramText.h"
#include "host/RunLoop.h"
#include "host/Runtime.h"
#include "host/Startup.h"
#include "interpreter/StatementDispatch.h"
#include "platform/terminal/PrintedOutput.h"
#include "values/FunctionRegistry.h"

namespace mvx {

namespace {

// A keyword or function with no handler yet: the windowed half brings the
// rest of the families.
bool Load_Windowed_Half(Runtime& rt) {
  auto& ui = static_cast<Terminal_Ui&>(rt.Platform);
  if (ui.Desktop_Loaded()) return false;
  ui.Load_Desktop();
  return true;
}

}  // namespace

int Run_Terminal(const Terminal_Config& config) {
  Start_Printed_Output();
  Terminal_Ui ui(config.Options);
  Runtime rt(ui);
  ui.Set_Runtime(&rt);
  struct Release {
    Terminal_Ui& Ui;
    ~Release() { Ui.Release_Desktop(); }
  } release{ui};
  Install_Statement_Interpreter();
  Fallbacks().Load_Deferred = Load_Windowed_Half;
  Set_Function_Loader(Load_Windowed_Half);
  Probe_Decimal_Point(rt);
  rt.Errors.Language = Message_Language::English;

  try {
    rt.Host.Source_Lines = Load_Program_File(config.Program_Path);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "morvantex-cli: %s\n", failure.what());
    return kExitUsage;
  }
  if (config.Errors_As_Json) ui.Report_Errors_As_Json(config.Program_Path, rt.Host.Source_Lines);
  rt.Host.Executable_Path = config.Executable_Path;
  // The parameters as the program sees them: its own file first, as when
  // the windowed run-time is started with one.
  rt.Host.Program_Arguments = {config.Program_Path};
  rt.Host.Program_Arguments.insert(rt.Host.Program_Arguments.end(),
                                   config.Program_Arguments.begin(),
                                   config.Program_Arguments.end());
  rt.Host.Stand_Alone_Mode = true;

  // Real windows and scripted user actions need the windows from the start.
  if (config.Options.Gui || !config.Options.Events_Path.empty()) {
    try {
      ui.Load_Desktop();
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "morvantex-cli: %s\n", failure.what());
      return kExitUsage;
    }
  }
  Run_Guarded(rt, [&rt] { Run_Program(rt); });
  int code = kExitNormal;
  Run_Guarded(rt, [&] { code = ui.Finish(rt); });
  // A terminated run (TERMINATE, an error box), in the loop or before it;
  // a program stopped by an external error says so too.
  if (ui.Terminate_Requested()) code = ui.Error_Shown() ? kExitProgramError : kExitNormal;
  if (code == kExitNormal && ui.External_Error_Shown()) code = kExitProgramError;
  // A script action that could not be delivered: the run did not go as asked.
  return code == kExitNormal && ui.Script_Failed() ? kExitUsage : code;
}

}  // namespace mvx
