// The terminal run-time (morvantex-cli): one program run from its file, the
// windows loaded only if the program needs them.
#pragma once

#include <string>
#include <vector>

#include "platform/terminal/TerminalUi.h"

namespace mvx {

// Exit codes of the terminal run-time.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitProgramError = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitTimeout = 3;

struct Terminal_Config {
  Terminal_Options Options;
  std::string Executable_Path;
  std::string Program_Path;
  std::vector<std::string> Program_Arguments;
  // Errors that stop the run are also written as JSON lines.
  bool Errors_As_Json = false;
};

// Runs the whole process; returns the exit code.
int Run_Terminal(const Terminal_Config& config);

}  // namespace mvx
