/*
 * Tests source formatting. Block_Indent gives the indent a line should take from the lines above
 * it, and Format_Text upper-cases keywords and re-indents a whole text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/SourceFormat.h"

using namespace mvx;

TEST(SourceFormat, IndentsBlocksFromTheLinesAbove) {
  const struct {
    std::vector<std::string> Lines;
    int Line, Indent;
  } cases[] = {
      {{"FOR K = 1 TO 3", "PRINT K"}, 1, 2},
      {{"FOR K = 1 TO 3", "  PRINT K", "NEXT K"}, 2, 0},
      {{"IF A = 1", "  PRINT 1", "ELSE", "PRINT 2"}, 3, 2},
      {{"IF A = 1 THEN PRINT 1", "PRINT 2"}, 1, 0},
      {{"SELECT N", "  CASE 1", "    PRINT 1", "  CASE 2"}, 3, 2},
      {{"SELECT N", "  CASE 1", "    PRINT 1", "END_SELECT"}, 3, 0},
      {{"FOR K = 1 TO 3 : PRINT K : NEXT K", "PRINT 1"}, 1, 0},
      {{"  PRINT 1", "", "' note", "PRINT 2"}, 3, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Block_Indent(c.Lines, c.Line), c.Indent) << c.Lines.front();
  }
}

// Line ends are kept as they were, whitespace-only lines become empty, and formatting an already
// formatted text must leave it unchanged.
TEST(SourceFormat, FormatsOnceAndForAll) {
  const struct {
    const char* Before;
    const char* After;
  } cases[] = {
      {"for k = 1 to 3\nprint k\nnext k\n", "FOR k = 1 TO 3\n  PRINT k\nNEXT k\n"},
      // Strings and comments keep their case; keywords in them stay as they are.
      {"if a$ = \"for x\" then print \"next\" : ' print me\n",
       "IF a$ = \"for x\" THEN PRINT \"next\" : ' print me\n"},
      {"sub s(a)\n      rem keep print\n  select a\ncase 1\nprint left$(\"ab\", 1)\nend_select\n"
       "end_sub",
       "SUB s(a)\n  rem keep print\n  SELECT a\n    CASE 1\n      PRINT LEFT$(\"ab\", 1)\n"
       "  END_SELECT\nEND_SUB"},
      {"while x < 3\r\n\t\r\nx = x + 1\r\nend_while\r\n",
       "WHILE x < 3\r\n\r\n  x = x + 1\r\nEND_WHILE\r\n"},
      {"repeat\nuntil 1 = 1", "REPEAT\nUNTIL 1 = 1"},
  };
  for (const auto& c : cases) {
    const std::string once = Format_Text(c.Before);
    EXPECT_EQ(once, c.After) << c.Before;
    EXPECT_EQ(Format_Text(once), once) << c.Before;
  }
}
