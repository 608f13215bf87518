// Replayed expression plans against the rules alone: generated expressions,
// evaluated with changing variable values, must give the same value, the
// same failure and the same message either way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Test_Runtime.h"
#include "fast/Plans.h"
#include "values/Evaluator.h"
#include "values/NumberText.h"
#include "values/RulePattern.h"
#include "values/Text.h"
#include "values/VariableTable.h"

using namespace mvx;

namespace {

// What one evaluation produced. The defaulted == compares all three fields, so a replay must match
// the value, the failure flag and the message at once.
struct Outcome {
  std::string Value;  // the number's bits or the truth, or the exception's text
  bool Failed = false;
  std::string Message;
  bool operator==(const Outcome&) const = default;
};

// Lets gtest print both Outcomes when an ASSERT_EQ on them fails.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << "{" << o.Value << ", " << o.Failed << ", " << o.Message << "}";
}

enum class Kind { Numeric, Logical, Text };

// Evaluates text as the chosen kind. Any std::exception is caught and its text stored as the
// value, so a throwing evaluation can still be compared with another one. The failure flag and
// message are read afterwards whether or not it threw, so they must be set or cleared by the
// evaluation itself.
Outcome Evaluate(Runtime& rt, const std::string& text, Kind kind) {
  Outcome o;
  const bool logical = kind == Kind::Logical;
  try {
    if (kind == Kind::Text) {
      o.Value = "text: " + Evaluate_String(rt, text);
    } else if (logical) {
      o.Value = Evaluate_Logical(rt, text) ? "true" : "false";
    } else {
      const double v = Evaluate_Numeric(rt, text);
      // Bits, so that -0 and 0 differ and NaN equals itself.
      std::uint64_t bits = 0;
      std::memcpy(&bits, &v, sizeof bits);
      o.Value = std::to_string(bits);
    }
  } catch (const std::exception& e) {
    o.Value = std::string("exception: ") + e.what();
  }
  o.Failed = rt.Errors.Evaluation_Error;
  o.Message = rt.Errors.Evaluation_Message;
  return o;
}

// Produces random expressions from a seeded mt19937, so each test sees the same sequence. Every
// nested call passes a larger depth, and each recursive choice is guarded by depth < 2 or depth <
// 3, so every expression is finite.
class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  std::string Numeric(int depth = 0) {
    std::string text = Term(depth);
    const int extra = Pick(4);
    // Adds zero to three more terms, joined by operators written with and without surrounding
    // spaces.
    for (int k = 0; k < extra; ++k) {
      static const char* kOps[] = {" + ", " - ", " * ", " / ", "+", "-", "*", "/"};
      text += kOps[Pick(8)] + Term(depth);
    }
    return text;
  }

  std::string Text(int depth = 0) {
    std::string text = Text_Term(depth);
    for (int k = Pick(3); k > 0; --k) text += (Pick(2) == 0 ? " + " : "+") + Text_Term(depth);
    return text;
  }

  std::string Logical(int depth = 0) {
    // One time in four, two texts are compared with = or <>; otherwise two numeric sides are
    // compared with any of eight spellings, including =< and ><.
    if (Pick(4) == 0) {
      return Text(depth + 1) + (Pick(2) == 0 ? " = " : " <> ") + Text(depth + 1);
    }
    static const char* kCompare[] = {" = ", " < ", " > ", " <= ", " >= ", " <> ", "=<", "><"};
    std::string text = Numeric(depth + 1) + kCompare[Pick(8)] + Numeric(depth + 1);
    // Cases 2 and 3 recurse only while depth < 2; deeper, they fall through, and the bare
    // comparison is returned, as it is for picks 4 and 5.
    switch (Pick(6)) {
      case 0:
        return "(" + text + ")";
      case 1:
        return "NOT(" + text + ")";
      case 2:
        if (depth < 2) return text + " AND " + Logical(depth + 1);
        break;
      case 3:
        if (depth < 2) return "(" + text + ") OR (" + Logical(depth + 1) + ")";
        break;
      default:
        break;
    }
    return text;
  }

 private:
  // Returns a value from 0 to n-1, taken from the next draw of random_.
  int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  std::string Text_Term(int depth) {
    static const char* kTerms[] = {"S$", "T$", "\"ab\"", "\"\"", "\"x,y\"", "Q$(I%)", "Q$(1)"};
    // Below depth 2, seven of nine picks wrap a nested text or number in a text function. The
    // numeric arguments go two levels deeper, so their own nesting is cut off sooner.
    if (depth < 2) {
      switch (Pick(9)) {
        case 0:
          return "LEFT$(" + Text(depth + 1) + ", " + Numeric(depth + 2) + ")";
        case 1:
          return "MID$(" + Text(depth + 1) + ", " + Numeric(depth + 2) + ", 2)";
        case 2:
          return "UPPER$(" + Text(depth + 1) + ")";
        case 3:
          return "STR$(" + Numeric(depth + 1) + ")";
        case 4:
          return "CHR$(" + Numeric(depth + 1) + " + 64)";
        case 5:
          return "LOWER$(" + Text(depth + 1) + ")";
        case 6:
          return "RIGHT$(" + Text(depth + 1) + ", " + Numeric(depth + 2) + ")";
        default:
          break;
      }
    }
    // The plain terms include a text with a comma and Q$(I%), whose index is out of range for the
    // sets where I% is -12 or 7.
    return kTerms[Pick(static_cast<int>(std::size(kTerms)))];
  }

  std::string Term(int depth) {
    // Terms mix integer and real variables, the undeclared Z, the text S$ in numeric position, the
    // malformed "1..2", and array elements with computed, fractional or out-of-range indexes. They
    // also include numbers with long or exponent forms, so failures are generated as well as
    // values.
    static const char* kTerms[] = {"I%",
                                   "J%",
                                   "X",
                                   "Y",
                                   "3",
                                   "0",
                                   "0.5",
                                   "2.25",
                                   "-3",
                                   "1.1",
                                   "-0.75",
                                   "7",
                                   "12345678901234",
                                   "1E5",
                                   "Z",
                                   "S$",
                                   "1..2",
                                   ".5",
                                   "A(I%)",
                                   "A(2)",
                                   "B(I% + 1, J%)",
                                   "B(J%, I%)",
                                   "A(2.0)",
                                   "A(X)",
                                   "B(1,1)",
                                   "A((I% + 2) / 2)"};
    // Below depth 3, one term in five is a parenthesised sub-sum. Below depth 2, one in six of the
    // rest is a numeric function of a nested expression; a pick of 5 falls to default and gives
    // ASC.
    if (depth < 3 && Pick(5) == 0) return "(" + Numeric(depth + 1) + ")";
    if (depth < 2 && Pick(6) == 0) {
      switch (Pick(6)) {
        case 0:
          return "LEN(" + Text(depth + 1) + ")";
        case 4:
          return "INSTR(" + Text(depth + 1) + ", " + Text(depth + 1) + ")";
        case 1:
          return "INT(" + Numeric(depth + 1) + ")";
        case 2:
          return "ABS(" + Numeric(depth + 1) + ")";
        case 3:
          return "VAL(" + Text(depth + 1) + ")";
        default:
          return "ASC(" + Text(depth + 1) + ")";
      }
    }
    return kTerms[Pick(static_cast<int>(std::size(kTerms)))];
  }

  std::mt19937 random_;
};

struct Values {
  int I, J;
  double X, Y;
};

// Looks up every variable the generator uses by name and writes it before an evaluation. S$, T$
// and the element contents are derived from I, J, X and Y, so every set changes them too.
void Set(Runtime& rt, const Values& v) {
  Variable_At(rt, Find_Variable(rt, "I%")).Integer_Value = v.I;
  Variable_At(rt, Find_Variable(rt, "J%")).Integer_Value = v.J;
  Variable_At(rt, Find_Variable(rt, "X")).Real_Value = v.X;
  Variable_At(rt, Find_Variable(rt, "Y")).Real_Value = v.Y;
  // Texts, one with quotes of its own and one that reads as a number.
  Variable_At(rt, Find_Variable(rt, "S$")).String_Value = v.I % 2 == 0 ? "\"Q\"" : "abc";
  // T$ is J followed by ".5", for example "-7.5" when J is -7.
  Variable_At(rt, Find_Variable(rt, "T$")).String_Value = std::to_string(v.J) + ".5";
  Variable_Entry& q = Variable_At(rt, Find_Variable(rt, "Q$"));
  // Element k of Q$ holds k letters z, so element 0 is empty and element 3 is "zzz".
  for (int k = 0; k < 4; ++k)
    Store_String_Element(q, k, 0, std::string(static_cast<std::size_t>(k), 'z'));
  // Elements with short and long decimal forms; indexes go out of range for
  // some of the sets.
  Variable_Entry& a = Variable_At(rt, Find_Variable(rt, "A"));
  // Element k of A holds X*k + 0.1 for k from 0 to 5; with X = 2 that is 0.1, 2.1, 4.1 and so on.
  for (int k = 0; k < 6; ++k) Store_Number_Element(a, k, 0, v.X * k + 0.1);
  Variable_Entry& b = Variable_At(rt, Find_Variable(rt, "B"));
  // Only the diagonal B(k, k) is written, with Y/3 + k.
  for (int k = 0; k < 4; ++k) Store_Number_Element(b, k, k, v.Y / 3 + k);
}

}  // namespace

// Each generated text is evaluated with both separators and every value set. The reference run has
// plans off; three more runs have plans on, and all must give the same outcome.
TEST(ExpressionPlans, ReplaysGiveWhatTheRulesGive) {
  test::Test_Runtime t;
  t.Prepare({"END"});
  t.Execute("DIM I%, J%, X, Y, S$, T$, A(5), B(3, 3), Q$(3)");
  Runtime& rt = t.Rt;
  // The first set has whole values everywhere, so that most plans are
  // written with it and then replayed with the others.
  const Values sets[] = {
      {2, 1, 2, 1},
      {3, -7, 0.1, 2.5},
      {0, 2147483647, 1.0 / 3, -0.0},
      {-12, 5, 1e20, 1e-7},
      {1, 1, 123456789012345.0, 0.3},
      {7, 0, -2.75, 999999999999999.9},
  };
  Generator generate(20261213);
  int replayed = 0;
  for (int n = 0; n < 2400; ++n) {
    // Kinds rotate: one text in four is logical, one is text, and the other half is numeric.
    const Kind kind = n % 4 == 0 ? Kind::Logical : n % 4 == 1 ? Kind::Text : Kind::Numeric;
    const std::string text = kind == Kind::Logical ? generate.Logical()
                             : kind == Kind::Text  ? generate.Text()
                                                   : generate.Numeric();
    for (const bool comma : {false, true}) {
      // The separator and the decimal-point flag are flipped together for each pass.
      rt.Evaluator.Conversion_Separator = comma ? ',' : '.';
      rt.Host.Decimal_Point_Flag = !comma;
      rt.Fast.Invalidate();  // as the statements that change them do
      for (const Values& values : sets) {
        Set(rt, values);
        rt.Fast.Set_On(false);
        const Outcome reference = Evaluate(rt, text, kind);
        rt.Fast.Set_On(true);
        // The second evaluation writes the plan, the later ones replay it.
        for (int k = 0; k < 3; ++k) {
          ASSERT_EQ(Evaluate(rt, text, kind), reference)
              << text << " comma " << comma << " X " << values.X;
        }
      }
    }
    const Plan_Kind plan_kind = kind == Kind::Logical ? Plan_Kind::Logical
                                : kind == Kind::Text  ? Plan_Kind::Text
                                                      : Plan_Kind::Numeric;
    // A text counts as replayed if a plan of its kind is still kept after the last pass. Numeric
    // texts are looked up trimmed, logical and text ones as written.
    if (Kept_Plan(rt, plan_kind, kind == Kind::Numeric ? Trim_View(text) : text) != nullptr) {
      ++replayed;
    }
  }
  // Most generated expressions are plain arithmetic: the plans must be used.
  EXPECT_GT(replayed, 500);
}

// Plans must follow changes to the variable table: after FREE shifts B, and after DIM creates a
// name that once failed, the evaluation must read the current entries.
TEST(ExpressionPlans, DeclaringOrFreeingAVariableMakesANewPlan) {
  test::Test_Runtime t;
  t.Prepare({"END"});
  t.Execute("DIM A, B");
  Runtime& rt = t.Rt;
  Variable_At(rt, Find_Variable(rt, "B")).Real_Value = 4;
  EXPECT_EQ(Evaluate_Numeric(rt, "B * 2"), 8);
  // Evaluated twice, so that a plan exists before the table changes.
  EXPECT_EQ(Evaluate_Numeric(rt, "B * 2"), 8);
  // FREE A moves B down one entry: the plan must not read the old entry.
  t.Execute("FREE A");
  Variable_At(rt, Find_Variable(rt, "B")).Real_Value = 5;
  EXPECT_EQ(Evaluate_Numeric(rt, "B * 2"), 10);
  EXPECT_FALSE(rt.Errors.Evaluation_Error);
  // A name that was no variable becomes one.
  Evaluate_Numeric(rt, "C + 1");
  EXPECT_TRUE(rt.Errors.Evaluation_Error);
  t.Execute("DIM C");
  Variable_At(rt, Find_Variable(rt, "C")).Real_Value = 2;
  EXPECT_EQ(Evaluate_Numeric(rt, "C + 1"), 3);
  EXPECT_FALSE(rt.Errors.Evaluation_Error);
}

// The value a number's text reads back as, found without writing it, is
// what writing and reading give; the inline proofs (whole, binary
// fractions) only ever claim a number reads back as itself when it does.
TEST(ExpressionPlans, NumberTextValuesAgreeWithTheText) {
  // Fixed values near the 15-digit rounding edges and the ends of double's range come first. Then
  // 20000 scaled decimals and 20000 arbitrary bit patterns are added, and each value is tried with
  // both signs.
  std::vector<double> values = {0.0,
                                0.1,
                                0.7,
                                1.0 / 3,
                                2.0 / 3,
                                0.3 + 0.6,
                                1e-5,
                                9.999999999999999e-6,
                                123456789012345.6,
                                99999999999999.95,
                                0.1 + 0.2,
                                1e15 - 0.5,
                                5e-324,
                                1.7976931348623157e308,
                                4.35,
                                1234.5678,
                                0.000123456789012345};
  std::mt19937_64 random(1213);
  std::uniform_int_distribution<long long> digits(1, 999999999999999);
  std::uniform_int_distribution<int> scale(0, 20);
  std::uniform_int_distribution<unsigned long long> bits;
  for (int n = 0; n < 20000; ++n) {
    values.push_back(static_cast<double>(digits(random)) / std::pow(10.0, scale(random)));
    double any = 0;
    const unsigned long long b = bits(random);
    std::memcpy(&any, &b, sizeof any);
    values.push_back(any);
  }
  for (const double x : values) {
    for (const double v : {x, -x}) {
      if (!std::isfinite(v) || v == 0) continue;
      // back is what writing 15 digits and reading them again gives; non-finite values and zero
      // were skipped just above.
      const auto back = Text_To_Number(Number_To_Text(v, '.'), '.');
      if (!back) {
        // The text of the largest doubles, rounded up, reads as too large.
        EXPECT_GT(std::fabs(v), 1e308) << v;
        EXPECT_FALSE(Number_Text_Value(v).has_value()) << v;
        continue;
      }
      // Number_Text_Value may decline to answer, but when it answers it must equal the round trip,
      // sign included.
      if (const auto read = Number_Text_Value(v)) {
        EXPECT_EQ(*read, *back) << Number_To_Text(v, '.');
        EXPECT_EQ(std::signbit(*read), std::signbit(*back)) << v;
      }
      // Whole_And_Short may only be true when the value survives writing and reading unchanged.
      if (Whole_And_Short(v)) {
        EXPECT_EQ(*back, v) << Number_To_Text(v, '.');
      }
    }
  }
}

namespace {

// Puts the long-expression threshold back however a test ends.
struct Long_Expressions_From {
  // The constructor sets the token count from which the chain form is used; copying is deleted, so
  // the restore runs exactly once.
  explicit Long_Expressions_From(std::size_t tokens) { Set_Long_Expression_Threshold(tokens); }
  ~Long_Expressions_From() { Set_Long_Expression_Threshold(kLongExpression); }
  Long_Expressions_From(const Long_Expressions_From&) = delete;
  Long_Expressions_From& operator=(const Long_Expressions_From&) = delete;
};

// Evaluates with plans off, so the rule engine alone produces the outcome under the given
// threshold.
Outcome By_The_Rules(Runtime& rt, const std::string& text, Kind kind, std::size_t threshold) {
  Long_Expressions_From chain(threshold);
  rt.Fast.Set_On(false);
  Outcome o = Evaluate(rt, text, kind);
  rt.Fast.Set_On(true);
  return o;
}

}  // namespace

// Long expressions are rewritten in a chain of tokens rather than in the
// string of letters: every generated expression, rewritten that way from its
// first token, gives the same value, failure and message.
TEST(RuleEngine, TheChainRewritesAsTheStringDoes) {
  test::Test_Runtime t;
  t.Prepare({"END"});
  t.Execute("DIM I%, J%, X, Y, S$, T$, A(5), B(3, 3), Q$(3)");
  Runtime& rt = t.Rt;
  // Three value sets that cover whole, fractional, and very large or very small values.
  const Values sets[] = {{2, 1, 2, 1}, {3, -7, 0.1, 2.5}, {-12, 5, 1e20, 1e-7}};
  Generator generate(1214);
  for (int n = 0; n < 1500; ++n) {
    const Kind kind = n % 4 == 0 ? Kind::Logical : n % 4 == 1 ? Kind::Text : Kind::Numeric;
    const std::string text = kind == Kind::Logical ? generate.Logical()
                             : kind == Kind::Text  ? generate.Text()
                                                   : generate.Numeric();
    for (const Values& values : sets) {
      Set(rt, values);
      // The threshold of 1000000 is far above the token count of any expression here, so this
      // reference stays in the string form.
      const Outcome reference = By_The_Rules(rt, text, kind, 1'000'000);
      ASSERT_EQ(By_The_Rules(rt, text, kind, 0), reference) << text;
      // From the string into the chain and back once it is short.
      ASSERT_EQ(By_The_Rules(rt, text, kind, 6), reference) << text;
    }
  }
}

// Long sums, deep parentheses and long chains of conditions, as a program
// writes them, in both forms; sizes the string form still does quickly.
TEST(RuleEngine, LongSumsAndDeepParenthesesAsTheStringDoes) {
  test::Test_Runtime t;
  t.Prepare({"END"});
  t.Execute("DIM I%, J%, X, Y, S$, T$, A(5), B(3, 3), Q$(3)");
  Runtime& rt = t.Rt;
  Set(rt, {3, -7, 0.1, 2.5});
  const auto repeat = [](const std::string& piece, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) text += piece;
    return text;
  };
  struct Case {
    const char* Name;
    std::string Text;
    Kind How;
  };
  // Every case has hundreds to thousands of operators and operands, well past 256. This includes a
  // failure deep inside, an index out of range at the end, an unreadable number and an unmatched
  // parenthesis, so both chain thresholds must reproduce failures as well as values.
  const Case cases[] = {
      {"a sum", "1" + repeat(" + 1", 3000), Kind::Numeric},
      {"a sum and difference of reals", "X" + repeat(" - 0.1 + Y", 1500), Kind::Numeric},
      {"products within a sum", "1" + repeat(" + X * 3 - 2 / Y", 800), Kind::Numeric},
      {"deep parentheses", repeat("(", 3000) + "X" + repeat(")", 3000), Kind::Numeric},
      {"deep parentheses with sums", repeat("(1 + ", 1500) + "X" + repeat(") * 2", 1500),
       Kind::Numeric},
      {"nested functions", repeat("ABS(", 500) + "-X" + repeat(")", 500), Kind::Numeric},
      {"elements", "A(1)" + repeat(" + A(I%) - B(1, 1)", 600), Kind::Numeric},
      {"a long text", "S$" + repeat(" + \"ab\" + T$", 1500), Kind::Text},
      {"conditions", "X > 0" + repeat(" AND Y < 3 OR I% = 3", 400), Kind::Logical},
      {"deep conditions", repeat("(", 1000) + "X > 0" + repeat(")", 1000), Kind::Logical},
      {"NOT in NOT", repeat("NOT(", 300) + "X > 0" + repeat(")", 300), Kind::Logical},
      {"a failure deep inside", repeat("(", 600) + "1 / 0 + Z" + repeat(")", 600), Kind::Numeric},
      {"an index out of range", "1" + repeat(" + A(2)", 400) + " + A(9)", Kind::Numeric},
      {"a number that cannot be read", "1" + repeat(" + 2", 400) + " + 1..2", Kind::Numeric},
      {"unbalanced", repeat("(", 700) + "1" + repeat(")", 699), Kind::Numeric},
  };
  // The string form is the reference; thresholds 256 and 0 must each reproduce its value, failure
  // and message exactly.
  for (const Case& c : cases) {
    const Outcome reference = By_The_Rules(rt, c.Text, c.How, 1'000'000);
    EXPECT_EQ(By_The_Rules(rt, c.Text, c.How, 256), reference) << c.Name;
    EXPECT_EQ(By_The_Rules(rt, c.Text, c.How, 0), reference) << c.Name;
  }
}
