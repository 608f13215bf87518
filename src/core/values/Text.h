// Byte-string helpers of the language. Texts are Windows-1252 byte strings;
// positions in the language are 1-based.
#pragma once

#include <string>
#include <string_view>

namespace mvx {

// Removes leading and trailing bytes up to and including the blank (control bytes too).
std::string Trim(std::string_view text);
// The same, as a view into text.
std::string_view Trim_View(std::string_view text);
std::string Trim_Left(std::string_view text);
// Upper-cases a-z only: the language compares keywords and names in ASCII.
std::string Upper_Case(std::string_view text);
void Upper_Case_In_Place(std::string& text);
// 1-based position of needle in text (0 when absent), like the language's Pos.
std::size_t Pos(std::string_view needle, std::string_view text);
// Copy of count bytes from the 1-based position; out-of-range parts are simply empty.
std::string Copy_Text(std::string_view text, long long from, long long count);
// The same part of text, without copying it.
inline std::string_view Text_Slice(std::string_view text, long long from, long long count) {
  if (from < 1) from = 1;
  const long long size = static_cast<long long>(text.size());
  if (count <= 0 || from > size) return {};
  if (count > size - from + 1) count = size - from + 1;
  return text.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(count));
}
bool Starts_With(std::string_view text, std::string_view prefix);
bool Ends_With(std::string_view text, std::string_view suffix);
std::string Decimal_Text(long long value);

// A field of a line of tab-separated fields (the debugger's frames, the
// calc bridge's requests): backslash, tab and line breaks written as \\,
// \t, \n and \r, and read back.
std::string Escape_Field(std::string_view text);
std::string Unescape_Field(std::string_view text);

// A text shown in a message: control bytes other than tab and line breaks
// (a NUL would end the message where it is read as a C string) written as
// \xNN, every other byte as it is.
std::string Escape_Control_Bytes(std::string_view text);

}  // namespace mvx
