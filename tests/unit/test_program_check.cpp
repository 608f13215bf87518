/*
 * Checks the static check of a program. Every error is reported in one pass with its line and
 * column. Errors carry the run-time catalogue text in the language the program chooses. Linter
 * warnings can be silenced by comments or options, and the name table records where each name is
 * defined and used. Lines and Found turn text in and problems out into plain strings for
 * comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/ProgramCheck.h"

using namespace mvx;

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    // When no newline is left, end - start wraps to a huge count and substr takes the rest, so a
    // trailing newline yields a final empty line.
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

// "LINE:COLUMN CODE" of each problem, in order.
std::vector<std::string> Found(const std::string& text, const Check_Options& options = {}) {
  std::vector<std::string> found;
  for (const Check_Problem& p : Check_Program(Lines(text), options).Problems) {
    found.push_back(std::to_string(p.Line) + ":" + std::to_string(p.Column) + " " + p.Code);
  }
  return found;
}

using Found_List = std::vector<std::string>;

}  // namespace

TEST(ProgramCheck, ReportsEveryErrorNotOnlyTheFirst) {
  const struct {
    const char* Program;
    Found_List Expected;
  } cases[] = {
      {"DIM A\nA = 1\nPRINT A\nEND", {}},
      // A FOR left open, a WHILE closed twice, a word no statement knows, a
      // jump to nowhere: four problems from one check.
      {"DIM K\nFOR K = 1 TO 2\nEND_WHILE\nFROB 1\nGOTO NOWHERE",
       {"2:1 S10", "3:1 S12", "4:1 E32", "5:1 E56"}},
      {"IF 1 = 1\nPRINT 1\nEND_IF\nEND_IF", {"4:1 S5"}},
      {"  PRINT 1 : FROB", {"1:13 E32"}},
      {"SUB S(A)\nEND_SUB\nSUB S(B)\nEND_SUB\nS(1)", {"3:1 E151"}},
      {"LABEL L, L\nL:\nGOTO L", {"1:1 E68"}},
      // A label LABEL could not declare is no label for the jumps either.
      {"LABEL M\nGOTO M", {"1:1 E70", "2:1 E56"}},
      {"LABEL M\nM:\nM:\nGOTO M", {"1:1 E149", "4:1 E56"}},
      {"DIM K\nFOR K 1 TO 2\nNEXT K", {"2:1 E25"}},
      {"PRINT", {}},
      {"2D_LINE 1,2", {"1:1 E24"}},
      {"IF 1 = 1 THEN GOTO THERE", {"1:1 E56"}},
  };
  Check_Options errors_only;
  errors_only.Warnings = false;
  // Warnings are off, so only errors count. Columns are one-based: in "  PRINT 1 : FROB" the F is
  // at column 13.
  for (const auto& c : cases) {
    EXPECT_EQ(Found(c.Program, errors_only), c.Expected) << c.Program;
  }
}

TEST(ProgramCheck, ErrorsCarryTheCatalogueTextStatementAndHint) {
  const Program_Check check = Check_Program(Lines("LABEL A\nA:\nGOTO B\nEND"));
  ASSERT_EQ(check.Error_Count(), 1);
  // Warnings are on here, so the error is picked out as the problem with a non-zero Number.
  const Check_Problem& p = *std::find_if(check.Problems.begin(), check.Problems.end(),
                                         [](const Check_Problem& q) { return q.Number != 0; });
  EXPECT_EQ(p.Number, 56);
  EXPECT_EQ(p.Message, "(56) Not a legal label");
  EXPECT_EQ(p.Statement, "GOTO B");
  EXPECT_EQ(p.Hint, "the label \"B\" has no line B:");
  // The language the program chooses first is the one of its run-time errors.
  const Program_Check french = Check_Program(Lines("ERROR_FRENCH\nFROB"));
  // rfind at position 0 tests that the message begins with the number in parentheses; comparing it
  // with the default-language message shows ERROR_FRENCH changed the text.
  EXPECT_EQ(french.Problems.at(0).Message.rfind("(32) ", 0), 0u);
  EXPECT_NE(french.Problems.at(0).Message, Check_Program(Lines("FROB")).Problems.at(0).Message);
}

TEST(ProgramCheck, WarnsAsALinterWouldAndCanBeSilenced) {
  const struct {
    const char* Program;
    Found_List Expected;
  } cases[] = {
      {"X = 1", {"1:1 undeclared-variable"}},
      {"PI = 3", {}},
      {"DIM X\nX = Y + LEN(\"Z\") + SIN(1)", {"2:5 undeclared-variable"}},
      {"LABEL L\nL:\nEND", {"2:1 unused-label"}},
      {"SUB S(A)\nPRINT A\nEND_SUB", {"1:5 unused-sub"}},
      {"LABEL L\nGOTO L\nPRINT 1\nL:", {"3:1 unreachable"}},
      {"END\nPRINT 2", {"2:1 unreachable"}},
      {"LABEL L\nGOSUB L\nEND\nL:\nPRINT 1\nEND", {"4:1 gosub-no-return"}},
      {"LABEL L\nGOSUB L\nEND\nL:\nIF 1 = 1\nRETURN\nEND_IF\nRETURN", {}},
      {"PRINT 1\nL:", {"2:1 label-line-not-declared"}},
      // Silenced by a comment on the line or the line before.
      {"' allow: undeclared-variable\nX = 1", {}},
      {"X = 1 : ' allow: undeclared-variable", {}},
      {"END\n' allow: unused-label, unreachable\nPRINT 1", {}},
  };
  for (const auto& c : cases) {
    // PI and built-in function names are not reported as undeclared, and the column points at the
    // name itself, column 5 for Y.
    EXPECT_EQ(Found(c.Program), c.Expected) << c.Program;
  }
  Check_Options options;
  // Allowed silences a warning code for the whole program, where the comment forms act on one
  // line.
  options.Allowed = {"undeclared-variable"};
  EXPECT_TRUE(Found("X = 1", options).empty());
}

TEST(ProgramCheck, KnowsTheProgramsNames) {
  const Program_Check check =
      Check_Program(Lines("DIM N\nLABEL L\nGOSUB L\nS(N)\nEND\nL:\n  N = N + 1\nRETURN\n"
                          "SUB S(A)\nPRINT A\nEND_SUB"));
  EXPECT_EQ(check.Error_Count(), 0);
  const auto named = [&](Name_Kind kind, const std::string& name) -> const Program_Name& {
    const auto at =
        std::find_if(check.Names.begin(), check.Names.end(),
                     [&](const Program_Name& n) { return n.Kind == kind && n.Name == name; });
    EXPECT_NE(at, check.Names.end()) << name;
    return *at;
  };
  const Program_Name& label = named(Name_Kind::Label, "L");
  ASSERT_EQ(label.Definitions.size(), 1u);
  EXPECT_EQ(label.Definitions[0].Line, 6);
  EXPECT_EQ(label.Uses.size(), 2u);  // LABEL L and GOSUB L
  const Program_Name& sub = named(Name_Kind::Sub, "S");
  EXPECT_EQ(sub.Definitions.at(0).Line, 9);
  // Column 5 is just after "SUB ".
  EXPECT_EQ(sub.Definitions.at(0).Column, 5);
  EXPECT_EQ(sub.Uses.at(0).Line, 4);
  const Program_Name& n = named(Name_Kind::Variable, "N");
  EXPECT_EQ(n.Definitions.at(0).Line, 1);
  EXPECT_EQ(n.Uses.size(), 3u);  // S(N), and N twice on line 7
  EXPECT_EQ(n.Uses.at(1).Column, 3);
  // Uses are in order; in "  N = N + 1" N stands at columns 3 and 7, so the assigned name counts
  // as a use too.
  EXPECT_EQ(n.Uses.at(2).Column, 7);
  int start = 0;
  // Columns are one-based: LEFT$ starts at 7, and column 12 is the parenthesis just after it,
  // which still gives LEFT$. Column 1 is a blank and gives no name.
  EXPECT_EQ(Name_At("  N = LEFT$(A$, 2)", 12, start), "LEFT$");
  EXPECT_EQ(start, 7);
  EXPECT_EQ(Name_At("  N = 1", 1, start), "");
}
