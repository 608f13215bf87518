// The scanner of the language's highlighter: a line cut into tokens of seven
// kinds, as the code editor colours them.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace mvx {

enum class Token_Kind : int {
  Comment = 0,
  Identifier = 1,
  Keyword = 2,
  End_Of_Line = 3,
  Space = 4,
  String = 5,
  Other = 6,
};

struct Syntax_Token {
  std::size_t Start;
  std::size_t Length;
  Token_Kind Kind;
  bool operator==(const Syntax_Token&) const = default;
};

std::vector<Syntax_Token> Scan_Line(std::string_view line);
bool Is_Highlighted_Keyword(std::string_view token);
int Highlighted_Word_Count();
// The words drawn as keywords, upper case, sorted: what the grammars of
// other editors are made from.
std::vector<std::string_view> Highlighted_Word_List();

}  // namespace mvx
