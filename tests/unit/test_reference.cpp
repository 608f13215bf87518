// The reference pages read at run time: finding entries by word and number,
// where an entry ends, the folder's choice, the terminal rendering.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/Reference.h"

namespace mvx {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder, named from the run's random seed and the test's name, so repeated
// or parallel runs do not share pages. TearDown removes the folder.
class Reference_Pages : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() /
        ("mvx-reference-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    // The index page carries a ### heading that must not be found as an entry.
    Write("README.md", "# Index\n\n### NOT_AN_ENTRY\n");
    // The FOR entry holds a fenced block with a '#' line, to show that headings inside code do not
    // end an entry. The trailing "## Section" ends the LEFT entry.
    Write("control.md",
          "# Control\n\nintro\n\n### FOR\n\n```\nFOR variable = start TO end\n```\n\n"
          "Runs at least once; see [error 42](errors.md#error-42).\n\n```basic\n"
          "# not a heading inside code\nPRINT 1\n```\n\n### LEFT\n\n```\nLEFT n, x\n```\n\n"
          "## Section\n\ntext after the last entry\n");
    Write("functions.md",
          "# Functions\n\n### LEFT()\n\n```\nLEFT(n)\n```\n\n### MID$()\n\nCuts.\n");
    // Two headings ending in 25 and one ending in 256 test whole-number matching.
    Write("errors.md",
          "# Errors\n\n### Structure error 25\n\n- English: \"More END_SUB than SUB\"\n\n"
          "### Error 25\n\n- English: \"\\\"=\\\" is missing\"\n\n### Error 256\n\nbig\n");
  }
  void TearDown() override { fs::remove_all(folder_); }

  void Write(const std::string& name, const std::string& text) {
    // Binary mode writes "\n" unchanged on every platform.
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }

  fs::path folder_;
};

// Words match without regard to case or surrounding spaces, and a "()" suffix is ignored on either
// side. "$" stays part of the word, so "MID" misses "MID$()". A number matches only whole, so "2"
// finds neither 25 nor 256, and an empty word finds nothing.
TEST_F(Reference_Pages, WordsFindTheirEntries) {
  // (word, headings found in order)
  const struct {
    const char* Word;
    std::vector<std::string> Headings;
  } cases[] = {
      {"FOR", {"FOR"}},
      {"for", {"FOR"}},
      {" For ", {"FOR"}},
      {"LEFT", {"LEFT", "LEFT()"}},  // statement and function, in page order
      {"LEFT()", {"LEFT", "LEFT()"}},
      {"mid$", {"MID$()"}},
      {"MID", {}},
      {"25", {"Structure error 25", "Error 25"}},
      {"2", {}},
      {"NOT_AN_ENTRY", {}},  // the index page holds no entries
      {"", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> headings;
    for (const auto& entry : Find_Reference_Entries(folder_, c.Word)) {
      headings.push_back(entry.Heading);
    }
    EXPECT_EQ(headings, c.Headings) << c.Word;
  }
}

// Seven entries in all: FOR, LEFT, LEFT(), MID$(), the two 25s and 256. README.md contributes
// none.
TEST_F(Reference_Pages, AnEntryEndsAtTheNextHeadingOutsideCode) {
  const auto found = Find_Reference_Entries(folder_, "FOR");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Page, "control.md");
  EXPECT_NE(found[0].Text.find("# not a heading inside code"), std::string::npos);
  EXPECT_EQ(found[0].Text.find("### LEFT"), std::string::npos);
  const auto left = Find_Reference_Entries(folder_, "LEFT");
  ASSERT_FALSE(left.empty());
  EXPECT_EQ(left[0].Text.find("text after the last entry"), std::string::npos);
  EXPECT_EQ(All_Reference_Entries(folder_).size(), 7u);
}

// The heading loses its "###" and code lines are indented by four spaces. Links keep only their
// text, while backticks and "**" are dropped. An unclosed "[f" stays as it is.
TEST_F(Reference_Pages, TextForATerminal) {
  const auto found = Find_Reference_Entries(folder_, "FOR");
  ASSERT_EQ(found.size(), 1u);
  const std::string text = Reference_As_Text(found[0].Text);
  EXPECT_EQ(text.rfind("FOR\n", 0), 0u);
  EXPECT_NE(text.find("    FOR variable = start TO end\n"), std::string::npos);
  EXPECT_NE(text.find("see error 42.\n"), std::string::npos);
  EXPECT_EQ(text.find("```"), std::string::npos);
  EXPECT_EQ(Reference_As_Text("a `b` **c** [d](e.md) [f\n"), "a b c d [f\n");
}

// In a basic block, "' expect:" and "' error:" lines become an "It prints:" block, and the "'
// args:", "' stdin:" and "' exit:" lines are removed. Plain comments, syntax blocks and text are
// left alone.
TEST(Reference_Reader, ExamplesShowTheProgramAndWhatItPrints) {
  // (markdown, as a reader sees it)
  const struct {
    const char* Markdown;
    const char* Shown;
  } cases[] = {
      {"```basic\nPRINT 1\nPRINT 2\n' expect: 1\n' expect: 2\n```\ntext\n",
       "```basic\nPRINT 1\nPRINT 2\n```\n\nIt prints:\n\n```\n1\n2\n```\ntext\n"},
      {"```basic\nPRINT PARAM_VALUE$(1)\nPRNT\n' args: one\n' stdin: x\n' exit: 1\n"
       "' expect: one\n' error: line 2: (32) Illegal instruction\n```\n",
       "```basic\nPRINT PARAM_VALUE$(1)\nPRNT\n```\n\nIt prints:\n\n```\none\n"
       "line 2: (32) Illegal instruction\n```\n"},
      // Comments of the program stay; a syntax block and text are not examples.
      {"```basic\n' a comment\nEND\n```\n", "```basic\n' a comment\nEND\n```\n"},
      {"```\n' expect: in a syntax block\n```\n' expect: in the text\n",
       "```\n' expect: in a syntax block\n```\n' expect: in the text\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Reference_For_Reader(c.Markdown), c.Shown) << c.Markdown;
}

// Found entries are already in the reader's form, so the raw "' expect:" line is gone.
TEST_F(Reference_Pages, EntriesAreAsReadersSeeThem) {
  Write("values.md", "# Values\n\n### DIM\n\n```basic\nPRINT 7\n' expect: 7\n```\n");
  const auto found = Find_Reference_Entries(folder_, "DIM");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Text.find("' expect:"), std::string::npos) << found[0].Text;
  EXPECT_NE(found[0].Text.find("It prints:\n\n```\n7\n```"), std::string::npos) << found[0].Text;
}

// A set variable takes precedence: if it names a missing folder the result is empty, with no
// fallback to the program's location.
TEST_F(Reference_Pages, TheFolderNamedByTheEnvironmentFirst) {
  ::setenv("MORVANTEX_REFERENCE", folder_.c_str(), 1);
  EXPECT_EQ(Reference_Folder("/nowhere/bin/morvantex-cli"), folder_);
  ::setenv("MORVANTEX_REFERENCE", (folder_ / "missing").c_str(), 1);
  EXPECT_EQ(Reference_Folder("/nowhere/bin/morvantex-cli"), fs::path());
  ::unsetenv("MORVANTEX_REFERENCE");
  // An installed layout: bin/ beside share/morvantex/reference.
  const fs::path prefix = folder_ / "prefix";
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share/morvantex/reference");
  fs::copy_file(folder_ / "README.md", prefix / "share/morvantex/reference/README.md");
  // Without the variable, "prefix/bin/program" leads to "prefix/share/morvantex/reference".
  EXPECT_EQ(Reference_Folder((prefix / "bin/morvantex-cli").string()),
            prefix / "share/morvantex/reference");
}

}  // namespace
}  // namespace mvx
