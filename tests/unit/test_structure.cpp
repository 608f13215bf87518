/*
 * Tests Prepare_Program's structure passes. It runs the passes on a program and checks the tables
 * they fill for IF, loops, SELECT/CASE and SUB headers, and the errors raised when blocks do not
 * match. The tables are 1-based and in the order the blocks open, while statement indexes in them
 * are 0-based.
 */
#include <gtest/gtest.h>

#include "Test_Runtime.h"
#include "host/StructurePasses.h"

using namespace mvx;

namespace {

// Prepares the program as a run does, the six passes included.
struct Passed : test::Test_Runtime {
  explicit Passed(const std::vector<std::string>& lines) {
    Rt.Host.Source_Lines = lines;
    Prepare_Program(Rt);
  }
};

}  // namespace

// The outer IF is entry 1 even though its END_IF comes last, and each IF records only its own
// ELSE.
TEST(StructurePasses, NestedIfsRecordTheirOwnElseAndEndIf) {
  Passed p({"IF A", "IF B", "ELSE", "END_IF", "ELSE", "END_IF"});
  ASSERT_FALSE(p.Rt.Host.Stopped_Flag) << p.Ui.Last_Error_Box;
  const auto& t = p.Rt.Blocks.If_Table;
  EXPECT_EQ(p.Rt.Blocks.If_Count, 2);
  EXPECT_EQ(t[1].If_Index, 0);
  EXPECT_EQ(t[1].Else_Index, 4);
  EXPECT_EQ(t[1].End_If_Index, 5);
  EXPECT_EQ(t[2].If_Index, 1);
  EXPECT_EQ(t[2].Else_Index, 2);
  EXPECT_EQ(t[2].End_If_Index, 3);
}

TEST(StructurePasses, OneLineIfIsNotABlockButItsThenIsChecked) {
  Passed p({"IF A THEN B=1", "IF ATHENS=1", "END_IF"});
  // "THEN" anywhere keeps a statement out of the IF count: one END_IF too many.
  EXPECT_EQ(p.Ui.Last_Error_Box, "(5) More END_IF than IF");
}

// CASE values are read as numbers: "$10" is hexadecimal, giving 16, and the nested SELECT keeps
// its single CASE in its own entry.
TEST(StructurePasses, LoopsAndSelectsAreMatched) {
  Passed p({"FOR I=1 TO 2", "WHILE A", "REPEAT", "UNTIL B", "END_WHILE", "NEXT I", "SELECT X",
            "CASE 1", "SELECT Y", "CASE 1", "END_SELECT", "CASE -2", "CASE $10", "END_SELECT"});
  ASSERT_FALSE(p.Rt.Host.Stopped_Flag) << p.Ui.Last_Error_Box;
  const Block_Tables& b = p.Rt.Blocks;
  EXPECT_EQ(b.For_Table[1].For_Index, 0);
  EXPECT_EQ(b.For_Table[1].Next_Index, 5);
  EXPECT_EQ(b.While_Table[1].End_While_Index, 4);
  EXPECT_EQ(b.Repeat_Table[1].Until_Index, 3);
  ASSERT_EQ(b.Select_Count, 2);
  EXPECT_EQ(b.Select_Table[1].End_Select_Index, 13);
  EXPECT_EQ(b.Select_Table[1].Case_Count, 3);
  EXPECT_EQ(b.Select_Table[1].Case_Value[2], -2);
  EXPECT_EQ(b.Select_Table[1].Case_Value[3], 16);
  EXPECT_EQ(b.Select_Table[2].Case_Count, 1);
  EXPECT_EQ(b.Select_Table[2].Case_Index[1], 9);
}

// One hundred CASE lines must all be stored, so the case arrays have to hold more entries.
TEST(StructurePasses, ManyCasesGrowTheCaseTables) {
  std::vector<std::string> lines = {"SELECT X"};
  for (int i = 1; i <= 100; ++i) lines.push_back("CASE " + std::to_string(i));
  lines.push_back("END_SELECT");
  Passed p(lines);
  ASSERT_FALSE(p.Rt.Host.Stopped_Flag);
  EXPECT_EQ(p.Rt.Blocks.Select_Table[1].Case_Count, 100);
  EXPECT_EQ(p.Rt.Blocks.Select_Table[1].Case_Value[100], 100);
}

// SUB names are upper-cased, and each parameter becomes a variable named "SUB!parameter", whose
// kind follows its suffix: % integer, $ string, none real. Empty parentheses give zero parameters.
TEST(StructurePasses, SubHeadersDeclareTheirParameters) {
  Passed p({"END", "SUB Add(A%, B$, C)", "END_SUB", "SUB NONE()", "END_SUB"});
  ASSERT_FALSE(p.Rt.Host.Stopped_Flag) << p.Ui.Last_Error_Box;
  const Sub_Entry& add = p.Rt.Blocks.Sub_Table[1];
  EXPECT_EQ(add.Name, "ADD");
  EXPECT_EQ(add.Sub_Index, 1);
  EXPECT_EQ(add.End_Sub_Index, 2);
  ASSERT_EQ(add.Parameter_Count, 3);
  EXPECT_EQ(add.Parameter_Names[1], "ADD!A%");
  EXPECT_EQ(add.Parameter_Kinds[1], kIntegerScalar);
  EXPECT_EQ(add.Parameter_Kinds[2], kStringScalar);
  EXPECT_EQ(add.Parameter_Kinds[3], kRealScalar);
  EXPECT_NE(Find_Variable(p.Rt, "ADD!B$"), 0);
  EXPECT_EQ(p.Rt.Blocks.Sub_Table[2].Parameter_Count, 0);
}

// Header errors name their line; the count mismatch is found after all lines are read, so it has
// none.
TEST(StructurePasses, SubHeaderErrorsCarryTheirLine) {
  struct Case {
    std::vector<std::string> Lines;
    const char* Error;
  };
  const Case cases[] = {
      {{"SUB 1F(A)", "END_SUB"}, "(150) Not correct SUB name. Line : 1"},
      {{"SUB F(A", "END_SUB"}, "(48) Not correct expression. Line : 1"},
      {{"SUB F(A, A)", "END_SUB"}, "(35) Name already defined. Line : 1"},
      {{"SUB F(A())", "END_SUB"}, "(155) Not correct SUB parameter. Line : 1"},
      {{"SUB F(A,B C)", "END_SUB"}, "(27) Illegal variable name. Line : 1"},
      {{"END_SUB", "SUB F(A)"}, "(26) More SUB than END_SUB"},
  };
  for (const Case& c : cases) {
    Passed p(c.Lines);
    EXPECT_EQ(p.Ui.Last_Error_Box, c.Error);
  }
}
