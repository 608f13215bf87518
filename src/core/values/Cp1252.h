// The language's texts are Windows-1252; the terminal, Qt and program files
// written in UTF-8 meet them only through these conversions.
#pragma once

#include <string>
#include <string_view>

namespace mvx {

// True when the bytes form valid UTF-8 and contain at least one multi-byte sequence.
bool Looks_Like_Utf8(std::string_view bytes);
// Characters without a Windows-1252 code become '?'.
std::string Utf8_To_Cp1252(std::string_view utf8);
std::string Cp1252_To_Utf8(std::string_view cp1252);

}  // namespace mvx
