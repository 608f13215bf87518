/*
 * Unit tests for number text and the expression evaluator. Number_To_Text is checked against fixed
 * cases, and against a reference writer on pseudo-random doubles. Text_To_Number is checked
 * against fixed cases and against std::strtod, and Integer_From_Real on halves and out-of-range
 * values. The Evaluating fixture turns Evaluate_Numeric and Evaluate_Logical results into short
 * strings: "fail:" plus the evaluation message, or the number's text or T/F. The tables can then
 * list expected results for precedence, logical rules, functions and hostile input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "Test_Runtime.h"
#include "support/NumberTextReference.h"
#include "values/Evaluator.h"
#include "values/FunctionRegistry.h"
#include "values/NumberText.h"

using namespace mvx;

TEST(NumberText, WritesFifteenSignificantDigits) {
  struct Case {
    double Value;
    const char* Text;
  };
  // The cases pin the format: -0 writes as 0, and values round to 15 significant digits (2/3 ends
  // in 7, 0.1+0.2 gives 0.3). Exponent form starts below 0.0001 and at 1E15, so 999999999999999.9
  // rounds up and becomes 1E15.
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {14, "14"},
      {-3.5, "-3.5"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {0.1 + 0.2, "0.3"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {1.5e-7, "1.5E-7"},
      {123456789012345, "123456789012345"},
      {999999999999999.4, "999999999999999"},
      {999999999999999.9, "1E15"},
      {1e20, "1E20"},
      {-2e16, "-2E16"},
      {3.141592653589793, "3.14159265358979"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
      {std::nan(""), "NAN"},
  };
  for (const Case& c : cases) EXPECT_EQ(Number_To_Text(c.Value, '.'), c.Text) << c.Value;
  // The separator replaces only the decimal point, in plain and exponent forms alike.
  EXPECT_EQ(Number_To_Text(1.5, ','), "1,5");
  EXPECT_EQ(Number_To_Text(1.5e-7, ','), "1,5E-7");
}

// The number text is 15 significant digits, rounded; it is decided by
// scaling for most values. Both must give the same text.
TEST(NumberText, FastPathAgreesWithFifteenDigitRounding) {
  const auto reference = [](double v) { return Reference_Number_Text(v, '.'); };
  // A xorshift64 generator with a fixed seed, so every run checks the same 200000 values and a
  // failure can be replayed.
  std::uint64_t state = 88172645463325252ull;
  const auto next = [&] {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 200000; ++i) {
    double v = 0;
    switch (i % 4) {
      case 0: {  // any finite double
        const std::uint64_t bits = next();
        std::memcpy(&v, &bits, sizeof v);
        // Random bits can give infinities, NaN or zero; these are skipped, because the fixed cases
        // above cover them.
        if (!std::isfinite(v) || v == 0) continue;
        break;
      }
      case 1:  // integers of every size
        // Shifting by 0 to 62 bits spreads magnitudes from near 2^63 down to 1; only an unshifted
        // value can turn negative through the cast.
        v = static_cast<double>(static_cast<std::int64_t>(next() >> (next() % 63)));
        break;
      case 2:  // short decimals
        v = static_cast<double>(next() % 100000000) /
            std::pow(10.0, static_cast<double>(next() % 12));
        break;
      default:  // results of arithmetic, near rounding boundaries
        // Quotients of small integers scaled by 10^-15 to 10^14 give long digit strings at every
        // magnitude, where the 15th digit's rounding is most likely to go wrong.
        v = (static_cast<double>(next() % 1000) + 1) / (static_cast<double>(next() % 997) + 3) *
            std::pow(10.0, static_cast<double>(next() % 30) - 15);
    }
    // hexfloat prints the exact bits of a failing value.
    ASSERT_EQ(Number_To_Text(v, '.'), reference(v)) << std::hexfloat << v;
  }
}

// Reading in place must give exactly what the C library's reading gives.
TEST(NumberText, ReadingAgreesWithTheCLibrary) {
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  const auto next = [&] {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 100000; ++i) {
    // Builds random decimal text: an optional minus, 1 to 20 digits, an optional fraction of 0 to
    // 17 digits, and sometimes an exponent from -330 to 309, which reaches past double's range at
    // both ends.
    std::string text = next() % 4 == 0 ? "-" : "";
    const int digits = 1 + static_cast<int>(next() % 20);
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + next() % 10);
    if (next() % 2 == 0) {
      text += '.';
      for (int d = static_cast<int>(next() % 18); d > 0; --d)
        text += static_cast<char>('0' + next() % 10);
    }
    if (next() % 3 == 0) text += "E" + std::to_string(static_cast<int>(next() % 640) - 330);
    const auto read = Text_To_Number(text, '.');
    const double expected = std::strtod(text.c_str(), nullptr);
    // An overflow to infinity must be refused rather than read; anything else, underflow included,
    // must equal strtod bit for bit.
    if (std::isinf(expected)) {
      EXPECT_FALSE(read.has_value()) << text;
    } else {
      ASSERT_TRUE(read.has_value()) << text;
      ASSERT_EQ(*read, expected) << text;
    }
  }
}

TEST(NumberText, ReadsOnlyWellFormedNumbers) {
  struct Case {
    const char* Text;
    char Separator;
    std::optional<double> Value;
  };
  // Surrounding spaces, a plus sign and a point with digits on one side only are accepted. The
  // wrong separator, a second point, a missing mantissa or exponent, INF, NAN, hex, trailing
  // letters and an overflowing exponent all give no value.
  const Case cases[] = {
      {"12", '.', 12},     {" -3.5 ", '.', -3.5}, {"+2", '.', 2},     {"1E3", '.', 1000},
      {"1e-2", '.', 0.01}, {".5", '.', 0.5},      {"5.", '.', 5},     {"1,5", ',', 1.5},
      {"1.5", ',', {}},    {"1,5", '.', {}},      {"1.5.2", '.', {}}, {"", '.', {}},
      {"-", '.', {}},      {"E5", '.', {}},       {"1E", '.', {}},    {"INF", '.', {}},
      {"NAN", '.', {}},    {"1e999", '.', {}},    {"12abc", '.', {}}, {"0x10", '.', {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Text_To_Number(c.Text, c.Separator), c.Value) << c.Text;
}

TEST(NumberText, IntegerFromRealRoundsHalvesToEvenAndKeepsLow32Bits) {
  struct Case {
    double Value;
    int Result;
  };
  // Halves go to the even neighbour, and values beyond int range keep their low 32 bits:
  // 2147483648 becomes -2147483648, and 4294967297 (2^32+1) becomes 1. NaN and ±1e30 give 0.
  const Case cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-3.5, -4},
      {0.49, 0},
      {2147483647, 2147483647},
      {2147483648.0, -2147483647 - 1},
      {4294967297.0, 1},
      {std::nan(""), 0},
      {1e30, 0},
      {-1e30, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Integer_From_Real(c.Value), c.Result) << c.Value;
}

namespace {

struct Evaluating : test::Test_Runtime {
  Evaluating() { Prepare({"X"}); }
  std::string Numeric(const std::string& text) {
    const double value = Evaluate_Numeric(Rt, text);
    // A failure is written as "fail:" and the evaluation message, which may be empty; a success is
    // written with '.' as the separator.
    return Evaluation_Failed(Rt) ? "fail:" + Rt.Errors.Evaluation_Message
                                 : Number_To_Text(value, '.');
  }
  std::string Logical(const std::string& text) {
    const bool value = Evaluate_Logical(Rt, text);
    return Evaluation_Failed(Rt) ? "fail" : (value ? "T" : "F");
  }
};

}  // namespace

TEST(Evaluator, TheRulesGiveTheLanguagesPrecedence) {
  Evaluating e;
  struct Case {
    const char* Text;
    const char* Result;
  };
  // Subtraction and division group from the left, so 10-4-3 is 3 and 8/2/2 is 2. A minus is
  // accepted before a number ("3*-2"), but "-(2)" fails with an empty message, as do dangling
  // operators and unbalanced parentheses.
  const Case cases[] = {
      {"2+3*4", "14"},
      {"10-4-3", "3"},
      {"10-4+3", "9"},
      {"8/2/2", "2"},
      {"2*3+4*5", "26"},
      {"2*(3+4)", "14"},
      {"((5))", "5"},
      {"-5+2", "-3"},
      {"3*-2", "-6"},
      {"2+3*(4-1)", "11"},
      {"1-2-3-4", "-8"},
      {"1-(2-3)", "2"},
      {"(1+2)*(3+4)", "21"},
      {"2-3*4+5", "-5"},
      {"1+2-3+4-5", "-1"},
      {"-(2)", "fail:"},
      {"1+", "fail:"},
      {"(1", "fail:"},
      {"1)", "fail:"},
      {"", "fail:"},
      {"1/0/2", "fail:Error when dividing"},
      {"2 # 3", "fail:Sequence error, bad character"},
  };
  for (const Case& c : cases) EXPECT_EQ(e.Numeric(c.Text), c.Result) << c.Text;
}

TEST(Evaluator, LogicalRulesTakeAndOrFromTheLeft) {
  Evaluating e;
  struct Case {
    const char* Text;
    const char* Result;
  };
  // Comparisons bind tighter than AND and OR, and those two apply from the left: "1=1 OR 1=2 AND
  // 1=2" is (T OR F) AND F, so F. NOT needs parentheses, texts compare with = but not <, =< and ><
  // are accepted, and a bare number is no condition.
  const Case cases[] = {
      {"1<2 AND 2<3", "T"},
      {"(1<2) AND (2<3)", "T"},
      {"1<2+1", "T"},
      {"(1<2+1)", "fail"},
      {"1=1 OR 1=2 AND 1=2", "F"},
      {"NOT(1>2)", "T"},
      {"NOT 1>2", "fail"},
      {"\"a\"=\"A\"", "F"},
      {"\"a\"<\"b\"", "fail"},
      {"1<=1", "T"},
      {"1=<1", "T"},
      {"2><2", "F"},
      {"1<2 and 3<2", "F"},
      {"((1<2))", "T"},
      {"1", "fail"},
  };
  for (const Case& c : cases) EXPECT_EQ(e.Logical(c.Text), c.Result) << c.Text;
}

TEST(Evaluator, AFinalTokenThatDoesNotReadIsAnException) {
  Evaluating e;
  // A lone "1/0" throws where "1/0/2" above fails with a message, and X throws as a number. As
  // text, X stays "X" and 12/4 becomes "3", while a quoted "5" reads as the number 5.
  EXPECT_THROW(Evaluate_Numeric(e.Rt, "1/0"), External_Error);
  EXPECT_THROW(Evaluate_Numeric(e.Rt, "X"), External_Error);
  EXPECT_EQ(Evaluate_Numeric(e.Rt, "\"5\""), 5);
  EXPECT_EQ(Evaluate_String(e.Rt, "X"), "X");
  EXPECT_EQ(Evaluate_String(e.Rt, "12/4"), "3");
}

TEST(Evaluator, FunctionFamiliesAreReachedThroughTheirRule) {
  Evaluating e;
  // Function names match regardless of case, nest, and combine with surrounding arithmetic.
  EXPECT_EQ(e.Numeric("abs(-2)+1"), "3");
  EXPECT_EQ(e.Numeric("ABS(ABS(-1))"), "1");
  EXPECT_EQ(e.Numeric("ACOS(2)"), "fail:Number not between -1 and 1");
  // A caught exception inside a function becomes its message.
  EXPECT_EQ(e.Numeric("EVEN(2.5)"), "fail:Error in function");
  EXPECT_EQ(Evaluate_String(e.Rt, "UPPER$(\"a\")+\"b\""), "Ab");
  // An F name without a function of that pattern is left alone.
  EXPECT_EQ(e.Numeric("ABS(\"x\")"), "fail:");
  // Function rules come before array elements: an array named SIN is not read.
  Declare_Array(e.Rt, "SIN", kRealArray1, 3);
  EXPECT_EQ(e.Numeric("SIN(0)"), "0");
}

TEST(Evaluator, HugeAndHostileExpressionsEndWithoutCrashing) {
  Evaluating e;
  std::string sum = "1";
  for (int i = 0; i < 5000; ++i) sum += "+1";
  // A 5001-term sum and 2000 nested parentheses must evaluate fully; 10000 unmatched opening
  // parentheses, an unclosed quote and an embedded NUL must end in a failure or an exception
  // instead.
  EXPECT_EQ(e.Numeric(sum), "5001");
  std::string nested = std::string(2000, '(') + "1" + std::string(2000, ')');
  EXPECT_EQ(e.Numeric(nested), "1");
  EXPECT_EQ(e.Numeric(std::string(10000, '(')), "fail:");
  EXPECT_THROW(e.Numeric("\"unclosed"), External_Error);  // one text token that does not read
  EXPECT_EQ(e.Numeric(std::string("1\0+2", 4)), "fail:Sequence error, bad character");
}
