/*
 * Finds and reads the Markdown reference pages. Reference_Folder accepts a folder only when it
 * holds README.md, trying the environment variable, then the install layout, then the build-time
 * source path. All_Reference_Entries walks the pages in sorted order, and Entries_Of cuts each
 * page into its "### " entries. Each entry passes through Reference_For_Reader, which strips test
 * directives from basic examples and appends what they print. Find_Reference_Entries filters the
 * entries by heading, and Reference_As_Text turns one into plain terminal text.
 */
#include "host/Reference.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace mvx {

namespace {

namespace fs = std::filesystem;

bool Holds_Pages(const fs::path& folder) {
  std::error_code error;
  // The error_code form makes a failing filesystem test return false instead of throwing.
  return !folder.empty() && fs::is_regular_file(folder / "README.md", error);
}

std::string Read_File(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  // "  FOR \r" gives "FOR"; text of whitespace alone gives an empty string.
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool Is_Number(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The pages in a fixed order, the index page left out.
std::vector<fs::path> Pages(const fs::path& folder) {
  std::vector<fs::path> pages;
  std::error_code error;
  // With the error_code form an unreadable folder simply yields no pages.
  for (const auto& item : fs::directory_iterator(folder, error)) {
    const fs::path& path = item.path();
    if (path.extension() == ".md" && path.filename() != "README.md") pages.push_back(path);
  }
  // Sorting by path fixes the page order, and with it the order of entries in every search,
  // whatever order the directory lists them in.
  std::sort(pages.begin(), pages.end());
  return pages;
}

// A line of an example that speaks to the example tests, not to a reader:
// "' expect: ...", "' error: ...", "' args: ..." and the like.
bool Is_Test_Line(const std::string& line) {
  static constexpr const char* kDirectives[] = {"expect", "error", "exit",  "answers", "args",
                                                "stdin",  "file",  "write", "events"};
  // The directive must follow "' " directly and end in a colon: "' expect: 3" counts, "'expect: 3"
  // does not.
  if (!line.starts_with("' ")) return false;
  for (const char* directive : kDirectives) {
    if (line.substr(2).starts_with(std::string(directive) + ":")) return true;
  }
  return false;
}

// The "### " entries of a page; an entry ends at the next heading of any level.
std::vector<Reference_Entry> Entries_Of(const fs::path& page) {
  std::vector<Reference_Entry> entries;
  std::istringstream lines(Read_File(page));
  std::string line;
  bool in_code = false;
  Reference_Entry* current = nullptr;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Fences are toggled first, so "#" lines inside a code block are never taken as headings.
    if (line.starts_with("```")) in_code = !in_code;
    const bool heading = !in_code && line.starts_with("#");
    // A heading of any level outside code ends the current entry, so a following "## " section is
    // not appended to it.
    if (heading) current = nullptr;
    if (heading && line.starts_with("### ")) {
      entries.push_back({page.filename().string(), Trim(line.substr(4)), {}});
      // current is taken again after each push_back, since growing the vector may move the earlier
      // entries.
      current = &entries.back();
    }
    if (current != nullptr) current->Text += line + "\n";
  }
  for (Reference_Entry& entry : entries) entry.Text = Reference_For_Reader(Trim(entry.Text) + "\n");
  return entries;
}

}  // namespace

fs::path Reference_Folder(const std::string& executable_path) {
  // A set, non-empty variable wins outright: if its folder lacks the pages, the result is empty
  // and no other place is tried.
  if (const char* named = std::getenv("MORVANTEX_REFERENCE"); named != nullptr && *named != 0) {
    return Holds_Pages(named) ? fs::path(named) : fs::path();
  }
  if (!executable_path.empty()) {
    // For an executable at /usr/local/bin/morvantex-cli this is
    // /usr/local/share/morvantex/reference.
    const fs::path installed =
        fs::path(executable_path).parent_path().parent_path() / "share/morvantex/reference";
    if (Holds_Pages(installed)) return installed;
  }
#ifdef MORVANTEX_REFERENCE_SOURCE
  if (Holds_Pages(MORVANTEX_REFERENCE_SOURCE)) return MORVANTEX_REFERENCE_SOURCE;
#endif
  return {};
}

std::vector<Reference_Entry> All_Reference_Entries(const fs::path& folder) {
  std::vector<Reference_Entry> all;
  for (const fs::path& page : Pages(folder)) {
    for (Reference_Entry& entry : Entries_Of(page)) all.push_back(std::move(entry));
  }
  return all;
}

std::vector<Reference_Entry> Find_Reference_Entries(const fs::path& folder,
                                                    const std::string& word) {
  std::string wanted = Upper(Trim(word));
  // Upper-casing and dropping "()" let "left$()" and "LEFT$" look for the same heading.
  if (wanted.ends_with("()")) wanted.resize(wanted.size() - 2);
  std::vector<Reference_Entry> found;
  // A blank word, or "()" alone, finds nothing.
  if (wanted.empty()) return found;
  for (Reference_Entry& entry : All_Reference_Entries(folder)) {
    const std::string heading = Upper(entry.Heading);
    // "56" matches "Error 56" and "Structure Error 56"; "left$" matches "LEFT$" or "LEFT$()".
    const bool match = Is_Number(wanted)
                           ? heading == "ERROR " + wanted || heading == "STRUCTURE ERROR " + wanted
                           : heading == wanted || heading == wanted + "()";
    if (match) found.push_back(std::move(entry));
  }
  return found;
}

std::string Reference_For_Reader(const std::string& markdown) {
  std::istringstream lines(markdown);
  std::string out;
  std::string line;
  bool in_example = false;
  std::string printed;  // what the example's tests say it prints
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only a "```basic" fence opens an example; other fences and their contents are copied
    // unchanged.
    if (!in_example && line == "```basic") {
      in_example = true;
      printed.clear();
    } else if (in_example && line.starts_with("```")) {
      in_example = false;
      out += line + "\n";
      if (!printed.empty()) out += "\nIt prints:\n\n```\n" + printed + "```\n";
      continue;
    } else if (in_example && Is_Test_Line(line)) {
      // Of the test lines, only expect and error lines are shown, each without its directive and
      // one following space: "' expect: 42" adds "42".
      for (const char* shown : {"' expect:", "' error:"}) {
        if (line.starts_with(shown)) {
          std::string text = line.substr(std::string(shown).size());
          if (text.starts_with(" ")) text.erase(0, 1);
          printed += text + "\n";
        }
      }
      // Test lines never reach the output.
      continue;
    }
    out += line + "\n";
  }
  return out;
}

std::string Reference_As_Text(const std::string& markdown) {
  std::istringstream lines(markdown);
  std::ostringstream out;
  std::string line;
  bool in_code = false;
  while (std::getline(lines, line)) {
    // Fence lines are dropped, and the lines between them are indented by four spaces.
    if (line.starts_with("```")) {
      in_code = !in_code;
      continue;
    }
    if (in_code) {
      out << "    " << line << "\n";
      continue;
    }
    // Only "### " headings lose their marker; other heading levels keep theirs.
    if (line.starts_with("### ")) line = line.substr(4);
    std::string plain;
    for (std::size_t k = 0; k < line.size(); ++k) {
      const char c = line[k];
      // [text](target) keeps its text.
      if (c == '[') {
        // "[FOR](control.md#for)" becomes "FOR"; without a later "](" and ")" the "[" is kept as
        // written.
        const std::size_t close = line.find("](", k);
        const std::size_t end = close == std::string::npos ? close : line.find(')', close);
        if (end != std::string::npos) {
          plain += line.substr(k + 1, close - k - 1);
          k = end;
          continue;
        }
      }
      // Backticks are dropped, and "*" is dropped only as the pair "**", so a single "*" stays.
      if (c == '`' || (c == '*' && k + 1 < line.size() && line[k + 1] == '*')) {
        if (c == '*') ++k;
        continue;
      }
      plain += c;
    }
    out << plain << "\n";
  }
  return out.str();
}

}  // namespace mvx
