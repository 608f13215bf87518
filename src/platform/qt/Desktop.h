// The windowed run-time's parts, shared by morvantex (its whole process) and
// the windowed half that morvantex-cli loads when a program needs windows.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mvx {

struct Runtime;
class Main_Window;

// Binds every family that needs windows and attaches the main window's events.
void Install_Desktop(Runtime& rt, Main_Window& window);
// Whether anything may still raise an event (a start request, a queue, an
// active timer bound to a label, a registered source).
bool Events_May_Arrive(const Runtime& rt);

// The windowed run-time after QApplication exists: the main window, the
// program from the arguments (one names the program file; none waits for the
// editor), its first run and the message loop. Returns the exit code.
int Run_Desktop(const std::string& executable_path, const std::vector<std::string>& arguments);

// Something that may still raise an event (a timer, an open port, media):
// the terminal run-time waits while any of these answers true.
void Register_Event_Source(std::function<bool()> may_raise_events);

}  // namespace mvx
