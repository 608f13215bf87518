/*
 * Checks how source lines become statements: comments are removed only where a statement starts,
 * and lines are split at colons outside quotes, with a map from each statement to its source line.
 * One-line IFs with several statements become IF blocks, and very large input must prepare
 * quickly.
 */
#include <gtest/gtest.h>

#include "Test_Runtime.h"
#include "host/SourcePreparation.h"

using namespace mvx;

namespace {

struct Prepared {
  std::vector<std::string> Statements;
  std::vector<int> Lines;
};

// Each call uses a fresh runtime and copies out its statement list and line map.
Prepared Prepare(const std::vector<std::string>& source) {
  test::Test_Runtime t;
  t.Prepare(source);
  return {t.Rt.Host.Statement_List, t.Rt.Host.Line_Map};
}

}  // namespace

TEST(Preparation, CommentsAreRemovedOnlyWhereTheyStartAStatement) {
  struct Case {
    const char* Name;
    const char* Line;
    const char* After;
  };
  const Case cases[] = {
      {"REM alone", "REM", ""},
      {"REM with text", "  rem note", ""},
      {"apostrophe alone", "'", ""},
      {"apostrophe with text", "' note", ""},
      {"apostrophe not after a colon stays", "PRINT 1 ' note", "PRINT 1 ' note"},
      {"apostrophe after a colon", "PRINT 1 : ' note", "PRINT 1 "},
      {"REM after a colon", "A=1:REM x", "A=1"},
      {"REM inside quotes stays", "PRINT \"a : REM x\"", "PRINT \"a : REM x\""},
      {"REM glued to a word stays", "PRINT XREM 1", "PRINT XREM 1"},
      {"REM without a blank stays", "REMARK=1", "REMARK=1"},
  };
  // Both passes run on each line in this order. An apostrophe counts only at a statement start or
  // after a colon; from that colon on the text is dropped, and the blank before it stays.
  for (const Case& c : cases) {
    std::vector<std::string> lines = {c.Line};
    Remove_REM_Comments(lines);
    Remove_Quote_Comments(lines);
    EXPECT_EQ(lines[0], c.After) << c.Name;
  }
}

TEST(Preparation, StatementsAreSplitAtColonsOutsideQuotes) {
  // Label lines and a trailing colon keep their colon, so a colon splits only when a statement
  // follows it.
  const Prepared p = Prepare({"A=1 : B=2", "", "PRINT \"a:b\":C=3", "LABEL1:", "X:", "  ", "D=4:"});
  EXPECT_EQ(p.Statements, (std::vector<std::string>{"A=1", "B=2", "PRINT \"a:b\"", "C=3",
                                                    "LABEL1:", "X:", "D=4:"}));
  EXPECT_EQ(p.Lines, (std::vector<int>{1, 1, 3, 3, 4, 5, 7}));
}

TEST(Preparation, OneLineIfWithSeveralStatementsBecomesABlock) {
  const Prepared p = Prepare({"IF A=1 THEN PRINT 1 : PRINT 2", "IF B=2 THEN PRINT 3"});
  EXPECT_EQ(p.Statements, (std::vector<std::string>{"IF A=1", "PRINT 1", "PRINT 2", "END_IF",
                                                    "IF B=2 THEN PRINT 3"}));
  EXPECT_EQ(p.Lines, (std::vector<int>{1, 1, 1, 1, 2}));
}

TEST(Preparation, NestedOneLineIfsCloseBothBlocks) {
  const Prepared p = Prepare({"IF A THEN IF B THEN X:Y"});
  EXPECT_EQ(p.Statements, (std::vector<std::string>{"IF A", "IF B", "X", "Y", "END_IF", "END_IF"}));
}

TEST(Preparation, SplitAtColonReportsTheRest) {
  const Split_Result plain = Split_At_Colon("A=1:B=2");
  EXPECT_TRUE(plain.Rest_Pending);
  EXPECT_EQ(plain.Text, "A=1");
  EXPECT_EQ(plain.Rest, "B=2");
  EXPECT_FALSE(Split_At_Colon("NAME:").Rest_Pending);
  EXPECT_FALSE(Split_At_Colon("X=1 REM y:z").Rest_Pending);  // a REM before the colon
  const Split_Result then = Split_At_Colon("IF X THEN A:B");
  EXPECT_EQ(then.Text, "IF X ");
  // THEN becomes a colon and three blanks of the same length, which with the blank already there
  // gives four, and END_IF is appended to close the block.
  EXPECT_EQ(then.Rest, "    A:B:END_IF");  // THEN became ":" and three blanks
}

TEST(Preparation, HugeInputPreparesInLinearTime) {
  // One megabyte line of statements and 100,000 lines: both must prepare at once.
  std::string line;
  for (int i = 0; i < 200000; ++i) line += "A=1:";
  const Prepared one = Prepare({line});
  EXPECT_EQ(one.Statements.size(), 200000u);
  std::vector<std::string> many(100000, "IF A");
  many.insert(many.end(), 100000, "END_IF");
  test::Test_Runtime t;
  t.Run(many);
  EXPECT_EQ(t.Rt.Blocks.If_Count, 100000);
  // If_Table is indexed from 1. The first IF pairs with the last END_IF, statement 199999 counting
  // from zero, and the innermost IF pairs with the first END_IF at 100000.
  EXPECT_EQ(t.Rt.Blocks.If_Table[1].End_If_Index, 199999);
  EXPECT_EQ(t.Rt.Blocks.If_Table[100000].End_If_Index, 100000);
}
