/*
 * Converts between doubles and the run's number texts. Number_To_Text writes whole numbers below
 * 1E15 as plain digits, and anything else with at most 15 significant digits, in fixed form for
 * exponents -4..14 and in E form outside them. Text_To_Number accepts blanks, a sign, digits with
 * at most one separator and an optional exponent, reading through from_chars when it can and
 * through a C-locale strtod_l otherwise. Text_To_Whole_Number and Rounded_Integer_From_Real give
 * 32-bit integer readings, and Conversion_Failure turns a failed reading into External_Error.
 */
#include "values/NumberText.h"

#include <charconv>

#include <locale.h>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "host/Runtime.h"

namespace mvx {

namespace {

// Created once and kept, so strtod_l always reads a point as the decimal mark, whatever locale the
// process has set.
locale_t C_Locale() {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c_locale;
}

bool Is_Digit(char c) {
  return c >= '0' && c <= '9';
}
// Every character code up to 32 counts as blank: the space and all control characters.
bool Is_Blank(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

std::string Number_To_Text(double value, char separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  // A whole number below 1E15 has at most 15 digits: written as they are.
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
    // The fabs check keeps the value inside long long; for example 1234567.0 becomes "1234567".
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value));
    return std::string(digits, end.ptr);
  }
  // d.dddddddddddddde±x: 15 significant digits, rounded. When the shortest
  // form that reads back has 15 digits or fewer, it is that rounding already
  // (a normal double is far closer to it than half a unit of the 15th digit;
  // subnormal ones are not), and it costs much less than formatting to 15
  // digits.
  char buffer[40];
  // One byte is held back for the terminator written next.
  const auto shortest =
      std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific);
  *shortest.ptr = '\0';
  int significant = 0;
  for (const char* c = buffer; c < shortest.ptr && *c != 'e'; ++c)
    significant += Is_Digit(*c) ? 1 : 0;
  // Falls back to "%.14e" (one digit, then 14 decimals: 15 significant digits) when the shortest
  // form failed, needs more than 15 digits, or the value is not normal.
  if (shortest.ec != std::errc() || significant > 15 || std::fpclassify(value) != FP_NORMAL)
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
  std::string_view text = buffer;
  std::string sign;
  if (text.front() == '-') {
    sign = "-";
    text.remove_prefix(1);
  }
  // The point is dropped and trailing zeros removed, so "1.50000000000000e+02" leaves digits "15"
  // and exponent 2, which gives "150".
  const std::size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (Is_Digit(c)) digits += c;
  }
  const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = sign;
  // Example: 0.00012345 has digits "12345" and exponent -4, giving "0" + separator + "000" +
  // "12345"; 123.45 has exponent 2, so 3 integer digits give "123" + separator + "45".
  if (exponent >= -4 && exponent <= 14) {
    if (exponent >= 0) {
      const auto integer_digits = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= integer_digits) {
        out += digits + std::string(integer_digits - digits.size(), '0');
      } else {
        out += digits.substr(0, integer_digits) + separator + digits.substr(integer_digits);
      }
    } else {
      out += std::string("0") + separator +
             std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return out;
  }
  // Example: 1.5e20 becomes "1" + separator + "5E20", and 2.5e-7 becomes "2" + separator + "5E-7".
  out += digits.substr(0, 1);
  if (digits.size() > 1) out += separator + digits.substr(1);
  out += 'E';
  if (exponent < 0) out += '-';
  out += std::to_string(std::abs(exponent));
  return out;
}

std::optional<double> Text_To_Number(std::string_view text, char separator) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && Is_Blank(text[i])) ++i;
  const std::size_t first = i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  int digit_count = 0;
  bool separator_seen = false;
  for (; i < n; ++i) {
    if (Is_Digit(text[i])) {
      ++digit_count;
    } else if (text[i] == separator && !separator_seen) {
      separator_seen = true;
    } else {
      break;
    }
  }
  // A lone separator or sign, or a text such as "E5", has no digits and does not read.
  if (digit_count == 0) return std::nullopt;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    int exponent_digits = 0;
    for (; i < n && Is_Digit(text[i]); ++i, ++exponent_digits) {
    }
    if (exponent_digits == 0) return std::nullopt;
  }
  const std::size_t last = i;
  while (i < n && Is_Blank(text[i])) ++i;
  // Anything other than blanks after the number, as in "12abc", makes the whole text unreadable.
  if (i != n) return std::nullopt;

  std::string_view number = text.substr(first, last - first);
  // The common case reads in place: a point as separator and no "+" sign.
  if (separator == '.' && number.front() != '+') {
    double value = 0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
    if (read.ec == std::errc() && read.ptr == number.data() + number.size()) return value;
  }
  std::string plain(number);
  if (separator != '.') {
    const std::size_t at = plain.find(separator);
    // Only a separator before the exponent is turned into a point.
    if (at != std::string::npos && at < plain.find_first_of("eE")) plain[at] = '.';
  }
  errno = 0;
  const double value = strtod_l(plain.c_str(), nullptr, C_Locale());
  // Overflow gives no number; an underflow keeps whatever strtod_l returned.
  if (errno == ERANGE && std::isinf(value)) return std::nullopt;
  return value;
}

std::optional<double> Text_To_Whole_Number(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i == text.size()) return std::nullopt;
  for (std::size_t k = i; k < text.size(); ++k) {
    if (!Is_Digit(text[k])) return std::nullopt;
  }
  // Anything beyond 32 bits does not read as an integer.
  if (text.size() - i > 10) return std::nullopt;
  const long long value = std::strtoll(std::string(text).c_str(), nullptr, 10);
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<double>(value);
}

void Conversion_Failure(std::string_view text) {
  throw External_Error("'" + std::string(text) + "' is not a valid floating point value");
}

double Text_To_Number_Or_Fail(std::string_view text, char separator) {
  const auto value = Text_To_Number(text, separator);
  if (!value) Conversion_Failure(text);
  return *value;
}

// nearbyint rounds in the current rounding mode, which is ties-to-even by default. NaN and values
// beyond the 64-bit range give 0. Anything else keeps its low 32 bits as a signed value, so
// 4294967297 gives 1 and 2147483648 gives -2147483648.
int Rounded_Integer_From_Real(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);
  // 2^63 is the first double outside the 64-bit range.
  if (rounded >= 9223372036854775808.0 || rounded < -9223372036854775808.0) return 0;
  const auto wide = static_cast<std::int64_t>(rounded);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

}  // namespace mvx
