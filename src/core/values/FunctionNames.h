// The built-in functions, one row each (values/FunctionList.h), and the
// names the tokeniser knows from them: the F list and the W list. Declared
// library functions join the F list at run time.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace mvx {

struct Runtime;

// Each built-in function as the code names it.
enum class Function_Id {
#define FUNCTION(id, name, letter, pure) id,
#include "values/FunctionList.h"
#undef FUNCTION
};

inline constexpr const char* kFunctionNames[] = {
#define FUNCTION(id, name, letter, pure) name,
#include "values/FunctionList.h"
#undef FUNCTION
};

// The name a program calls the function by.
constexpr const char* Function_Name(Function_Id id) {
  return kFunctionNames[static_cast<std::size_t>(id)];
}

struct Builtin_Function {
  std::string_view Name;
  char Letter;  // 'F' or 'W', the tokeniser's class
  // A plan may call it again: the answer depends on the arguments and the
  // run's settings only, or the function only reads the run's state
  bool Pure;
};

std::span<const Builtin_Function> Builtin_Functions();
bool Is_Pure_Builtin(std::string_view name);

// 'F', 'W' or 'V' for an upper-case name.
char Classify_Name(const Runtime& rt, std::string_view upper_name);
// The built-in names, the F list then the W list (for completion and checks).
std::vector<std::string_view> Builtin_Function_Names();
// True only for kinds 4 and 9 whose name is an F or W function name.
bool Is_Function_Name(const Runtime& rt, std::string_view name, int kind);

}  // namespace mvx
