// Replaying the plans that the rule engine wrote down (values/Evaluator.h):
// the same steps on numbers and texts, with the same number texts.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "values/Evaluator.h"

namespace mvx {

struct Runtime;

struct Plan_Result {
  double Number = 0;
  std::string Text;  // a text result, or the number's token text
  char Letter = 0;   // N, T or L
};

// The cached plan of text: replayed when it can be (true, with the result;
// want_text: with the result's text too), else `record` is the entry the
// rules should write their plan into (or null).
bool Use_Plan(Runtime& rt, Expression_Cache& cache, std::string_view text, bool want_text,
              Plan_Result& result, Compiled_Expression*& record);

// The plan kept for a numeric expression (its trimmed text), or null; for
// callers that keep it by place, good while Plan_Generation stays the same.
const Compiled_Expression* Numeric_Plan(Runtime& rt, std::string_view trimmed);
// Replays a plan as Evaluate_Numeric would; false when the rules must
// evaluate the expression instead.
bool Replay_Numeric(Runtime& rt, const Compiled_Expression& plan, double& value);

// The same for a text expression (its text as Evaluate_String takes it);
// the result as Evaluate_String gives it.
const Compiled_Expression* Text_Plan(Runtime& rt, std::string_view text);
bool Replay_Text(Runtime& rt, const Compiled_Expression& plan, std::string& text);
// The plan of a value's expression: a text one, or a numeric one (trimmed).
const Compiled_Expression* Value_Plan(Runtime& rt, std::string_view text, bool is_text);

// Storage of texts up to this size is kept for the next replay.
inline constexpr std::size_t kKeptTextRoom = 4096;
// Puts a replayed text into target and leaves in text the storage target
// gave up, for the next replay (let go when large).
inline void Store_Replayed_Text(std::string& target, std::string& text) {
  target.swap(text);
  if (text.capacity() > kKeptTextRoom) std::string().swap(text);
}
// The same for a condition (its text as Evaluate_Logical takes it).
const Compiled_Expression* Logical_Plan(Runtime& rt, std::string_view text);
bool Replay_Logical(Runtime& rt, const Compiled_Expression& plan, bool& value);
// A condition that a statement keeps at its place with its plan: replayed
// while the plan is good, else evaluated by the rules, the plan then taken
// again once written. A failure is left in the evaluation error flag.
bool Evaluate_Kept_Condition(Runtime& rt, const std::string& text, const Compiled_Expression*& plan,
                             std::uint64_t& plan_generation);

// Writes the register forms of a plan (numbers, logic and numeric elements
// only; any plan).
void Compile_Registers(Compiled_Expression& plan);

// Functions whose answer depends on their arguments and the run's settings
// only: calling them again gives the same answer, so plans may call them.
bool Is_Pure_Function(const Function_Binding& binding);

// x has no fraction; only for |x| below 2^63, where the cast is exact.
inline bool Whole_Within_64_Bits(double x) {
  return x == static_cast<double>(static_cast<long long>(x));
}

// Read(Write(x)): the number text of a result, read back. A whole number
// below 1E15 has at most 15 digits and no separator: it is written as its
// digits and reads back as it is.
inline bool Written_As_Digits(double x) {
  return std::fabs(x) < 1e15 && Whole_Within_64_Bits(x);
}
// 0 aside: -0 is written 0 and reads back without its sign.
inline bool Whole_And_Short(double x) {
  return x != 0 && Written_As_Digits(x);
}

// A multiple of 1/2^k has at most k decimals, so below 10^(15-k) it has at
// most 15 significant digits: its text reads back as itself. Checked inline
// before the general reading of Number_Text_Value.
inline bool In_Sixteenths(double x) {
  const double size = std::fabs(x);
  return size < 1e11 && size >= 1.0 / 16 && Whole_Within_64_Bits(x * 16);
}

// = < > <= >= <> as 0..5, -1 for anything else; and the comparison itself.
int Comparison_Code(const std::string& op);
bool Compare(int code, double a, double b);

}  // namespace mvx
