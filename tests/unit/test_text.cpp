/*
 * Tests text helpers: conversion between UTF-8 and Windows-1252, reading program text and
 * splitting it into lines, loading a missing file, and the string functions with the language's
 * 1-based positions.
 */
#include <gtest/gtest.h>

#include "host/ProgramText.h"
#include "values/Cp1252.h"
#include "values/Text.h"

using namespace mvx;

TEST(Cp1252, ConvertsBothWaysIncludingTheHighControlRange) {
  struct Case {
    const char* Utf8;
    const char* Cp1252;
  };
  const Case cases[] = {
      {"abc", "abc"},           {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},  // été
      {"\xE2\x82\xAC", "\x80"},                                      // euro sign
      {"\xC5\x93", "\x9C"},                                          // oe ligature
      {"\xE2\x80\x99", "\x92"},                                      // right single quote
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8_To_Cp1252(c.Utf8), c.Cp1252) << c.Utf8;
    EXPECT_EQ(Cp1252_To_Utf8(c.Cp1252), c.Utf8) << c.Utf8;
  }
  // A character with no Windows-1252 code becomes "?".
  EXPECT_EQ(Utf8_To_Cp1252("\xE4\xB8\xAD"), "?");  // no Windows-1252 code
}

// Text that is valid UTF-8 is converted, while anything else is kept as Windows-1252 bytes. A
// leading byte-order mark is removed, and embedded zero bytes are kept.
TEST(Cp1252, ProgramTextIsTakenAsUtf8OnlyWhenItIsUtf8) {
  EXPECT_EQ(Program_Text_To_Cp1252("PRINT \"\xC3\xA9\""), "PRINT \"\xE9\"");
  EXPECT_EQ(Program_Text_To_Cp1252("PRINT \"\xE9\""), "PRINT \"\xE9\"");  // already 1252
  EXPECT_EQ(Program_Text_To_Cp1252("\xEF\xBB\xBFPRINT"), "PRINT");        // BOM dropped
  EXPECT_EQ(Program_Text_To_Cp1252(std::string("A\0B", 3)), std::string("A\0B", 3));
}

// Each of "\r\n", "\n" and "\r" ends a line, a final line end adds no empty line, and empty text
// gives no lines.
TEST(ProgramText, SplitsAtEveryKindOfLineEnd) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(Split_Program_Lines("A\r\nB\nC\rD"), (Lines{"A", "B", "C", "D"}));
  EXPECT_EQ(Split_Program_Lines("A\n\nB\n"), (Lines{"A", "", "B"}));
  EXPECT_EQ(Split_Program_Lines(""), Lines{});
}

TEST(ProgramText, MissingFileThrowsWithItsName) {
  try {
    Load_Program_File("/nonexistent/x.bas");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/x.bas"), std::string::npos);
  }
}

// Positions are 1-based: Pos gives 0 when absent. Copy_Text(text, start, count) is clipped to the
// text, and a start past the end or a negative count gives "".
TEST(Text, HelpersFollowTheLanguagesPositions) {
  EXPECT_EQ(Trim("\t a b \r"), "a b");
  EXPECT_EQ(Upper_Case("abc\xE9z"), "ABC\xE9Z");  // ASCII letters only
  EXPECT_EQ(Pos("TO", "FOR I=1 TO 2"), 9u);
  EXPECT_EQ(Pos("X", "ABC"), 0u);
  EXPECT_EQ(Copy_Text("ABCDEF", 2, 3), "BCD");
  EXPECT_EQ(Copy_Text("ABC", 3, 10), "C");
  EXPECT_EQ(Copy_Text("ABC", 5, 1), "");
  EXPECT_EQ(Copy_Text("ABC", 1, -2), "");
}
