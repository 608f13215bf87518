#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "host/Runtime.h"
#include "interpreter/StatementDispatch.h"
#include "objects/MainWindow.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/QtUi.h"
#include "values/FunctionNames.h"
#include "values/FunctionRegistry.h"

namespace mvx {
namespace {

std::map<Function_Rule, std::set<std::string>> Bound_Names() {
  std::map<Function_Rule, std::set<std::string>> names;
  for (const Function_Rule rule : All_Function_Rules()) {
    names[rule];
    for (std::string& name : Function_Names(rule)) names[rule].insert(std::move(name));
  }
  return names;
}

// The terminal run-time loads the windowed half for a function name only
// when the core binds that name under no rule: a windowed family must
// therefore bind no name of the core's, under any rule.
TEST(FunctionFamilies, WindowedFamiliesBindNoNameOfTheCore) {
  Install_Statement_Interpreter();
  const auto core = Bound_Names();
  std::set<std::string> core_names;
  for (const auto& [rule, names] : core) core_names.insert(names.begin(), names.end());
  ASSERT_TRUE(core_names.contains("LEN"));

  Qt_Ui ui;
  Runtime rt(ui);
  Main_Window window(rt);
  ui.Set_Main_Window(&window);
  Install_Desktop(rt, window);
  int added = 0;
  for (const auto& [rule, names] : Bound_Names()) {
    for (const std::string& name : names) {
      if (core.at(rule).contains(name)) continue;
      ++added;
      EXPECT_FALSE(core_names.contains(name))
          << name << " is bound by the core and a windowed family";
    }
  }
  EXPECT_GT(added, 0);
}

// With every family bound, the one table of built-in functions and the
// bindings name the same functions, each in the tokeniser's class of its
// argument pattern ("F(N)" an F function, "W(T)" a W function).
TEST(FunctionFamilies, TheFunctionTableNamesEveryBoundFunction) {
  Install_Statement_Interpreter();
  Qt_Ui ui;
  Runtime rt(ui);
  Main_Window window(rt);
  ui.Set_Main_Window(&window);
  Install_Desktop(rt, window);
  std::map<std::string, char> table;
  for (const Builtin_Function& f : Builtin_Functions()) table[std::string(f.Name)] = f.Letter;
  std::set<std::string> bound;
  for (const auto& [rule, names] : Bound_Names()) {
    for (const std::string& name : names) {
      bound.insert(name);
      ASSERT_TRUE(table.contains(name)) << name << " is bound but not in the table";
      EXPECT_EQ(table.at(name), Function_Rule_Pattern(rule)[0]) << name;
    }
  }
  for (const auto& [name, letter] : table) EXPECT_TRUE(bound.contains(name)) << name;
}

}  // namespace
}  // namespace mvx
