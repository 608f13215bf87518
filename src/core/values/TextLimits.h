// The longest text a variable holds or a function answers: a longer one is
// refused (error 52 with this message) before a run can take all memory.
#pragma once

#include <cstddef>

namespace mvx {

inline constexpr std::size_t kMaxTextLength = 100'000'000;
inline constexpr const char* kTextTooLong[2] = {"Text longer than 100000000 characters",
                                                "Texte de plus de 100000000 caractères"};

}  // namespace mvx
