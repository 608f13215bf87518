// The number text as the C library writes it: printf's correctly rounded
// %.14e digits laid out by the language's rules. The reference that the
// scaled number text is checked against.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace mvx {

inline std::string Reference_Number_Text(double v, char separator) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.14e", v);
  std::string digits;
  const char* c = buffer;
  for (; *c != 'e'; ++c) {
    if (*c >= '0' && *c <= '9') digits += *c;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int exponent = std::atoi(c + 1);
  std::string out = v < 0 ? "-" : "";
  if (exponent >= 0 && exponent <= 14) {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    out += digits.size() <= whole ? digits + std::string(whole - digits.size(), '0')
                                  : digits.substr(0, whole) + separator + digits.substr(whole);
  } else if (exponent < 0 && exponent >= -4) {
    out += std::string("0") + separator +
           std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    out += digits.substr(0, 1) + (digits.size() > 1 ? separator + digits.substr(1) : "") + "E" +
           std::to_string(exponent);
  }
  return out;
}

}  // namespace mvx
