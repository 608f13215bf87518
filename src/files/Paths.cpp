#include "files/Paths.h"

namespace mvx {

std::string Native_Path(std::string_view program_path) {
  std::string path(program_path);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

}  // namespace mvx
