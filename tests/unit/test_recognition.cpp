/*
 * Tests how statements are recognised. It checks the keyword table's codes and aliases, and how
 * parameter text is cut at commas at parenthesis depth zero. It also checks which handler a
 * statement reaches, or which error it raises, when no handler is bound. Spy handlers are bound
 * through Bind_Statement_Family, which changes global state that later tests share, so the spy
 * test binds them back afterwards.
 */
#include <gtest/gtest.h>

#include <set>

#include "Test_Runtime.h"
#include "interpreter/KeywordTable.h"
#include "interpreter/ParameterSplit.h"

using namespace mvx;

// Each keyword's code divided by 1000 must equal the keyword's length: "PRINT" has 5 letters, so
// its code lies in 5000..5999. The two aliases are skipped because they reuse the codes of
// DIR_REMOVE and END_SUB.
TEST(KeywordTable, EveryKeywordHasAUniqueCodeExceptTheAliases) {
  const auto& keywords = Keywords();
  EXPECT_EQ(keywords.size(), 501u);
  std::set<int> codes;
  for (const Keyword_Info& k : keywords) {
    EXPECT_EQ(k.Keyword.find(' '), std::string::npos);
    EXPECT_LE(k.Keyword.size(), 26u) << k.Keyword;
    if (k.Keyword == "RMDIR" || k.Keyword == "EXIT_SUB") continue;
    EXPECT_EQ(k.Command_Code / 1000, static_cast<int>(k.Keyword.size())) << k.Keyword;
    // set::insert returns false in .second when the code is already present, which flags a
    // duplicate.
    EXPECT_TRUE(codes.insert(k.Command_Code).second) << k.Keyword;
  }
  const auto code = [&](const char* name, bool with) {
    // The two lookups differ: PRINT has one entry for its with-parameters form and another for its
    // exact form, each with its own code.
    const int id = with ? Find_Keyword_With_Parameters(name) : Find_Keyword_Exact(name);
    return keywords[static_cast<std::size_t>(id)].Command_Code;
  };
  EXPECT_EQ(code("IF", true), kBlockIfCode);
  EXPECT_EQ(code("RMDIR", true), code("DIR_REMOVE", true));
  EXPECT_EQ(code("EXIT_SUB", false), code("END_SUB", false));
  EXPECT_NE(code("PRINT", true), code("PRINT", false));
  EXPECT_NE(code("END", false), kCommentCode);
}

// Separe_Expression fills p[1..Count] and ignores quotes. With Count 6, "1,2,3,4,5,6,7" makes five
// cuts and leaves "6,7" as the sixth parameter. It returns false when there are too few depth-zero
// commas, as in "(1,2)", whose comma is at depth 1.
TEST(ParameterSplit, DepthZeroCommasCutAndTheLastTakesTheRest) {
  struct Case {
    const char* Text;
    int Count;
    bool Ok;
    std::vector<std::string> Parameters;
  };
  const Case cases[] = {
      {"1,\"a,b\"", 2, true, {"1", "\"a,b\""}},         // quotes are not taken into account...
      {"\"a,b\",1,2", 3, true, {"\"a", "b\"", "1,2"}},  // ...so a quoted comma splits
      {"MAX(1,2),3", 2, true, {"MAX(1,2)", "3"}},
      {" 1 , 2 ", 2, true, {" 1 ", " 2 "}},
      {"1,2,3,4,5,6,7", 6, true, {"1", "2", "3", "4", "5", "6,7"}},
      {"1", 2, false, {}},
      {"(1,2)", 2, false, {}},
      {"),1", 2, false, {}},  // depth -1 is not depth 0
  };
  for (const Case& c : cases) {
    // The slots are numbered from 1, so p[0] is never checked.
    std::array<std::string, 7> p{};
    ASSERT_EQ(Separe_Expression(c.Text, c.Count, p), c.Ok) << c.Text;
    for (std::size_t k = 0; k < c.Parameters.size(); ++k)
      EXPECT_EQ(p[k + 1], c.Parameters[k]) << c.Text;
  }
  // Unlike the split, this skips the quoted comma at position 3 and returns the 1-based position
  // 6; it gives 0 when no comma lies at depth zero.
  EXPECT_EQ(Position_Virgule_Entre_Parametres("\"a,b\",F(1,2),3"), 6u);
  EXPECT_EQ(Position_Virgule_Entre_Parametres("F(1,2)"), 0u);
  // Takes everything from the 1-based position 3 to the end.
  EXPECT_EQ(Extract_Right_From("ABCDEF", 3), "CDEF");
}

namespace {

// Records what recognition handed to the handler.
std::array<std::string, 7> g_seen;
std::string g_seen_for;
// Copies what recognition left in Host, so the test can read it after Execute returns.
void Record(Runtime& rt) {
  g_seen = rt.Host.Parameter;
  g_seen_for = rt.Host.For_Variable;
}

}  // namespace

// The keyword matches in any case, and identifiers come back upper-cased while strings keep their
// case. CAPTION keeps the space before its second parameter, while PRINT's whole rest is trimmed.
// FOR yields variable, start, end and step, with "1" when no STEP is given.
TEST(Recognition, GroupsFillTheirParameters) {
  test::Test_Runtime t;
  static constexpr Statement_Binding kSpy[] = {
      {"CAPTION", Record},     {"PRINT", Record, Keyword_Form::With_Parameters},
      {"NEXT", Record},        {"FOR", Record},
      {"SELECT_TEXT", Record},
  };
  Bind_Statement_Family({"spy", kSpy});
  struct Case {
    const char* Statement;
    std::vector<std::string> Parameters;
  };
  const Case cases[] = {
      {"caption 1, \"Hello, World\"", {"1", " \"Hello, World\""}},
      {"Print   \"Mixed Case\"  ", {"\"Mixed Case\""}},
      {"next i", {"I"}},
      {"FOR I = 1 TO N STEP -2", {"I", "1", "N", "-2"}},
      {"for x=a to b", {"X", "A", "B", "1"}},
      {"SELECT_TEXT \"a,b\",2,3", {"\"a", "b\"", "2,3"}},
  };
  for (const Case& c : cases) {
    g_seen = {};
    t.Execute(c.Statement);
    ASSERT_TRUE(t.Rt.Host.Recognised) << c.Statement;
    for (std::size_t k = 0; k < c.Parameters.size(); ++k) {
      EXPECT_EQ(g_seen[k + 1], c.Parameters[k]) << c.Statement << " parameter " << k + 1;
    }
  }
  // The last FOR statement, "for x=a to b", leaves its loop variable upper-cased.
  EXPECT_EQ(g_seen_for, "X");
  // Bound for this test only: put the real state back for the others.
  static constexpr Statement_Binding kNone[] = {
      {"CAPTION", nullptr},     {"PRINT", nullptr, Keyword_Form::With_Parameters},
      {"NEXT", nullptr},        {"FOR", nullptr},
      {"SELECT_TEXT", nullptr},
  };
  Bind_Statement_Family({"none", kNone});
}

// Each case gets a fresh runtime holding a one-line program. REM, the quote comment and DATA are
// accepted without error. "FORMAT = 1" is taken as an assignment to an undeclared variable, not as
// FOR. "CAPTION 1" gives too few parameters for CAPTION.
TEST(Recognition, StatementsWithoutKeywordGoThroughTheFallbacks) {
  struct Case {
    const char* Statement;
    const char* Error;  // "" when the statement is accepted
  };
  const Case cases[] = {
      {"REM x", ""},
      {"' x", ""},
      {"DATA 1,2", ""},
      {"GOTO", "(32) Illegal instruction"},
      {"END X", "(32) Illegal instruction"},
      {"FORMAT = 1", "(28) Not defined variable (DIM)"},
      {"1X = 2", "(32) Illegal instruction"},
      {"UNKNOWN:", "(32) Illegal instruction"},
      {"F(1)", "(32) Illegal instruction"},
      {"CAPTION 1", "(24) Not correct expression : error in parameter number"},
  };
  for (const Case& c : cases) {
    test::Test_Runtime t;
    t.Prepare({"A"});
    t.Execute(c.Statement);
    // Cutting before ". Line" ignores the line suffix; when the text has no suffix, npos keeps the
    // whole string, and an empty box stays empty.
    EXPECT_EQ(t.Ui.Last_Error_Box.substr(0, t.Ui.Last_Error_Box.find(". Line")), c.Error)
        << c.Statement;
  }
}

// BUTTON is a known keyword with no bound family, so it is reported as an external error with its
// line, not in the error box.
TEST(Recognition, AKeywordWhoseFamilyIsMissingSaysSo) {
  test::Test_Runtime t;
  t.Prepare({"BUTTON 1"});
  t.Execute("BUTTON 1");
  EXPECT_EQ(t.Ui.Last_External_Error, "Erreur Externe \r\nLigne = 1\r\nNot available yet: BUTTON");
  EXPECT_TRUE(t.Ui.Last_Error_Box.empty());
}

// There are no assertions: passing means Execute returned for every input, including a line of
// 1<<20 = 1048576 characters.
TEST(Recognition, GarbageNeverCrashes) {
  // The five-character string is built with an explicit length so that its embedded zero byte is
  // kept.
  const std::vector<std::string> inputs = {std::string(1 << 20, 'A'),
                                           std::string("\0\x01\xFF=(", 5),
                                           "\"unclosed",
                                           ")))(((",
                                           "=",
                                           "FOR =",
                                           "FOR  TO ",
                                           "IF ",
                                           "  ",
                                           ":",
                                           "FOR X=1 STEP 2 TO 3",
                                           "SUB",
                                           "A(",
                                           "A)"};
  for (const std::string& input : inputs) {
    test::Test_Runtime t;
    t.Prepare({"X"});
    t.Execute(input);
  }
}
