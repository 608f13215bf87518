// Parts of the run-time kept out of start-up: shared modules beside the
// executable ("morvantex-NAME.so"), loaded the first time a program needs
// them. Linking their libraries at start-up would cost every run.
#pragma once

#include <string>
#include <vector>

namespace mvx {

struct Runtime;

// Loads module NAME once and runs its install function
// (`morvantex_module_install`) if it has one. Throws External_Error when it
// cannot.
void Load_Module(Runtime& rt, const std::string& name);
bool Module_Loaded(const std::string& name);
// The function NAME of a loaded module; null when the module is not loaded
// or lacks it.
void* Module_Function(const std::string& module, const char* name);

// Where the run-time's own files (modules, helpers, the port library, the
// packed run-time) are looked for, in order: beside the executable (a build
// tree, a bundle), the installed ../lib/morvantex, the build tree this
// executable came from, the prefix it was built for (a packed program
// copied elsewhere).
std::vector<std::string> Runtime_Folders();
// FILE in the first of those folders that holds it; beside the executable
// when none does.
std::string Runtime_File_Path(const std::string& file);
// Opens a library that comes with the run-time (dlopen flags as given): one
// of that name in a folder of LD_LIBRARY_PATH first (the user's choice), then
// the one in the run-time's folders (Runtime_Folders), then the system's search. Null when none
// loads.
void* Open_Runtime_Library(const std::string& file, int flags);

}  // namespace mvx
