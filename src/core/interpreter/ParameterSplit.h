// Cutting a statement's parameter text into parameter texts.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace mvx {

// Cuts text into count parameters (2..6) at depth-0 commas, quotes not taken
// into account; the last parameter keeps all the rest. False (the split error)
// when there are too few commas.
bool Separe_Expression(std::string_view text, int count, std::array<std::string, 7>& parameters);
// 1-based position of the first comma outside quotes and parentheses, 0 if none.
std::size_t Position_Virgule_Entre_Parametres(std::string_view text);
std::string Extract_Right_From(std::string_view text, long long from);

}  // namespace mvx
