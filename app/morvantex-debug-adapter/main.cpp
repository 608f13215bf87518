// morvantex-debug-adapter: MORVANTEX programs debugged from any editor that
// speaks the Debug Adapter Protocol, over standard input and output.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/Provenance.h"
#include "platform/language/DebugAdapter.h"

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
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::puts(mvx::Version_Line("morvantex-debug-adapter").c_str());
      return 0;
    }
    std::fprintf(stderr,
                 "morvantex-debug-adapter: unknown option %s\n"
                 "Try 'morvantex-debug-adapter --help'.\n",
                 arg.c_str());
    return 2;
  }
  // A client that goes away mid-message must not end us by a signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  mvx::Debug_Adapter adapter((self.parent_path() / "morvantex").string());
  return adapter.Serve();
}
