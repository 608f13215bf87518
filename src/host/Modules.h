// Parts of the run-time kept out of start-up: shared modules beside the
// executable ("morvantex-NAME.so"), loaded the first time a program needs
// them. Linking their libraries at start-up would cost every run.
#pragma once

#include <string>

namespace mvx {

struct Runtime;

// Loads module NAME once and runs its install function
// (`morvantex_module_install`). Throws External_Error when it cannot.
void Load_Module(Runtime& rt, const std::string& name);
bool Module_Loaded(const std::string& name);

// Opens a library that comes with the run-time (dlopen flags as given): one
// of that name in a folder of LD_LIBRARY_PATH first (the user's choice), then
// the one beside the executable, then the system's search. Null when none loads.
void* Open_Runtime_Library(const std::string& file, int flags);

}  // namespace mvx
