#include "values/FunctionNames.h"

#include <iterator>
#include <string>
#include <unordered_set>

#include "host/Runtime.h"
#include "values/Text.h"

namespace mvx {

namespace {

constexpr bool kPure = true;
// A query of the run's state with no effect (FILE_EOF): its answer may
// change from call to call, but calling it again changes nothing, so a plan
// may call it at every replay as it calls a pure function.
constexpr bool kQuery = true;
constexpr bool kImpure = false;

// The highlighter's words and the fast path's pure functions come from here.
constexpr Builtin_Function kFunctions[] = {
#define FUNCTION(id, name, letter, pure) {name, letter, pure},
#include "values/FunctionList.h"
#undef FUNCTION
};

// The names of one class.
std::unordered_set<std::string_view> Names_Of(char letter) {
  std::unordered_set<std::string_view> names;
  for (const Builtin_Function& f : kFunctions) {
    if (f.Letter == letter) names.insert(f.Name);
  }
  return names;
}

const std::unordered_set<std::string_view>& F_List() {
  static const std::unordered_set<std::string_view> set = Names_Of('F');
  return set;
}

const std::unordered_set<std::string_view>& W_List() {
  static const std::unordered_set<std::string_view> set = Names_Of('W');
  return set;
}

}  // namespace

std::span<const Builtin_Function> Builtin_Functions() {
  return kFunctions;
}

std::vector<std::string_view> Builtin_Function_Names() {
  std::vector<std::string_view> names;
  for (const Builtin_Function& f : kFunctions) names.push_back(f.Name);
  return names;
}

bool Is_Pure_Builtin(std::string_view name) {
  static const std::unordered_set<std::string_view> pure = [] {
    std::unordered_set<std::string_view> set;
    for (const Builtin_Function& f : kFunctions) {
      if (f.Pure) set.insert(f.Name);
    }
    return set;
  }();
  return pure.count(name) != 0;
}

char Classify_Name(const Runtime& rt, std::string_view upper_name) {
  if (F_List().count(upper_name) != 0) return 'F';
  if (!rt.Library_Function_Names.empty() &&
      rt.Library_Function_Names.count(std::string(upper_name)) != 0) {
    return 'F';
  }
  if (W_List().count(upper_name) != 0) return 'W';
  return 'V';
}

bool Is_Function_Name(const Runtime& rt, std::string_view name, int kind) {
  // Only these two kinds clash with function names; the others are accepted.
  if (kind != kIntegerArray1 && kind != kRealArray2) return false;
  return Classify_Name(rt, Upper_Case(name)) != 'V';
}

}  // namespace mvx
