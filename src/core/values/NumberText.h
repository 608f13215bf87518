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

// For each binary exponent b from -26 to 45 (a value in [2^b, 2^(b+1))),
// in eighths of the binade by the first three bits after the point: the
// power that brings the value to 15 digits, and where the decimal exponent
// goes up within the eighth (floor(log10(2^b)) is (b * 78913) >> 18 for
// these exponents). An eighth that no decade crosses holds its own power and
// no decade, so that reading the power waits for no comparison (about
// three binades in ten hold a decade, each in one of its eighths).
struct Binade_Scale {
  double Decade = 0;       // past it (within the eighth), Power_Below
  double Power = 0;        // 10^(14 - d), d the decimal exponent below the decade
  double Power_Below = 0;  // a tenth of it
};
inline constexpr int kEighthsFrom = (1023 - 26) * 8;  // the first row's (bits >> 49)
inline constexpr auto kBinadeScales = [] {
  std::array<Binade_Scale, 72 * 8> rows{};
  double low = 1;  // 2^b
  for (int b = 0; b > -26; --b) low /= 2;
  for (int b = -26; b < 46; ++b, low *= 2) {
    const int d = (b * 78913) >> 18;
    const double decade = kDecades[d + 9];
    for (int eighth = 0; eighth < 8; ++eighth) {
      const double from = low * (8 + eighth) / 8;
      const double to = low * (9 + eighth) / 8;
      const double power = kPowersOfTen[14 - d];
      const double below = kPowersOfTen[13 - d];
      constexpr double kNever = 1e300;
      Binade_Scale row{decade, power, below};
      if (decade <= from) row = {kNever, below, below};
      if (decade >= to) row = {kNever, power, below};
      rows[static_cast<std::size_t>((b + 26) * 8 + eighth)] = row;
    }
  }
  return rows;
}();

}  // namespace number_text

std::string Number_To_Text(double value, char separator);

// The decimal a number's text stands for, |value| = Digits * 10^-Scale
// (Digits a whole number of 15 digits, or 10^15 when the rounding carries),
// decided exactly without writing any text, for every finite double but
// the few (outside 1E-8 to 1E37, where the scale is no exact double) whose
// 15th digit lies too near a half for extended precision to decide: nothing
// then, and callers write the text.
struct Fifteen_Digits {
  std::int64_t Digits = 0;
  int Scale = 0;
};
std::optional<Fifteen_Digits> Decimal_Of(double value);
// What the number's text reads back as (with the same separator), when
// Decimal_Of decides it: one correctly rounded scaling of its digits. False
// (out untouched) when it does not.
bool Read_Back_By_Scaling(double value, double& out);
namespace number_text {

// Its text is exact, so it reads back as itself, for a multiple of 1/16
// with 1/16 <= |value| < 2^36 (at most 11 digits before the separator and
// 4 after) and a whole number below 2^49 (at most 15 digits): by biased
// exponent, the bits that must be zero for that (all of them, the sign
// too, outside those exponents, where only +0 passes, which reads back as
// itself as well).
inline constexpr auto kExactMasks = [] {
  std::array<std::uint64_t, 2048> masks{};
  for (int biased = 0; biased < 2048; ++biased) {
    const int binary = biased - 1023;
    const int fraction_bits = binary < 36 ? 4 : 0;
    const int low = 52 - binary - fraction_bits;  // the bits below 1/16 or 1
    masks[static_cast<std::size_t>(biased)] =
        binary >= -4 && binary < 49 ? (std::uint64_t{1} << low) - 1 : ~std::uint64_t{0};
  }
  return masks;
}();
[[gnu::always_inline]] inline bool Written_Exactly(std::uint64_t bits) {
  return (bits & kExactMasks[(bits >> 52) & 0x7ff]) == 0;
}

// 1E14 <= |p| < 1E15, by the bits (ordered as the values): p has 15 digits
// before the point, so the power that scaled it is the value's own (the
// next power up or down scales by ten).
[[gnu::always_inline]] inline bool Fifteen_Places(double p) {
  constexpr std::uint64_t kSign = 0x8000'0000'0000'0000;
  constexpr auto kLow = std::bit_cast<std::uint64_t>(1e14);
  constexpr auto kHigh = std::bit_cast<std::uint64_t>(1e15);
  return (std::bit_cast<std::uint64_t>(p) & ~kSign) - kLow < kHigh - kLow;
}

// The reading back of value, p = value * power with 15 places: p's nearest
// whole number, by the addition that leaves no fraction (|p| < 2^51, either
// sign), divided by the power, unless p is a half-way point itself. p is a
// multiple of its ulp u (u <= 1/8, so 1/2 is one too) and the exact product
// lies within u/2 of p: p - nearest is exact, at most 1/2, and when below
// 1/2 at most 1/2 - u, so the exact product is nearer than 1/2 to nearest
// as well.
[[gnu::always_inline]] inline double Scaled_Read_Back(double value, double power, double p) {
  constexpr double kNoFraction = 6755399441055744.0;  // 1.5 * 2^52
  const double nearest = (p + kNoFraction) - kNoFraction;
  if (std::fabs(p - nearest) < 0.5) [[likely]] {
    return nearest / power;
  }
  // p is a half-way point: the exact product's side of it decides (a tie
  // keeps nearest, the even digits). Its error, exactly, by splitting both
  // factors in halves of 26 bits whose products are exact (|value| < 2^46,
  // power <= 10^22: no overflow, no underflow).
  constexpr double kSplit = 134217729.0;  // 2^27 + 1
  const double v = value * kSplit;
  const double value_high = v - (v - value);
  const double value_low = value - value_high;
  const double w = power * kSplit;
  const double power_high = w - (w - power);
  const double power_low = power - power_high;
  const double error =
      ((value_high * power_high - p) + value_high * power_low + value_low * power_high) +
      value_low * power_low;
  const double half = p - nearest;  // 1/2 or -1/2
  return (error * half > 0 ? nearest + half + half : nearest) / power;
}

// The power that brings value to 15 digits, for 2^-26 <= |value| < 2^46
// (0 to 22); 0 outside. The eighth's row holds both powers; its decade
// picks one where it crosses it.
[[gnu::always_inline]] inline double Power_For(std::uint64_t bits, double value) {
  const int binary = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
  if (static_cast<unsigned>(binary + 26) >= 72u) [[unlikely]] {
    return 0;
  }
  const auto& row = kBinadeScales[((bits << 1) >> 50) - static_cast<unsigned>(kEighthsFrom)];
  return std::fabs(value) >= row.Decade ? row.Power_Below : row.Power;
}

// The reading back of a value not written exactly, with the power found
// for it (into power): by scaling inline in the table's range, else
// Read_Back_By_Scaling.
[[gnu::always_inline]] inline bool Read_Back_Found(double value, std::uint64_t bits, double& out,
                                                   double& power) {
  power = Power_For(bits, value);
  const double p = value * power;
  if (!Fifteen_Places(p)) [[unlikely]] {
    return Read_Back_By_Scaling(value, out);
  }
  out = Scaled_Read_Back(value, power, p);
  return true;
}

}  // namespace number_text

// The same, with the common case inline (about 1E-8 <= |value| < 1E14), so
// that replays of arithmetic pay no call for it. Kept short: each step of a
// chain of arithmetic waits for it.
[[gnu::always_inline]] inline bool Read_Back_Exactly(double value, double& out) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  if (number_text::Written_Exactly(bits)) {
    out = value;
    return true;
  }
  double power = 0;
  return number_text::Read_Back_Found(value, bits, out, power);
}
// The same for a place in a chain of arithmetic that keeps the power its
// last value was scaled by (0 at first): values at one place mostly keep
// their magnitude, and the power is proved right by the scaled value's 15
// places, so the table is read only when the magnitude moved, and the
// scaling waits for no reading of the value's bits.
[[gnu::always_inline]] inline bool Read_Back_Exactly(double value, double& out, double& power) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  if (number_text::Written_Exactly(bits)) {
    out = value;
    return true;
  }
  const double p = value * power;
  if (number_text::Fifteen_Places(p)) [[likely]] {
    out = number_text::Scaled_Read_Back(value, power, p);
    return true;
  }
  return number_text::Read_Back_Found(value, bits, out, power);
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
