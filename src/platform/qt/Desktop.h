// The windowed run-time's parts, shared by morvantex (its whole process) and
// the windowed half that morvantex-cli loads when a program needs windows.
#pragma once

#include <string>
#include <vector>

namespace mvx {

struct Runtime;
class Main_Window;

// Binds every family that needs windows and attaches the main window's events.
void Install_Desktop(Runtime& rt, Main_Window& window);

// The windowed run-time after QApplication exists: the main window, the
// program from the arguments (one names the program file; none waits for the
// editor), its first run and the message loop. Returns the exit code.
int Run_Desktop(const std::string& executable_path, const std::vector<std::string>& arguments);

}  // namespace mvx
