/*
 * Re-indents program text and puts its language words in upper case, the way the editor lays it
 * out. Format_Text splits the bytes into lines, noting CR LF and a final line end. Format_Lines
 * trims each line, upper-cases its words through Upper_Case_Keywords, then prepends the indent
 * Block_Indent computes from the lines already formatted above it, so each line depends on the
 * results for earlier ones. Block_Indent classifies a line's first statement with
 * Statement_Block_Place, and for a closer or a middle it searches back for the matching opener.
 * Language_Words is built once from the keyword, alias, function and system-variable tables.
 */
#include "host/SourceFormat.h"

#include <iterator>

#include "host/SourcePreparation.h"
#include "host/StructurePasses.h"
#include "interpreter/KeywordTable.h"
#include "values/FunctionNames.h"
#include "values/SystemVariables.h"
#include "values/Text.h"

namespace mvx {

namespace {

using Role = Block_Place::Role;

// The statements of a line, upper case, trimmed, cut at ":" as a run cuts them.
std::vector<std::string> Statements_Of(const std::string& line) {
  std::vector<std::string> statements;
  std::string rest = line;
  // At least one statement is always pushed, so front() in First_Place is valid even for an empty
  // line; the guard caps a line at 1000 pieces.
  for (int guard = 0; guard < 1000; ++guard) {
    Split_Result split = Split_At_Colon(rest);
    statements.push_back(Upper_Case(Trim(split.Text)));
    if (!split.Rest_Pending) break;
    rest = split.Rest;
  }
  return statements;
}

Block_Place First_Place(const std::string& line) {
  return Statement_Block_Place(Statements_Of(line).front());
}

// A comment line, or one whose first statement is none: it does not count.
bool Is_Blank_Or_Comment(const std::string& line) {
  const std::string text = Upper_Case(Trim(line));
  // The space after REM keeps words such as REMARK from counting as comments.
  return text.empty() || text[0] == '\'' || Starts_With(text, "REM ") || text == "REM";
}

int Indent_Of(const std::string& line) {
  int columns = 0;
  for (char c : line) {
    if (c == ' ') {
      ++columns;
    } else if (c == '\t') {
      // A tab moves to the next multiple of 4: from column 2 it reaches 4, from column 4 it
      // reaches 8.
      columns += 4 - columns % 4;
    } else {
      break;
    }
  }
  return columns;
}

// Blocks a line leaves open: its openers less its closers.
int Net_Opened(const std::string& line) {
  int net = 0;
  for (const std::string& statement : Statements_Of(line)) {
    const Block_Place place = Statement_Block_Place(statement);
    if (place.Place == Role::Opens) ++net;
    if (place.Place == Role::Closes) --net;
  }
  return net;
}

bool Is_Word_Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '$' || c == '%';
}

// Words that are neither statements, functions nor system variables.
constexpr std::string_view kOtherWords[] = {
    "AND", "DATA", "INCLUDE", "NOT", "OBJECT_PARENT", "OR", "REM", "STEP", "SUB", "THEN", "TO"};

}  // namespace

int Block_Indent(const std::vector<std::string>& lines, int k, int unit) {
  const int count = static_cast<int>(lines.size());
  // k equal to count asks for the indent of a new line after the last one; that line has no own
  // place.
  if (k <= 0 || k > count) return 0;
  const auto line = [&](int p) -> const std::string& { return lines[static_cast<std::size_t>(p)]; };
  const Block_Place own =
      k < count && !Is_Blank_Or_Comment(line(k)) ? First_Place(line(k)) : Block_Place{};
  if (own.Place == Role::Closes || own.Place == Role::Middle) {
    // The opener of this block: the lines between are balanced.
    int depth = 0;
    for (int p = k - 1; p >= 0; --p) {
      if (Is_Blank_Or_Comment(line(p))) continue;
      const Block_Place place = First_Place(line(p));
      // Lines of several statements are skipped, so a block opened and closed on one line with ":"
      // does not count as an opener.
      if (place.Block != own.Block || Statements_Of(line(p)).size() > 1) continue;
      if (place.Place == Role::Closes) ++depth;
      if (place.Place != Role::Opens) continue;
      if (depth-- > 0) continue;
      // CASE and its END_SELECT: the cases sit one unit inside.
      const int opener = Indent_Of(line(p));
      return own.Block == 5 && own.Place == Role::Middle ? opener + unit : opener;
    }
  }
  // Otherwise the nearest counting line above sets the indent. Example with unit 2: above is "
  // FOR I=1 TO 3" at column 2, which leaves a block open, so this line gets 4.
  for (int p = k - 1; p >= 0; --p) {
    if (Is_Blank_Or_Comment(line(p))) continue;
    const int base = Indent_Of(line(p));
    if (First_Place(line(p)).Place == Role::Middle || Net_Opened(line(p)) > 0) return base + unit;
    return base;
  }
  return 0;
}

const std::set<std::string_view>& Language_Words() {
  // Built on the first call and shared afterwards.
  static const std::set<std::string_view> words = [] {
    std::set<std::string_view> set(std::begin(kOtherWords), std::end(kOtherWords));
    for (const Keyword_Info& k : Keywords()) set.insert(k.Keyword);
    for (const Keyword_Alias& a : Keyword_Aliases()) set.insert(a.Keyword);
    for (const Builtin_Function& f : Builtin_Functions()) set.insert(f.Name);
    for (const System_Variable_Definition& v : System_Variable_Definitions()) set.insert(v.Name);
    return set;
  }();
  return words;
}

std::string Upper_Case_Keywords(const std::string& line) {
  std::string out = line;
  // Marks where a comment may begin: the start of the line, after ":", or after THEN or ELSE.
  bool statement_start = true;
  std::size_t k = 0;
  while (k < out.size()) {
    const char c = out[k];
    if (c == ' ' || c == '\t') {
      ++k;
      continue;
    }
    if (statement_start) {
      // A comment runs to the end of the line.
      const std::string head = Upper_Case(std::string_view(out).substr(k, 4));
      // The head holds at most 4 characters: "REMARK" gives "REMA" and is not a comment, while a
      // bare REM at the end of the line is one.
      if (c == '\'' || head == "REM " || head == "REM") break;
      statement_start = false;
    }
    if (c == '"') {
      const std::size_t close = out.find('"', k + 1);
      // With no closing quote, the rest of the line is left exactly as it is.
      if (close == std::string::npos) break;
      k = close + 1;
    } else if (c == ':') {
      statement_start = true;
      ++k;
    } else if (Is_Word_Char(c)) {
      const std::size_t start = k;
      while (k < out.size() && Is_Word_Char(out[k])) ++k;
      const std::string upper = Upper_Case(std::string_view(out).substr(start, k - start));
      // Only words found in the set are replaced; names of the program's own stay as typed.
      if (Language_Words().count(upper) != 0) out.replace(start, k - start, upper);
      // THEN of a one-line IF starts a statement, as a ":" does.
      if (upper == "THEN" || upper == "ELSE") statement_start = true;
    } else {
      ++k;
    }
  }
  return out;
}

std::vector<std::string> Format_Lines(const std::vector<std::string>& lines, int unit) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const std::string& line : lines) {
    const std::size_t first = line.find_first_not_of(" \t");
    // A line of blanks only becomes empty, with no indent.
    if (first == std::string::npos) {
      out.emplace_back();
      continue;
    }
    out.push_back(Upper_Case_Keywords(line.substr(first)));
    const int k = static_cast<int>(out.size()) - 1;
    // Block_Indent reads out itself, so line k is seen already upper-cased but not yet indented,
    // and the lines above are seen in their final form.
    out.back().insert(0, static_cast<std::size_t>(Block_Indent(out, k, unit)), ' ');
  }
  return out;
}

std::string Format_Text(const std::string& text, int unit) {
  // One CR LF anywhere in the text makes every line end CR LF.
  const bool crlf = text.find("\r\n") != std::string::npos;
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final "\n" adds no empty line, because the loop stops when start reaches the size. Example:
  // "A\nB\n" gives the lines A and B, and final_break puts the last line end back.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  const bool final_break = !text.empty() && text.back() == '\n';
  std::string out;
  const std::vector<std::string> formatted = Format_Lines(lines, unit);
  for (std::size_t k = 0; k < formatted.size(); ++k) {
    out += formatted[k];
    if (k + 1 < formatted.size() || final_break) out += crlf ? "\r\n" : "\n";
  }
  return out;
}

}  // namespace mvx
