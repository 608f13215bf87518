#include "values/NumberText.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>

#include <locale.h>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "host/Runtime.h"

namespace mvx {

namespace {

locale_t C_Locale() {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c_locale;
}

bool Is_Digit(char c) {
  return c >= '0' && c <= '9';
}
bool Is_Blank(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

namespace {

// Very large and very small numbers: formatted by the C library.
std::string Written_By_Format(double value, char separator) {
  // d.dddddddddddddde±x: 15 significant digits, rounded. When the shortest
  // form that reads back has 15 digits or fewer, it is that rounding already
  // (a normal double is far closer to it than half a unit of the 15th digit;
  // subnormal ones are not), and it costs much less than formatting to 15
  // digits.
  char buffer[40];
  const auto shortest =
      std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific);
  *shortest.ptr = '\0';
  int significant = 0;
  for (const char* c = buffer; c < shortest.ptr && *c != 'e'; ++c)
    significant += Is_Digit(*c) ? 1 : 0;
  if (shortest.ec != std::errc() || significant > 15 || std::fpclassify(value) != FP_NORMAL)
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
  std::string_view text = buffer;
  std::string sign;
  if (text.front() == '-') {
    sign = "-";
    text.remove_prefix(1);
  }
  const std::size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (Is_Digit(c)) digits += c;
  }
  const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = sign;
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
  out += digits.substr(0, 1);
  if (digits.size() > 1) out += separator + digits.substr(1);
  out += 'E';
  if (exponent < 0) out += '-';
  out += std::to_string(std::abs(exponent));
  return out;
}

// The text of Digits * 10^-Scale with its sign: the digits without the zeros
// that end them, then plain below 1E15 and down to 1E-4, else with an
// exponent.
std::string Decimal_Text(bool negative, std::int64_t digits_value, int scale, char separator) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, digits_value).ptr;
  int count = static_cast<int>(end - digits);
  const int exponent = count - 1 - scale;
  while (count > 1 && digits[count - 1] == '0') --count;
  std::string out;
  out.reserve(static_cast<std::size_t>(count) + 8);
  if (negative) out += '-';
  if (exponent >= -4 && exponent <= 14) {
    if (exponent >= 0) {
      const int whole = exponent + 1;
      if (count <= whole) {
        out.append(digits, static_cast<std::size_t>(count));
        out.append(static_cast<std::size_t>(whole - count), '0');
      } else {
        out.append(digits, static_cast<std::size_t>(whole));
        out += separator;
        out.append(digits + whole, static_cast<std::size_t>(count - whole));
      }
    } else {
      out += '0';
      out += separator;
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out.append(digits, static_cast<std::size_t>(count));
    }
    return out;
  }
  out += digits[0];
  if (count > 1) {
    out += separator;
    out.append(digits + 1, static_cast<std::size_t>(count - 1));
  }
  out += 'E';
  if (exponent < 0) out += '-';
  char power[8];
  const auto power_end = std::to_chars(power, power + sizeof power, std::abs(exponent)).ptr;
  out.append(power, power_end);
  return out;
}

// The digits of a (1E-8 <= a < 1E37) rounded to 15 places, and their scale:
// a * 10^scale lies in [1E14, 1E15], and is p + e exactly (a product's
// error, or a quotient's remainder over the power, found by a fused
// multiply-add when it matters). Rounding to the nearest whole number, ties
// to even, is decided exactly. False only where no scale was found.
bool Fifteen_Digits_Of(double a, std::int64_t& digits, int& scale) {
  // floor(log10(a)) is d = floor(log10(2) * the binary exponent) (the
  // product by 78913 / 2^18 is exact for these exponents) or d + 1, when a
  // reaches 10^(d+1).
  const int binary = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7ff) - 1023;
  const int d = (binary * 78913) >> 18;
  scale = a >= number_text::kDecades[d + 9] ? 13 - d : 14 - d;
  double power = number_text::kPowersOfTen[scale >= 0 ? scale : -scale];
  double p = scale >= 0 ? a * power : a / power;
  // A power that is not exact may put a just past a decade: once more.
  if (p > 1e15 || p < 1e14) [[unlikely]] {
    scale += p > 1e15 ? -1 : 1;
    if (scale < -22 || scale > 22) return false;
    power = number_text::kPowersOfTen[scale >= 0 ? scale : -scale];
    p = scale >= 0 ? a * power : a / power;
    if (p > 1e15 || p < 1e14) return false;
  }
  const auto below = static_cast<std::int64_t>(p);
  // p - below and that less one half are exact (p has at least three bits
  // of fraction). Below 2^50, |e| is at most 1/16: past that distance from
  // the half-way point the side is p's own.
  const double half = p - static_cast<double>(below) - 0.5;
  bool up = half > 0;
  if (half <= 0.0625 && half >= -0.0625) {
    // The sign of the exact distance to the half-way point survives the one
    // rounding of the sum. A tie goes to the even digits.
    const double e = scale >= 0 ? std::fma(a, power, -p) : std::fma(-p, power, a);
    const double side = scale >= 0 ? half + e : std::fma(half, power, e);
    up = side > 0 || (side == 0 && (below & 1) != 0);
  }
  digits = below + (up ? 1 : 0);
  return true;
}

// Beyond the powers of ten that are exact doubles (values below 1E-8 and
// from 1E37, down to the subnormal ones): scaled in the processor's
// extended precision (64 bits of mantissa), with powers of ten correctly
// rounded to it. A product or quotient there is within 2^-63 of the exact
// one relatively, twice over: the digits and the reading back are decided
// where that margin cannot change them, and left to the text otherwise
// (rarely: about one value in a thousand).
constexpr int kLowestScale = -300;
constexpr int kHighestScale = 345;
const long double* Extended_Powers() {
  static const auto powers = [] {
    std::array<long double, kHighestScale - kLowestScale + 1> table{};
    for (int k = kLowestScale; k <= kHighestScale; ++k) {
      const std::string text = "1e" + std::to_string(k);
      table[static_cast<std::size_t>(k - kLowestScale)] =
          strtold_l(text.c_str(), nullptr, C_Locale());
    }
    return table;
  }();
  return powers.data();
}

// 10^scale, the scale within the table.
long double Extended_Power(int scale) {
  return Extended_Powers()[scale - kLowestScale];
}

// Where the processor's long double is the 64-bit-mantissa format.
constexpr bool kExtended = std::numeric_limits<long double>::digits == 64;

bool Fifteen_Digits_Extended(double a, std::int64_t& digits, int& scale) {
  if constexpr (!kExtended) return false;
  int binary = 0;
  (void)std::frexp(a, &binary);
  // floor(log10(a)) is d or d + 1 (d = floor(log10(2) * (binary - 1))).
  const int d = static_cast<int>(std::floor((binary - 1) * 0.30102999566398120));
  scale = 14 - d;
  long double p = 0;
  for (int tries = 0; tries < 3; ++tries) {
    if (scale < kLowestScale || scale > kHighestScale) return false;
    p = static_cast<long double>(a) * Extended_Power(scale);
    if (p >= 1e15L) {
      --scale;
    } else if (p < 1e14L) {
      ++scale;
    } else {
      break;
    }
  }
  if (p < 1e14L || p >= 1e15L) return false;
  // p is within 2^-62 of the exact product relatively, less than 1/4096 of
  // a unit here: only a fraction that close to one half is left undecided.
  const long double below = std::floor(p);
  const long double fraction = p - below;
  if (std::fabs(fraction - 0.5L) < 1.0L / 4096) return false;
  digits = static_cast<std::int64_t>(below) + (fraction > 0.5L ? 1 : 0);
  return true;
}

// The double nearest digits * 10^-scale, when extended precision decides
// it: its quotient is within 2^-62 of the exact one relatively, so the
// rounding to 53 bits is the exact value's unless the 11 bits it drops lie
// next to one half. A subnormal result rounds to a multiple of 2^-1074
// instead, decided the same way by that multiple's fraction.
bool Read_Back_Extended(std::int64_t digits, int scale, double& out) {
  if constexpr (!kExtended) return false;
  if (scale < kLowestScale || scale > kHighestScale) return false;
  const long double q = static_cast<long double>(digits) / Extended_Power(scale);
  if (!(q < 0x1p1023L)) return false;
  if (q < 0x1p-1022L) {
    // Below 2^52 units of 2^-1074, within 2^-10 of one of them.
    const long double units = std::ldexp(q, 1074);
    const long double whole = std::floor(units);
    const long double fraction = units - whole;
    if (std::fabs(fraction - 0.5L) < 1.0L / 256) return false;
    out = static_cast<double>(std::ldexp(whole + (fraction > 0.5L ? 1.0L : 0.0L), -1074));
    return true;
  }
  std::uint64_t mantissa = 0;
  std::memcpy(&mantissa, &q, sizeof mantissa);  // x86's 80-bit format: the mantissa first
  const std::uint64_t dropped = mantissa & 0x7FF;
  if (dropped >= 0x3FC && dropped <= 0x404) return false;
  out = static_cast<double>(q);
  return true;
}

}  // namespace

std::optional<Fifteen_Digits> Decimal_Of(double value) {
  const double a = std::fabs(value);
  if (!std::isfinite(a) || a == 0) return std::nullopt;
  Fifteen_Digits decimal;
  if (a >= 1e-8 && a < 1e37) {
    if (!Fifteen_Digits_Of(a, decimal.Digits, decimal.Scale)) return std::nullopt;
    return decimal;
  }
  if (!Fifteen_Digits_Extended(a, decimal.Digits, decimal.Scale)) return std::nullopt;
  return decimal;
}

bool Read_Back_By_Scaling(double value, double& out) {
  const auto decimal = Decimal_Of(value);
  if (!decimal) return false;
  const int scale = decimal->Scale;
  double read = 0;
  if (scale >= -22 && scale <= 22) {
    // Digits below 2^53 and an exact power: one correctly rounded operation
    // gives the double nearest the decimal, as reading its text does.
    const auto whole = static_cast<double>(decimal->Digits);
    read = scale >= 0 ? whole / number_text::kPowersOfTen[scale]
                      : whole * number_text::kPowersOfTen[-scale];
  } else if (!Read_Back_Extended(decimal->Digits, scale, read)) {
    return false;
  }
  out = value < 0 ? -read : read;
  return true;
}

std::string Number_To_Text(double value, char separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  // A whole number below 1E15 has at most 15 digits: written as they are.
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value));
    return std::string(digits, end.ptr);
  }
  if (const auto decimal = Decimal_Of(value)) {
    return Decimal_Text(value < 0, decimal->Digits, decimal->Scale, separator);
  }
  return Written_By_Format(value, separator);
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
    if (at != std::string::npos && at < plain.find_first_of("eE")) plain[at] = '.';
  }
  errno = 0;
  const double value = strtod_l(plain.c_str(), nullptr, C_Locale());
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

int Rounded_Integer_From_Real(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);
  // 2^63 is the first double outside the 64-bit range.
  if (rounded >= 9223372036854775808.0 || rounded < -9223372036854775808.0) return 0;
  const auto wide = static_cast<std::int64_t>(rounded);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

}  // namespace mvx
