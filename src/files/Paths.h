// File names as programs write them and as the file system keeps them: one
// rule for every statement that names a file or a folder.
#pragma once

#include <string>
#include <string_view>

namespace mvx {

// The program's name (Windows-1252, "\" accepted as a separator) as the file
// system's UTF-8 name with "/" separators.
std::string Native_Path(std::string_view program_path);
// A name the file system gave (a folder listing, the current folder) in the
// program's Windows-1252; bytes that are not UTF-8 stay as they are.
std::string Program_Path(std::string_view native_path);
// Only the separators: for names that are UTF-8 already (archive entries).
std::string Slashed_Path(std::string_view path);

}  // namespace mvx
