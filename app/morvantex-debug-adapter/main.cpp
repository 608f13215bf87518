// morvantex-debug-adapter: MORVANTEX programs debugged from any editor that
// speaks the Debug Adapter Protocol, over standard input and output.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/language/DebugAdapter.h"
#include "platform/language/ToolOptions.h"

namespace {

constexpr const char* kHelp =
    "Usage: morvantex-debug-adapter [--help | --version]\n"
    "\n"
    "The MORVANTEX debug adapter: an editor starts it and speaks the Debug\n"
    "Adapter Protocol with it over standard input and output. A \"launch\"\n"
    "request with \"program\" (and \"stopOnEntry\") runs the program in the\n"
    "run-time beside this executable, under the debugger the editor uses:\n"
    "breakpoints, continue, pause, steps into, over and out of GOSUB and SUB\n"
    "calls, the return stack, the variables (arrays and SUB locals), the value\n"
    "of a variable or an element, and what the program prints as output.\n"
    "\n"
    "Options:\n"
    "  --help      show this help\n"
    "  --version   show the version\n"
    "\n"
    "Exit status: 0 when the client disconnected, 2 bad options.\n";

}  // namespace

int main(int argc, char** argv) {
  if (const auto code = mvx::Read_Tool_Options(argc, argv, "morvantex-debug-adapter", kHelp))
    return *code;
  // A client that goes away mid-message must not end us by a signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  mvx::Debug_Adapter adapter((self.parent_path() / "morvantex").string());
  return adapter.Serve();
}
