// The start-up steps of the run-time that do not need the desktop: the
// decimal-point probe and the choice of the program source.
#pragma once

#include <string>
#include <vector>

namespace mvx {

struct Runtime;

void Probe_Decimal_Point(Runtime& rt);
// Looks for an appended program, then loads the file named by a single
// argument (which replaces it). Sets stand-alone mode when a program was
// found. A file that cannot be loaded is reported as an external error; with
// no appended program either it asks for the end of the application
// (Terminate_Request) instead of waiting for the editor.
void Load_Program_Sources(Runtime& rt, const std::string& executable_path,
                          const std::vector<std::string>& arguments);

}  // namespace mvx
