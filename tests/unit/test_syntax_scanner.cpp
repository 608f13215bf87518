/*
 * Tests the editor's syntax scanner. It checks which words count as highlighted keywords, and how
 * Scan_Line cuts a line into tokens of seven kinds.
 */
#include <gtest/gtest.h>

#include "editor/SyntaxScanner.h"

using namespace mvx;

namespace {

// The kinds of a line's tokens, as letters: c comment, i identifier, k
// keyword, e end of line, s space, t string, o other.
std::string Kinds(std::string_view line) {
  std::string kinds;
  // Kind's integer value indexes the letter string, so the enum must keep the order the letters
  // list.
  for (const Syntax_Token& t : Scan_Line(line)) kinds += "cikesto"[static_cast<int>(t.Kind)];
  return kinds;
}

}  // namespace

// Keywords match in any case but only whole, so "PRINTX" is not one; suffixed forms such as
// "LEFT$" and words beginning with a digit are included.
TEST(SyntaxScanner, KeywordsMatchByLetterValue) {
  EXPECT_EQ(Highlighted_Word_Count(), 698);
  struct Case {
    const char* Token;
    bool Keyword;
  };
  const Case cases[] = {
      {"PRINT", true},        {"print", true},   {"Print", true},   {"PRINTX", false},
      {"LED1", true},         {"LED9", true},    {"LEFT%", true},   {"LEFT$", true},
      {"123", false},         {"3D_CUBE", true}, {"9D_CUBE", true}, {"NOT_A_WORD", false},
      {"WIDTH_CLIENT", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Is_Highlighted_Keyword(c.Token), c.Keyword) << c.Token;
}

// A comment ends at '}', after which scanning resumes; "\r\n" counts as a single space token, and
// every line, even an empty one, ends with an end token.
TEST(SyntaxScanner, LinesCutIntoTheSevenKinds) {
  struct Case {
    const char* Line;
    const char* Kinds;
  };
  const Case cases[] = {
      {"PRINT X", "ksie"},
      {"print \"a b\" + 1", "kstsosie"},
      {"\"unclosed text", "te"},
      {"' a \"comment\" to the end", "ce"},
      {"' ends here} PRINT", "cske"},
      {"A=1:REM x", "ioioksie"},
      {"\t  x", "sie"},
      {"a\r\nb", "isie"},
      {"", "e"},
  };
  for (const Case& c : cases) EXPECT_EQ(Kinds(c.Line), c.Kinds) << c.Line;
  const auto tokens = Scan_Line("' c} X");
  ASSERT_GE(tokens.size(), 3u);
  // The comment token starts at 0 and covers four characters, "' c}", brace included.
  EXPECT_EQ(tokens[0], (Syntax_Token{0, 4, Token_Kind::Comment}));
}
