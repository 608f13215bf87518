// The one conversion between numbers and text: 15 significant digits, the
// process-wide decimal separator, independent of the locale.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mvx {

// The exact powers and the decades behind Read_Back_Exactly.
namespace number_text {

// Every power of ten up to 10^22 is an exact double.
inline constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 10^-8 .. 10^37, each the double nearest it: where the decimal exponent
// of a number goes up by one.
inline constexpr double kDecades[] = {
    1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23,
    1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36, 1e37};

// For each binary exponent b from -26 to 45 (a value in [2^b, 2^(b+1))): the
// power that brings 2^b to 15 digits, and the decade within the binade past
// which the power is the next one down (floor(log10(2^b)) is
// (b * 78913) >> 18 for these exponents).
struct Binade_Scale {
  double Decade = 0;
  double Power = 0;        // 10^(14 - floor(log10(2^b)))
  double Power_Below = 0;  // a tenth of it
};
inline constexpr auto kBinadeScales = [] {
  std::array<Binade_Scale, 72> rows{};
  for (int b = -26; b < 46; ++b) {
    const int d = (b * 78913) >> 18;
    rows[static_cast<std::size_t>(b + 26)] = {kDecades[d + 9], kPowersOfTen[14 - d],
                                              kPowersOfTen[13 - d]};
  }
  return rows;
}();

}  // namespace number_text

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
// Decimal_Of decides it: one correctly rounded scaling of its digits. False
// (out untouched) when it does not.
bool Read_Back_By_Scaling(double value, double& out);
// The scaled reading of a = |value| near a half-way point (|half| <= 1/16):
// p = a * power rounded, below its whole part, half = p - below - 1/2. The
// exact product's side of the half-way point decides (ties to the even
// digits); the digits divided by the power again.
double Read_Back_Near_Half(double a, double power, double p, std::int64_t below, double half);
// The same, with the common case inline (about 1E-8 <= |value| < 1E14; near
// a half-way point one call), so that replays of arithmetic pay no call for
// it.
[[gnu::always_inline]] inline bool Read_Back_Exactly(double value, double& out) {
  constexpr std::uint64_t kSign = 0x8000'0000'0000'0000;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int binary = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
  // Its text is exact, so it reads back as itself, for a multiple of 1/16
  // with 1/16 <= |value| < 2^36 (at most 11 digits before the separator and
  // 4 after) and a whole number below 2^49 (at most 15 digits).
  const int fraction_bits = binary < 36 ? 4 : 0;
  if (static_cast<unsigned>(binary + 4) < 53u && (bits << (12 + binary + fraction_bits)) == 0) {
    out = value;
    return true;
  }
  // 2^-26 <= |value| < 2^46, so the scale is 0 to 22.
  if (static_cast<unsigned>(binary + 26) < 72u) [[likely]] {
    // Fifteen_Digits_Of without its rare paths, on the signed value, kept
    // short: each step of a chain of arithmetic waits for it. The binade's
    // row holds both powers; its decade picks one.
    const auto& row = number_text::kBinadeScales[static_cast<unsigned>(binary + 26)];
    const bool past = std::fabs(value) >= row.Decade;
    const double power = past ? row.Power_Below : row.Power;
    const double p = past ? value * row.Power_Below : value * row.Power;
    // 1E14 <= |p| < 1E15, by the bits (ordered as the values).
    constexpr auto kLow = std::bit_cast<std::uint64_t>(1e14);
    constexpr auto kHigh = std::bit_cast<std::uint64_t>(1e15);
    if ((std::bit_cast<std::uint64_t>(p) & ~kSign) - kLow < kHigh - kLow) [[likely]] {
      // p's nearest whole number, by the addition that leaves no fraction
      // (|p| < 2^51, either sign): the digits unless p is a half-way point
      // itself. p is a multiple of its ulp u (u <= 1/8, so 1/2 is one too)
      // and the exact product lies within u/2 of p: p - nearest is exact, at
      // most 1/2, and when below 1/2 at most 1/2 - u, so the exact product
      // is nearer than 1/2 to nearest as well.
      constexpr double kNoFraction = 6755399441055744.0;  // 1.5 * 2^52
      const double nearest = (p + kNoFraction) - kNoFraction;
      if (std::fabs(p - nearest) < 0.5) [[likely]] {
        out = nearest / power;
      } else {
        const double a = std::fabs(value);
        const double magnitude = std::fabs(p);
        const auto below = static_cast<std::int64_t>(magnitude);
        const double read = Read_Back_Near_Half(a, power, magnitude, below,
                                                magnitude - static_cast<double>(below) - 0.5);
        out = value < 0 ? -read : read;
      }
      return true;
    }
  }
  return Read_Back_By_Scaling(value, out);
}
inline std::optional<double> Number_Text_Value(double value) {
  double out = 0;
  if (!Read_Back_Exactly(value, out)) return std::nullopt;
  return out;
}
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
