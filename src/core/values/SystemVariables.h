// The 52 names that read like variables but answer a value of the system:
// time, date, error state, counts, targets. They are entries 1..52 of the
// variable table; reading one never reads its stored fields.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mvx {

struct Runtime;

struct System_Variable_Definition {
  const char* Name;
  int Kind;  // 2 string, 3 real
};

std::span<const System_Variable_Definition> System_Variable_Definitions();
// The 1-based number of a system name (upper case), 0 for other names.
int System_Variable_Number(std::string_view upper_name);

// The value of a system variable; nothing with the evaluation error flag and
// message set when it cannot be read.
std::optional<std::string> Read_System_String(Runtime& rt, int number);
std::optional<double> Read_System_Number(Runtime& rt, int number);

}  // namespace mvx
