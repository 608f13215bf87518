/*
 * Byte-string helpers that work on single bytes: a blank is any byte up to the space, upper-casing
 * touches only a-z, and positions are 1-based, with 0 meaning none. Escape_Field and
 * Unescape_Field form a pair for tab-separated fields, while Escape_Control_Bytes only writes.
 */
#include "values/Text.h"

namespace mvx {

namespace {
// The unsigned cast keeps bytes from 0x80 up, such as Windows-1252 accented letters, from counting
// as blank.
bool Is_Blank(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}
}  // namespace

// An all-blank text meets first == last and gives an empty view.
std::string_view Trim_View(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && Is_Blank(text[first])) ++first;
  while (last > first && Is_Blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string Trim(std::string_view text) {
  return std::string(Trim_View(text));
}

std::string Trim_Left(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && Is_Blank(text[first])) ++first;
  return std::string(text.substr(first));
}

void Upper_Case_In_Place(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

std::string Upper_Case(std::string_view text) {
  std::string result(text);
  Upper_Case_In_Place(result);
  return result;
}

// An empty needle gives 0, not 1. Pos("lo", "hello") finds index 3 and answers 4.
std::size_t Pos(std::string_view needle, std::string_view text) {
  if (needle.empty()) return 0;
  const std::size_t found = text.find(needle);
  return found == std::string_view::npos ? 0 : found + 1;
}

// Text_Slice raises a start below 1 to 1 without shortening count: ("abcdef", 0, 3) gives "abc",
// and ("abc", 2, 10) gives "bc".
std::string Copy_Text(std::string_view text, long long from, long long count) {
  return std::string(Text_Slice(text, from, count));
}

bool Starts_With(std::string_view text, std::string_view prefix) {
  return text.starts_with(prefix);
}
bool Ends_With(std::string_view text, std::string_view suffix) {
  return text.ends_with(suffix);
}

std::string Decimal_Text(long long value) {
  return std::to_string(value);
}

std::string Escape_Field(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Unescape_Field(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char c = text[++i];
      out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Backslashes pass unchanged. Byte 0x01 becomes \x01 and 0x7F becomes \x7F, written with
// upper-case hex digits.
std::string Escape_Control_Bytes(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7F) {
      out += "\\x";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace mvx
