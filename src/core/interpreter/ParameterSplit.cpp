/*
 * Cuts parameter text at commas outside parentheses. Separe_Expression relies on
 * First_Depth0_Comma, which does not see quotes. Position_Virgule_Entre_Parametres also skips
 * commas inside quotes and gives a 1-based position.
 */
#include "interpreter/ParameterSplit.h"

#include "values/Text.h"

namespace mvx {

namespace {

// A comma inside quotes at depth 0 still counts here.
std::size_t First_Depth0_Comma(std::string_view text) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (c == ',' && depth == 0) {
      return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

bool Separe_Expression(std::string_view text, int count, std::array<std::string, 7>& parameters) {
  std::string_view rest = text;
  // This makes count - 1 cuts. Example: count 3 on "A,F(1,2),B" gives "A", "F(1,2)" and "B".
  for (int k = 1; k < count; ++k) {
    const std::size_t comma = First_Depth0_Comma(rest);
    if (comma == std::string_view::npos) return false;
    parameters[static_cast<std::size_t>(k)] = std::string(rest.substr(0, comma));
    rest = rest.substr(comma + 1);
  }
  parameters[static_cast<std::size_t>(count)] = std::string(rest);
  return true;
}

std::size_t Position_Virgule_Entre_Parametres(std::string_view text) {
  int depth = 0;
  bool in_quote = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      in_quote = !in_quote;
    } else if (in_quote) {
      continue;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (c == ',' && depth == 0) {
      // The result is one past the index, that is 1-based: "A(1,2),B" gives 7.
      return i + 1;
    }
  }
  return 0;
}

std::string Extract_Right_From(std::string_view text, long long from) {
  return Copy_Text(text, from, static_cast<long long>(text.size()));
}

}  // namespace mvx
