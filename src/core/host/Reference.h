// The language reference (docs/reference/*.md) read at run time: where its
// pages are, and the entry of a statement, function, system variable or
// error number, for `morvantex-cli --explain` and the editor's help.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mvx {

struct Reference_Entry {
  std::string Page;     // the page's file name, "control.md"
  std::string Heading;  // "FOR", "LEFT$()", "Error 56"
  std::string Text;     // the Markdown of the entry, heading included, as readers see it
};

// The folder of the pages: $MORVANTEX_REFERENCE, else share/morvantex/reference
// beside the executable's folder (an installed run-time), else the source
// tree the run-time was built from. Empty when none holds the pages.
std::filesystem::path Reference_Folder(const std::string& executable_path);

// Every entry named by the word: a keyword, a function (with or without "()"),
// a system variable, in any case; a number gives the error entries of that
// number. Entries come in page order.
std::vector<Reference_Entry> Find_Reference_Entries(const std::filesystem::path& folder,
                                                    const std::string& word);

// The headings of every entry of the reference, for indexes and completion.
std::vector<Reference_Entry> All_Reference_Entries(const std::filesystem::path& folder);

// Markdown as a reader sees it: the examples are programs alone, the lines
// their tests check (' expect:, ' error:, ' args: ...) taken out, and what
// they say the program prints shown after it.
std::string Reference_For_Reader(const std::string& markdown);

// An entry made readable on a terminal: links keep their text, code blocks are
// indented, the markers of emphasis and code are dropped.
std::string Reference_As_Text(const std::string& markdown);

}  // namespace mvx
