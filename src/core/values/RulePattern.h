// The pattern and the tokens as the evaluator's rules see them, for rules
// written elsewhere (library functions). Positions count the tokens left.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mvx {

struct Runtime;

// The leftmost place of pattern, or npos.
std::size_t Find_In_Pattern(Runtime& rt, std::string_view pattern);
bool Pattern_Matches_At(Runtime& rt, std::size_t at, std::string_view pattern);
std::string& Token_At(Runtime& rt, std::size_t at);
// The count tokens from `at` become one: text with letter.
void Rewrite_Tokens(Runtime& rt, std::size_t at, std::size_t count, std::string text, char letter);

// Expressions of more tokens than this are rewritten in a chain
// (values/TokenChain.h); tests set it to 0 to run every expression that way.
inline constexpr std::size_t kLongExpression = 256;
void Set_Long_Expression_Threshold(std::size_t tokens);

}  // namespace mvx
