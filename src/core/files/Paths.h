// File names as programs write them and as the file system keeps them: one
// rule for every statement that names a file or a folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mvx {

// The program's name (Windows-1252, "\" accepted as a separator) as the file
// system's UTF-8 name with "/" separators. A relative name that the current
// folder lacks is looked for in the program's data folders (the files packed
// with it: in its bundle, or unpacked from its executable), so that a
// program finds what it travels with.
std::string Native_Path(std::string_view program_path);
// A name the file system gave (a folder listing, the current folder) in the
// program's Windows-1252; bytes that are not UTF-8 stay as they are.
std::string Program_Path(std::string_view native_path);
// Only the separators: for names that are UTF-8 already (archive entries).
std::string Slashed_Path(std::string_view path);

void Set_Program_Data_Folders(std::vector<std::string> folders);
const std::vector<std::string>& Program_Data_Folders();

}  // namespace mvx
