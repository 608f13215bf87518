// morvantex-cli --check and --format: programs read, checked or formatted,
// never run.
#pragma once

#include <string>
#include <vector>

namespace mvx {

struct Check_Settings {
  bool Json = false;
  bool Warnings = true;
  std::vector<std::string> Allowed;  // warning codes silenced
};

// Reports every problem of each file on standard output; 0 when there was
// none, 1 when there were, 2 when a file could not be read.
int Check_Files(const std::vector<std::string>& files, const Check_Settings& settings);

// Prints each file formatted (one file) or rewrites it in place (in_place);
// check_only: names the files formatting would change and answers 1 if any.
enum class Format_Mode { Print, In_Place, Check_Only };
int Format_Files(const std::vector<std::string>& files, Format_Mode mode);

}  // namespace mvx
