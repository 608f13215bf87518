/*
 * Converts file names between the program's Windows-1252 form, which accepts either separator, and
 * the file system's UTF-8 form with "/" separators.
 */
#include "files/Paths.h"

#include "values/Cp1252.h"

namespace mvx {

std::string Slashed_Path(std::string_view path) {
  std::string slashed(path);
  for (char& c : slashed) {
    if (c == '\\') c = '/';
  }
  return slashed;
}

std::string Native_Path(std::string_view program_path) {
  return Slashed_Path(Cp1252_To_Utf8(program_path));
}

// Separators are left unchanged in this direction.
std::string Program_Path(std::string_view native_path) {
  return Utf8_To_Cp1252(native_path);
}

}  // namespace mvx
