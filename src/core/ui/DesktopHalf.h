// The seam between the two front ends of morvantex-cli: the terminal front
// end (platform/terminal/) loads the windowed half (the module "desktop",
// platform/qt/TerminalDesktop.cpp) when a program first needs a window and
// makes it through its one exported function, handing it what it needs; so
// neither front end includes the other, and the module takes nothing from
// the platform it is loaded into by a cast.
#pragma once

#include <string>

#include "ui/Ui.h"

namespace mvx {

struct Runtime;

// The windowed half once it is loaded: its platform for what needs windows,
// and its message loop.
class Desktop_Half {
 public:
  virtual ~Desktop_Half() = default;
  virtual Ui& Platform() = 0;
  // Runs the message loop while events may still arrive; the exit code.
  virtual int Wait_For_Events(Runtime& rt) = 0;
  // An action of the --events script could not be delivered.
  virtual bool Script_Failed() const { return false; }
};

struct Terminal_Options {
  std::string Answers;       // comma-separated: yes, no, ok, cancel or text:...
  std::string Events_Path;   // the --events script, empty when none
  bool Gui = false;          // real windows instead of the offscreen platform
  std::string Program_Name;  // argv[0], for the window libraries
};

// One character typed outside the windows within timeout_ms: the key code,
// -1 when none came, and input_ended set at the end of the input.
using Key_Reader = int (*)(int timeout_ms, bool& input_ended);

// The function the module "desktop" exports under kMakeDesktopHalf: the
// windowed half for this run, with keys typed outside the windows from
// read_key. The caller owns it.
using Make_Desktop_Half = Desktop_Half* (*)(Runtime& rt, const Terminal_Options& options,
                                            Key_Reader read_key);
inline constexpr const char* kMakeDesktopHalf = "morvantex_desktop_half";

}  // namespace mvx
