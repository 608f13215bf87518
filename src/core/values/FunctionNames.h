// The names the tokeniser knows as built-in functions: the F list and the W
// list. Declared library functions join the F list at run time.
#pragma once

#include <string_view>
#include <vector>

namespace mvx {

struct Runtime;

// 'F', 'W' or 'V' for an upper-case name.
char Classify_Name(const Runtime& rt, std::string_view upper_name);
// The built-in names, the F list then the W list (for completion and checks).
std::vector<std::string_view> Builtin_Function_Names();
// True only for kinds 4 and 9 whose name is an F or W function name.
bool Is_Function_Name(const Runtime& rt, std::string_view name, int kind);

}  // namespace mvx
