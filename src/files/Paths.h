// File names as programs write them: "\" separators are accepted as "/".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mvx {

// A relative name that the current folder lacks is looked for in the
// program's data folders (the files packed with it: in its bundle, or
// unpacked from its executable), so that a program finds what it travels with.
std::string Native_Path(std::string_view program_path);

void Set_Program_Data_Folders(std::vector<std::string> folders);
const std::vector<std::string>& Program_Data_Folders();

}  // namespace mvx
