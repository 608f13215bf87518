// The one conversion between numbers and text: 15 significant digits, the
// process-wide decimal separator, independent of the locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mvx {

std::string Number_To_Text(double value, char separator);

// The decimal a number's text stands for, |value| = Digits * 10^-Scale
// (Digits a whole number of 15 digits, or 10^15 when the rounding carries),
// decided exactly without writing any text. Nothing outside 1E-8 to 1E37,
// where the scale is not an exact double; callers then write the text.
struct Fifteen_Digits {
  std::int64_t Digits = 0;
  int Scale = 0;
};
std::optional<Fifteen_Digits> Decimal_Of(double value);
// What the number's text reads back as (with the same separator), when
// Decimal_Of decides it: one correctly rounded scaling of its digits.
std::optional<double> Number_Text_Value(double value);
// Blanks, sign, digits with at most one separator, optional exponent, blanks.
// Nothing when the text does not read or the value overflows a double.
std::optional<double> Text_To_Number(std::string_view text, char separator);
// A whole number in decimal (sign and digits only), as read for indexes and
// integer arguments.
std::optional<double> Text_To_Whole_Number(std::string_view text);
// The failure that no rule catches: an exception reported as "Erreur Externe".
[[noreturn]] void Conversion_Failure(std::string_view text);
double Text_To_Number_Or_Fail(std::string_view text, char separator);
// Nearest integer, halves to even, low 32 bits; NaN and values outside the
// 64-bit range give 0.
int Rounded_Integer_From_Real(double value);
inline int Integer_From_Real(double value) {
  // Most values are whole and small: they need no rounding.
  if (value > -2147483648.0 && value < 2147483648.0) {
    const auto whole = static_cast<std::int32_t>(value);
    if (static_cast<double>(whole) == value) return whole;
  }
  return Rounded_Integer_From_Real(value);
}

}  // namespace mvx
