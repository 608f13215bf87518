#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "editor/SyntaxScanner.h"
#include "fast/Plans.h"
#include "interpreter/StatementDispatch.h"
#include "values/FunctionNames.h"
#include "values/FunctionRegistry.h"

using namespace mvx;

namespace {

// The class of each row of the one table of built-in functions.
std::map<std::string, char> Letters() {
  std::map<std::string, char> letters;
  for (const Builtin_Function& f : Builtin_Functions()) {
    EXPECT_TRUE(letters.emplace(std::string(f.Name), f.Letter).second) << "twice: " << f.Name;
    EXPECT_TRUE(f.Letter == 'F' || f.Letter == 'W') << f.Name;
  }
  return letters;
}

}  // namespace

// A name bound by a core family is known to the tokeniser in the class of
// its argument pattern ("F(N)" is an F function, "W(T)" a W function).
TEST(FunctionNames, EveryCoreBindingIsInTheTableInItsClass) {
  Install_Statement_Interpreter();
  const std::map<std::string, char> letters = Letters();
  int bound = 0;
  for (Function_Rule rule : All_Function_Rules()) {
    for (const std::string& name : Function_Names(rule)) {
      const auto found = letters.find(name);
      ASSERT_NE(found, letters.end()) << name << " is bound but not in the table";
      EXPECT_EQ(found->second, Function_Rule_Pattern(rule)[0]) << name;
      ++bound;
    }
  }
  EXPECT_GT(bound, 0);
}

// An identifier names the row of its function, a final $ written _Text, and
// a binding carries the name of the identifier it was made with.
TEST(FunctionNames, IdentifiersNameTheirRows) {
  static_assert(std::string_view(Function_Name(Function_Id::Left)) == "LEFT");
  static_assert(std::string_view(Function_Name(Function_Id::Left_Text)) == "LEFT$");
  static_assert(std::string_view(Function_Name(Function_Id::O3d_X_Scale)) == "O3D_X_SCALE");
  const std::span<const Builtin_Function> rows = Builtin_Functions();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(Function_Name(static_cast<Function_Id>(i)), rows[i].Name);
  }
  Install_Statement_Interpreter();
  for (Function_Rule rule : All_Function_Rules()) {
    for (const std::string& name : Function_Names(rule)) {
      const Function_Binding* binding = Find_Function(rule, name);
      ASSERT_NE(binding, nullptr) << name;
      EXPECT_EQ(Function_Name(binding->Id), name);
    }
  }
}

// The fast path calls again only functions of the table marked pure, all of
// them the core's own; the others are left to the evaluator.
TEST(FunctionNames, PureFunctionsAreBoundCoreFunctions) {
  Install_Statement_Interpreter();
  for (const Builtin_Function& f : Builtin_Functions()) {
    const Function_Binding* binding = nullptr;
    for (Function_Rule rule : All_Function_Rules()) {
      if (binding == nullptr) binding = Find_Function(rule, std::string(f.Name));
    }
    if (f.Pure) {
      ASSERT_NE(binding, nullptr) << f.Name << " is pure but not bound by the core";
      EXPECT_TRUE(Is_Pure_Function(*binding)) << f.Name;
    } else if (binding != nullptr) {
      EXPECT_FALSE(Is_Pure_Function(*binding)) << f.Name;
    }
  }
  // Queries that only read the run's state are called again by plans too;
  // what has effects (a random draw, a line read, a dialog) is not.
  for (const char* name : {"ABS", "MID$", "INSTR", "LEN", "FILE_EOF", "FILE_EXISTS"}) {
    EXPECT_TRUE(Is_Pure_Builtin(name)) << name;
  }
  for (const char* name : {"RND", "PEEK", "FILE_READLN$", "FILEBIN_READ", "MESSAGE_INPUT$"}) {
    EXPECT_FALSE(Is_Pure_Builtin(name)) << name;
  }
}

// The highlighter draws the table's functions, the statements and the system
// variables as keywords, but for the words the editor never learned.
TEST(FunctionNames, HighlighterWordsComeFromTheTables) {
  struct Case {
    const char* Word;
    bool Keyword;
  };
  const Case cases[] = {
      {"WRAP_VALUE", true},  {"HEX$", true},          {"O3D_X_SCALE", true},
      {"PRINT", true},       {"RMDIR", true},         {"EXIT_SUB", true},
      {"THEN", true},        {"OBJECT_PARENT", true}, {"CURVE_ANGLE", false},
      {"FILE_READ$", false}, {"MESSAGE_SEND", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Is_Highlighted_Keyword(c.Word), c.Keyword) << c.Word;
  int drawn = 0;
  for (const Builtin_Function& f : Builtin_Functions()) drawn += Is_Highlighted_Keyword(f.Name);
  // All but the six test functions and the nine the editor never learned.
  EXPECT_EQ(drawn, static_cast<int>(Builtin_Functions().size()) - 15);
}
