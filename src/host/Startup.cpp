#include "host/Startup.h"

#include <charconv>
#include <cstdlib>
#include <ctime>

#include "host/AppendedProgram.h"
#include "host/ProgramText.h"
#include "host/Runtime.h"

namespace mvx {

void Probe_Decimal_Point(Runtime& rt) {
  rt.Host.Decimal_Point_Flag = true;
  const char text[] = "0.5";
  double value = 0;
  const auto result = std::from_chars(text, text + 3, value);
  if (result.ec != std::errc() || result.ptr != text + 3) rt.Host.Decimal_Point_Flag = false;
}

void Load_Program_Sources(Runtime& rt, const std::string& executable_path,
                          const std::vector<std::string>& arguments) {
  HostState& host = rt.Host;
  host.Executable_Path = executable_path;
  host.Program_Arguments = arguments;
  if (auto appended = Read_Appended_Program(executable_path)) {
    host.Source_Lines = std::move(*appended);
    host.Stand_Alone_Mode = true;
  }
  if (arguments.size() == 1) {
    bool loaded = false;
    Run_Guarded(rt, [&] {
      host.Source_Lines = Load_Program_File(arguments[0]);
      host.Stand_Alone_Mode = true;
      loaded = true;
    });
    // A program named on the command line that cannot be read, and none
    // appended: once its message is shown there is nothing to wait for.
    if (!loaded && !host.Stand_Alone_Mode) host.Terminate_Request = true;
  }
}

}  // namespace mvx
