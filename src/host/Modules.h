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

}  // namespace mvx
