// The options of the protocol servers, which take none but these: --help
// prints help, --version the version line; --stdio (which clients add by
// habit) is what they do anyway.
#pragma once

#include <optional>

namespace mvx {

// The exit code when the options end the process, nothing to go on.
std::optional<int> Read_Tool_Options(int argc, char** argv, const char* name, const char* help);

}  // namespace mvx
