// The number text decided by scaling (Decimal_Of, Number_Text_Value) against
// the C library: formatting to 15 significant digits and reading back, for
// random doubles of every class; and that what a number reads back as reads
// back as itself (the fast path keeps such values and does not read them
// back again), and the same reading with any power a step may keep. The test run checks a sample;
// `number_text_differential 100000000` is the long check.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "support/NumberTextReference.h"
#include "values/NumberText.h"

using namespace mvx;

namespace {

double From_Bits(std::uint64_t bits) {
  double v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

std::uint64_t Bits_Of(double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0)) {
    std::printf(
        "usage: number_text_differential [COUNT]\n"
        "Checks COUNT doubles (default 1000000): the number text and its reading\n"
        "decided by scaling must equal the C library's formatting and reading.\n");
    return 0;
  }
  const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
  std::uint64_t state = 88172645463325252ull;
  const auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  long decided = 0, differ = 0;
  double carried = 0;
  for (long i = 0; i < count; ++i) {
    double v = 0;
    switch (i % 6) {
      case 5:  // the subnormal doubles and the lowest normal binade
        v = From_Bits(next() & 0x801FFFFFFFFFFFFFull);
        break;
      case 0:  // any bits
        v = From_Bits(next());
        break;
      case 1:  // every exponent, the subnormal ones too: half of them where
               // the powers of ten are exact doubles, and around it
        v = From_Bits(
            (next() & 0x800FFFFFFFFFFFFFull) |
            (static_cast<std::uint64_t>(next() % 2 == 0 ? 1023 - 30 + next() % 160 : next() % 2047)
             << 52));
        break;
      case 2: {  // next to powers of ten, over the whole range
        const double power =
            std::pow(10.0, static_cast<double>(static_cast<int>(next() % 620) - 310));
        v = From_Bits(Bits_Of(power) + next() % 9 - 4);
        break;
      }
      case 3: {  // ties of the 15th digit and their neighbours
        const double m =
            static_cast<double>(100000000000000ull + next() % 900000000000000ull) + 0.5;
        const int k = static_cast<int>(next() % 600) - 300;
        v = k >= 0 ? m / std::pow(10.0, k) : m * std::pow(10.0, -k);
        v = From_Bits(Bits_Of(v) + next() % 3 - 1);
        break;
      }
      default:  // quotients, as programs make them
        v = static_cast<double>(next() % 100000) / static_cast<double>(next() % 997 + 3) *
            std::pow(10.0, static_cast<double>(next() % 40) - 20);
    }
    if (next() % 2 == 0) v = -v;
    if (!std::isfinite(v) || v == 0) continue;
    const char separator = (i & 1) != 0 ? ',' : '.';
    const std::string want = Reference_Number_Text(v, separator);
    const std::string got = Number_To_Text(v, separator);
    const auto read = Text_To_Number(want, separator);
    const auto value = Number_Text_Value(v);
    if (value) ++decided;
    const bool same_value = !value || (read && Bits_Of(*read) == Bits_Of(*value));
    bool fixed = true;
    if (read && *read != 0) {
      const auto again = Text_To_Number(Reference_Number_Text(*read, separator), separator);
      const auto again_value = Number_Text_Value(*read);
      fixed = again && Bits_Of(*again) == Bits_Of(*read) &&
              (!again_value || Bits_Of(*again_value) == Bits_Of(*read));
    }
    // A step of a chain keeps the power of its last value: whatever power
    // it holds (the last double's, the value's own, the next one up or
    // down), a value it reads back is the value's reading.
    bool kept_same = true;
    const double own = number_text::Power_For(Bits_Of(v), v);
    const double tried[] = {own, own < 1e22 ? own * 10 : 0, own >= 10 ? own / 10 : 0};
    for (std::size_t k = 0; k <= std::size(tried); ++k) {
      double kept_power = k < std::size(tried) ? tried[k] : carried;
      double out = 0;
      if (Read_Back_Exactly(v, out, kept_power) && (!read || Bits_Of(out) != Bits_Of(*read))) {
        kept_same = false;
      }
      if (k == std::size(tried)) carried = kept_power;
    }
    // The largest doubles' texts round past the largest double and do not
    // read at all: nothing may be decided for them either.
    const bool unreadable = !read && !value;
    if (got != want || (!read && !unreadable) || !same_value || !fixed || !kept_same) {
      if (++differ <= 20) {
        std::printf("%a: text %s, expected %s; value %a, read %a\n", v, got.c_str(), want.c_str(),
                    value ? *value : 0.0, read ? *read : 0.0);
      }
    }
  }
  std::printf("%ld doubles, %ld decided by scaling, %ld differ\n", count, decided, differ);
  return differ == 0 ? 0 : 1;
}
