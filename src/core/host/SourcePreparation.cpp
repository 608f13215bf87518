#include "host/SourcePreparation.h"

#include "host/Runtime.h"
#include "values/Text.h"

namespace mvx {

namespace {

bool Is_Blank(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool Matches_Upper(const std::string& text, std::size_t at, std::string_view pattern) {
  if (at + pattern.size() > text.size()) return false;
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    if (Upper(text[at + k]) != pattern[k]) return false;
  }
  return true;
}

// Where text[start..] splits: the 0-based index of the split ':' or npos.
// A one-line IF with several statements has its THEN rewritten to ":" and
// ":END_IF" appended to text. None of the pattern letters is a quote, so a
// pattern that starts outside quotes lies wholly outside them.
std::size_t Find_Split_Point(std::string& text, std::size_t start) {
  const std::size_t size = text.size();
  bool in_quote = false;
  bool rem_seen = false;
  std::size_t then_at = std::string::npos;
  for (std::size_t k = start; k + 1 < size; ++k) {
    const char c = text[k];
    if (c == '"') {
      in_quote = !in_quote;
      continue;
    }
    if (in_quote) continue;
    if (c == ':') {
      if (rem_seen) return std::string::npos;
      if (then_at == std::string::npos) return k;
      text.replace(then_at + 1, 4, ":   ");
      text += ":END_IF";
      return then_at + 1;
    }
    if (!rem_seen && Matches_Upper(text, k, "REM ")) rem_seen = true;
    if (then_at == std::string::npos && Matches_Upper(text, k, " THEN ")) then_at = k;
  }
  return std::string::npos;
}

void Trim_Tail(std::string& text, std::size_t start) {
  while (text.size() > start && Is_Blank(text.back())) text.pop_back();
}

std::size_t Skip_Blanks(const std::string& text, std::size_t start) {
  while (start < text.size() && Is_Blank(text[start])) ++start;
  return start;
}

}  // namespace

void Remove_Comments(std::vector<std::string>& lines, const std::string& word,
                     const std::string& search) {
  for (std::string& line : lines) {
    if (line.empty()) continue;
    const std::string own = Trim_Left(line);
    std::string upper = Upper_Case(own);
    if (upper == word) {
      line.clear();
      continue;
    }
    std::size_t p = Pos(search, upper);
    if (p == 0) continue;
    if (p == 1) {
      line.clear();
      continue;
    }
    bool in_quote = false;
    for (char& c : upper) {
      if (c == '"') {
        in_quote = !in_quote;
      } else if (in_quote) {
        c = ' ';
      }
    }
    p = Pos(search, upper);
    if (p <= 1) continue;
    std::size_t k = p - 1;  // 1-based position before the comment word
    while (k >= 1 && upper[k - 1] == ' ') --k;
    if (k >= 1 && upper[k - 1] == ':') line = own.substr(0, k - 1);
  }
}

void Remove_REM_Comments(std::vector<std::string>& lines) {
  Remove_Comments(lines, "REM", "REM ");
}
void Remove_Quote_Comments(std::vector<std::string>& lines) {
  Remove_Comments(lines, "'", "' ");
}

Split_Result Split_At_Colon(const std::string& text) {
  Split_Result result;
  std::string work = text;
  const std::size_t split = Find_Split_Point(work, 0);
  if (split == std::string::npos) {
    result.Text = work;
    return result;
  }
  result.Text = work.substr(0, split);
  result.Rest = work.substr(split + 1);
  result.Rest_Pending = true;
  return result;
}

void Statement_List_Changed(Runtime& rt) {
  // Forms are kept by place: a new list makes them stale.
  rt.Fast.Invalidate();
}

void Prepare_Statements(Runtime& rt) {
  Remove_REM_Comments(rt.Host.Source_Lines);
  Remove_Quote_Comments(rt.Host.Source_Lines);
  Build_Statement_List(rt);
}

void Build_Statement_List(Runtime& rt) {
  HostState& host = rt.Host;
  Statement_List_Changed(rt);
  host.Statement_List.clear();
  host.Line_Map.clear();
  for (std::size_t i = 0; i < host.Source_Lines.size(); ++i) {
    // The working text is buffer[start..]; pieces are cut off its front so
    // that a long line with many ":" is split in one pass.
    std::string buffer = host.Source_Lines[i];
    std::size_t start = 0;
    while (true) {
      Trim_Tail(buffer, start);
      start = Skip_Blanks(buffer, start);
      if (start >= buffer.size()) break;
      const std::size_t split = Find_Split_Point(buffer, start);
      std::string piece = split == std::string::npos
                              ? buffer.substr(start)
                              : Trim(std::string_view(buffer).substr(start, split - start));
      if (!piece.empty()) {
        host.Statement_List.push_back(std::move(piece));
        host.Line_Map.push_back(static_cast<int>(i) + 1);
      }
      if (split == std::string::npos) break;
      start = split + 1;
    }
  }
}

}  // namespace mvx
