// Start-up of the desktop run-time, shared by morvantex and morvantex-cli:
// the main window, the run-time it owns, the program source, the first run and
// the message loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/qt/QtUi.h"

namespace mvx {

struct Desktop_Config {
  Ui_Mode Mode = Ui_Mode::Window;
  // Window mode: the command-line arguments (one argument names the program).
  std::vector<std::string> Arguments;
  // Terminal mode: the program file and its own parameters.
  std::string Program_Path;
  std::vector<std::string> Program_Arguments;
  std::string Answers;
  // Terminal mode: the --events script, empty when none.
  std::string Events_Path;
};

// Exit codes of the terminal run-time.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitProgramError = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitTimeout = 3;

// Runs the whole process after QApplication exists; returns the exit code.
int Run_Desktop(const std::string& executable_path, const Desktop_Config& config);

// Something that may still raise an event (a timer, an open port, media):
// the terminal run-time waits while any of these answers true.
void Register_Event_Source(std::function<bool()> may_raise_events);

}  // namespace mvx
