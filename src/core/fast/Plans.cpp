#include "fast/Plans.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "fast/Forms.h"
#include "host/Runtime.h"
#include "values/FunctionNames.h"
#include "values/FunctionRegistry.h"
#include "values/NumberText.h"
#include "values/Text.h"
#include "values/TextLimits.h"
#include "values/VariableTable.h"

namespace mvx {

namespace {

// The numbers the inline scaling does not decide (zero, the very large and
// very small), kept out of line so that the common case inlines into the
// replays.
[[gnu::noinline]] bool Through_Written_Text(char separator, double x, double& out) {
  if (x == 0) {
    out = 0;  // either zero is written 0
    return true;
  }
  if (!std::isfinite(x)) return false;
  const auto read = Text_To_Number(Number_To_Text(x, separator), separator);
  if (!read) return false;
  out = *read;
  return true;
}

// Written and read with the same separator, into out (false when it does
// not read back): a number mostly reads back by scaling (inline, whole
// numbers too), and only the rest writes and reads its text. The hot paths
// take the answer as a double and a flag, not as an optional, which the
// compiler would pass through memory in pieces and read back whole.
[[gnu::always_inline]] inline bool Through(char separator, double x, double& out) {
  if (Read_Back_Exactly(x, out)) return true;
  return Through_Written_Text(separator, x, out);
}
// The same at a step of a register program, which keeps its power.
[[gnu::always_inline]] inline bool Through(char separator, double x, double& out, double& power) {
  if (Read_Back_Exactly(x, out, power)) return true;
  return Through_Written_Text(separator, x, out);
}
inline std::optional<double> Through_Text(char separator, double x) {
  double read = 0;
  if (!Through(separator, x, read)) return std::nullopt;
  return read;
}

// A real variable's token: its text with the separators normalised.
std::string Variable_Text(const Runtime& rt, double x) {
  std::string t = Number_To_Text(x, rt.Evaluator.Conversion_Separator);
  const bool point = rt.Host.Decimal_Point_Flag;
  const std::size_t at = t.find(point ? ',' : '.');
  if (at != std::string::npos) t[at] = point ? '.' : ',';
  return t;
}

// A real variable's text is written with one separator and read with the
// other setting's: a fraction reads back only when the two agree.
inline bool Separators_Agree(const Runtime& rt) {
  return (rt.Host.Decimal_Point_Flag ? '.' : ',') == rt.Evaluator.Conversion_Separator;
}

// Its value as the rules read it: a text with a separator reads back only
// when both settings agree.
[[gnu::noinline]] std::optional<double> Variable_Through_Written_Text(const Runtime& rt, double x) {
  const char separator = rt.Evaluator.Conversion_Separator;
  if (x == 0) return 0.0;  // either zero is written 0
  if (!std::isfinite(x)) return std::nullopt;
  return Text_To_Number(Variable_Text(rt, x), separator);
}

// A real variable's value as the rules read it (agree: Separators_Agree).
// A short whole number has no separator: it reads back whatever the settings.
[[gnu::always_inline]] inline bool Real_Variable_Value(const Runtime& rt, bool agree, double x,
                                                       double& out) {
  if (agree) {
    if (Read_Back_Exactly(x, out)) return true;
  } else if (Whole_And_Short(x)) {
    out = x;
    return true;
  }
  const auto read = Variable_Through_Written_Text(rt, x);
  if (!read) return false;
  out = *read;
  return true;
}

// Quotes around a text are taken off once, as Strip_Quotes does.
[[gnu::always_inline]] inline std::string_view Without_Quotes(std::string_view t) {
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
  return t;
}

// What a successful evaluation leaves.
inline void Clear_Evaluation_Failure(Runtime& rt) {
  rt.Errors.Evaluation_Error = false;
  rt.Errors.Evaluation_Message.clear();
}

// The epoch covers the variables, both separator settings and the declared
// library functions; the scope, which SUB's locals the names found.
bool Still_Valid(const Runtime& rt, const Compiled_Expression& c) {
  return c.Epoch == rt.Fast.Epoch() && c.Scope == Current_Scope(rt);
}

// Where a number's token text comes from, for the functions that read it.
enum class Source : std::uint8_t { Literal, Integer_Variable, Real_Variable, Computed, Answer };

struct Slot {
  double Value = 0;
  double Raw = 0;  // a real variable's own value
  char Letter = 0;
  Source From = Source::Computed;
  bool Whole = false;  // a literal written as a whole number
  std::uint16_t Token = 0;
  int Text = -1;  // a text, or a function's answer: its place in Texts()
};

// The texts of one replay, kept apart so that slots stay plain bytes; the
// strings are reused from one replay to the next.
struct Text_Pool {
  std::vector<std::string> Strings;
  std::size_t Used = 0;
};

// The replays' working storage lives at namespace scope: the run-time
// evaluates on one thread, and a thread-local or function-local object would
// be checked for its first use on every access.
Text_Pool g_texts;
std::vector<double> g_registers;
std::vector<std::string> g_text_registers;  // their storage is reused
// A text replayed for a target that is not a register's.
std::string g_replayed_text;
// Texts read in place, by register (Text_View, Text_Variable_View).
std::vector<const std::string*> g_text_views;

// A text operand: in place when the reader's bit in Views says so.
[[gnu::always_inline]] inline const std::string& Text_Operand(std::uint8_t views, unsigned bit,
                                                              std::uint16_t x,
                                                              const std::string* t) {
  return (views >> bit) & 1 ? *g_text_views[x] : t[x];
}
std::vector<Slot> g_slot_registers;

Text_Pool& Texts() {
  return g_texts;
}

// Copied into a string of the pool, whose room is reused from one replay to
// the next.
int New_Text(std::string_view text) {
  Text_Pool& pool = Texts();
  if (pool.Used == pool.Strings.size()) pool.Strings.emplace_back();
  pool.Strings[pool.Used].assign(text);
  return static_cast<int>(pool.Used++);
}

int New_Text(std::string&& text) {
  Text_Pool& pool = Texts();
  if (pool.Used == pool.Strings.size()) pool.Strings.emplace_back();
  pool.Strings[pool.Used] = std::move(text);
  return static_cast<int>(pool.Used++);
}

std::string& Text_At(const Slot& slot) {
  return Texts().Strings[static_cast<std::size_t>(slot.Text)];
}

std::string Integer_Text(double value) {
  return std::to_string(static_cast<std::int32_t>(value));
}

// The text of a rounded result is the text of the result it came from.
std::string Computed_Text(const Runtime& rt, double value) {
  return Number_To_Text(value, rt.Evaluator.Conversion_Separator);
}

std::string Text_Of(const Runtime& rt, const Compiled_Expression& c, const Slot& slot) {
  if (slot.Letter == 'T') return Text_At(slot);
  switch (slot.From) {
    case Source::Literal:
      return c.Literal_Texts[slot.Token];
    case Source::Integer_Variable:
      return Integer_Text(slot.Value);
    case Source::Real_Variable:
      return Variable_Text(rt, slot.Raw);
    case Source::Answer:
      return Text_At(slot);
    case Source::Computed:
      break;
  }
  return Computed_Text(rt, slot.Value);
}

// An index as the element rule reads it: a whole number written as such.
// A computed number or a variable's: its text is its digits when it is whole
// and below 1E15.
std::optional<int> Index_Of_Number(double v) {
  if (!Written_As_Digits(v) || std::fabs(v) > 2147483647.0) return std::nullopt;
  return static_cast<int>(v);
}

std::optional<int> Index_Of(const Slot& slot) {
  if (slot.Letter != 'N') return std::nullopt;
  // A number of the text or a function's answer is read from its own text.
  if (slot.From == Source::Literal && !slot.Whole) return std::nullopt;
  if (slot.From == Source::Answer && !Text_To_Whole_Number(Text_At(slot))) return std::nullopt;
  return Index_Of_Number(slot.Value);
}

// Both indexes were read and lie within the array (the second only with two).
[[gnu::always_inline]] inline bool Within(const Variable_Entry& v, const std::optional<int>& i,
                                          const std::optional<int>& j, bool two) {
  return i && j && (two ? Check_Index(v, *i, *j) : Check_Index(v, *i));
}

// A numeric element as the rules read it: through its number text.
[[gnu::always_inline]] inline std::optional<double> Number_Element(const Runtime& rt,
                                                                   const Variable_Entry& v, int i,
                                                                   int j) {
  return Through_Text(rt.Evaluator.Conversion_Separator, Read_Number_Element(v, i, j));
}

// The slot of token i before any step: its variable's value, its number or
// its text. False when a real variable's value leaves the plan's path.
[[gnu::always_inline]] inline bool Load_Slot(Runtime& rt, const Compiled_Expression& c,
                                             std::size_t i, Slot& slot) {
  slot = Slot{};
  slot.Letter = c.Pattern[i];
  slot.Token = static_cast<std::uint16_t>(i);
  if (c.Entries[i] != 0 && (slot.Letter == 'N' || slot.Letter == 'T')) {
    const Variable_Entry& v = Variable_At(rt, c.Entries[i]);
    if (v.Kind == kIntegerScalar) {
      slot.Value = v.Integer_Value;
      slot.From = Source::Integer_Variable;
    } else if (v.Kind == kRealScalar) {
      if (!Real_Variable_Value(rt, Separators_Agree(rt), v.Real_Value, slot.Value)) return false;
      slot.Raw = v.Real_Value;
      slot.From = Source::Real_Variable;
    } else {
      slot.Text = New_Text(Without_Quotes(v.String_Value));
    }
  } else if (slot.Letter == 'N') {
    slot.Value = c.Literals[i];
    slot.From = Source::Literal;
    slot.Whole = c.Whole[i];
  } else if (slot.Letter == 'T') {
    slot.Text = New_Text(c.Literal_Texts[i]);
  }
  return true;
}

// The texts an argument makes when read, as Text_Of writes them.
std::string Integer_Argument_Text(const Runtime&, const Function_Argument& a) {
  return Integer_Text(a.Number);
}

std::string Real_Argument_Text(const Runtime& rt, const Function_Argument& a) {
  return Variable_Text(rt, a.Raw);
}

std::string Computed_Argument_Text(const Runtime& rt, const Function_Argument& a) {
  return Computed_Text(rt, a.Number);
}

// The argument the rules would give for a slot (Text_Of), its text made
// only if the handler reads it.
Function_Argument Argument_Of(const Compiled_Expression& c, const Slot& slot) {
  Function_Argument a;
  if (slot.Letter == 'T' || slot.From == Source::Answer) {
    a.Text = &Text_At(slot);
    return a;
  }
  a.Number = slot.Value;
  a.Has_Number = true;
  switch (slot.From) {
    case Source::Literal:
      a.Text = &c.Literal_Texts[slot.Token];
      a.Whole = slot.Whole;
      return a;
    case Source::Integer_Variable:
      a.Make_Text = Integer_Argument_Text;
      a.Whole = true;
      return a;
    case Source::Real_Variable:
      a.Make_Text = Real_Argument_Text;
      a.Raw = slot.Raw;
      break;
    default:
      a.Make_Text = Computed_Argument_Text;
      break;
  }
  // Below 1E15 a number's text is its digits exactly when it is whole.
  a.Whole = Written_As_Digits(slot.Value);
  return a;
}

// Calls the function; false when it throws, fails or answers other than
// letter (the rules then call it again and give the failure).
bool Answered_As(const Function_Binding& function, Function_Call& call, char letter) {
  try {
    function.Handler(call);
  } catch (const std::exception&) {
    return false;
  }
  return !call.Failed() && call.Answered() && call.Result_Letter() == letter;
}

// What a number answer's text reads back as (0 for either zero), when that
// is decided without writing it; at a step of a register program, with the
// power the step keeps.
[[gnu::always_inline]] inline bool Answer_Into(double number, double& out,
                                               double* power = nullptr) {
  if (number == 0) {
    out = 0;
    return true;
  }
  return power != nullptr ? Read_Back_Exactly(number, out, *power) : Read_Back_Exactly(number, out);
}
std::optional<double> Answer_Number_Value(const Function_Call& call) {
  double read = 0;
  if (!Answer_Into(call.Number_Result(), read)) return std::nullopt;
  return read;
}

// A function of numbers with a kernel answers from the numbers its handler
// would read, without the call; nothing when it has none, the kernel
// declines or the answer's text must be written (the call then does it).
[[gnu::always_inline]] inline bool Kernel_Answer(const Runtime& rt,
                                                 const Function_Binding& function,
                                                 const double* numbers, double& out,
                                                 double* power = nullptr) {
  double answer = 0;
  return function.Kernel != nullptr && function.Kernel(rt, numbers, answer) &&
         Answer_Into(answer, out, power);
}

// Calls the function of a step with the token texts the rules would give it;
// nothing when it fails (the rules call it again and give the failure).
std::optional<Slot> Function_Answer(Runtime& rt, const Compiled_Expression& c,
                                    const Plan_Step& step, const Slot* const* argument_slots,
                                    std::size_t count) {
  // The slots' values are what a handler would read from their texts.
  if (step.Function->Kernel != nullptr && step.Letter == 'N' && count <= 3) {
    double numbers[3] = {};
    bool all_numbers = true;
    for (std::size_t k = 0; k < count; ++k) {
      all_numbers = all_numbers && argument_slots[k]->Letter == 'N';
      numbers[k] = argument_slots[k]->Value;
    }
    Slot answer;
    if (all_numbers && Kernel_Answer(rt, *step.Function, numbers, answer.Value)) {
      answer.Letter = 'N';
      return answer;
    }
  }
  // Only the arguments there are get made (they are plain data).
  union Arguments {
    Arguments() {}
    Function_Argument Items[Function_Call::kMostArguments];
  } arguments;
  if (count > Function_Call::kMostArguments) return std::nullopt;
  // A text answer may be written straight into a text of the pool, taken
  // before the arguments point into the pool (taking one may move them).
  const int room = step.Letter == 'T' ? New_Text(std::string_view()) : -1;
  for (std::size_t k = 0; k < count; ++k) {
    new (&arguments.Items[k]) Function_Argument(Argument_Of(c, *argument_slots[k]));
  }
  Function_Call call(rt, arguments.Items, count);
  if (room >= 0) call.Lend_Answer_Room(Texts().Strings[static_cast<std::size_t>(room)]);
  if (!Answered_As(*step.Function, call, step.Letter)) return std::nullopt;
  Slot answer;
  answer.Letter = step.Letter;
  if (step.Letter == 'N') {
    if (const auto read = Answer_Number_Value(call)) {
      // What its text reads back as (0 for either zero): the slot is a
      // computed number, whose text is the answer's text again.
      answer.Value = *read;
    } else {
      answer.Text = New_Text(call.Result());
      const auto value = Text_To_Number(Text_At(answer), rt.Evaluator.Conversion_Separator);
      if (!value) return std::nullopt;
      answer.Value = *value;
      answer.From = Source::Answer;
    }
  } else {
    answer.Text = call.Answer_In_Room() ? room : New_Text(call.Take_Result());
  }
  return answer;
}

// The arguments of a function step: every second token after its "(".
std::size_t Argument_Count(const Plan_Step& step) {
  return step.Count > 2 ? (static_cast<std::size_t>(step.Count) - 2) / 2 : 0;
}

// An element step: the element at the index slots, nothing when an index is
// not a whole number in range or its number does not read back.
std::optional<Slot> Element_Of(Runtime& rt, const Plan_Step& step, const Slot& first,
                               const Slot* second) {
  const Variable_Entry& v = Variable_At(rt, step.Entry);
  const auto i = Index_Of(first);
  const auto j = second != nullptr ? Index_Of(*second) : std::optional<int>(0);
  if (!Within(v, i, j, second != nullptr)) return std::nullopt;
  Slot element;
  if (Element_Type(v.Kind) == 2) {
    element.Letter = 'T';
    element.Text = New_Text(Read_String_Element(v, *i, *j));
  } else {
    const auto value = Number_Element(rt, v, *i, *j);
    if (!value) return std::nullopt;
    element.Letter = 'N';
    element.Value = *value;
  }
  return element;
}

// The steps between two numbers: arithmetic, comparisons, AND and OR.
bool Is_Binary_Step(Op op) {
  return op == Op::Divide || op == Op::Multiply || op == Op::Add || op == Op::Subtract ||
         op == Op::Compare || op == Op::And || op == Op::Or;
}

struct Binary_Result {
  double Value;
  char Letter;  // N or L
};

// A step between two values: arithmetic (its result through its number
// text), a comparison or AND/OR. Nothing when it leaves the plan's path.
[[gnu::always_inline]] inline std::optional<Binary_Result> Binary(Op op, std::uint8_t compare,
                                                                  double a, double b,
                                                                  char separator) {
  double result = 0;
  switch (op) {
    case Op::Divide:
      result = a / b;
      break;
    case Op::Multiply:
      result = a * b;
      break;
    case Op::Add:
      result = a + b;
      break;
    case Op::Subtract:
      result = a - b;
      break;
    case Op::Compare:
      return Binary_Result{Compare(compare, a, b) ? 1.0 : 0.0, 'L'};
    case Op::And:
      return Binary_Result{a != 0 && b != 0 ? 1.0 : 0.0, 'L'};
    case Op::Or:
      return Binary_Result{a != 0 || b != 0 ? 1.0 : 0.0, 'L'};
    default:
      return std::nullopt;
  }
  const auto read_back = Through_Text(separator, result);
  if (!read_back) return std::nullopt;
  return Binary_Result{*read_back, 'N'};
}

using Instruction = Compiled_Expression::Instruction;
using Code = Compiled_Expression::Code;

// An element step on registers, as Element_Of does it for numbers: nothing
// when an index is not a whole number in range or the value does not read
// back, or the array holds texts.
std::optional<double> Register_Element(const Runtime& rt, const Instruction& in, double first,
                                       double second) {
  // Index registers hold computed numbers or variables' values (numbers of
  // the text were checked when the plan was written).
  const Variable_Entry& v = Variable_At(rt, in.Entry);
  const bool two = in.Code == Code::Element2;
  const auto i = Index_Of_Number(first);
  const auto j = two ? Index_Of_Number(second) : std::optional<int>(0);
  if (!Within(v, i, j, two) || Element_Type(v.Kind) == 2) return std::nullopt;
  return Number_Element(rt, v, *i, *j);
}

// A function step on registers, as Function_Answer calls it for number
// slots: the same numbers, the same Whole flags, a literal's own text and
// otherwise the number's text (which is also a variable's own text while
// both separator settings agree, a condition of the program). Nothing when
// the function fails or its answer leaves the path.
[[gnu::noinline]] std::optional<double> Register_Function(Runtime& rt, const Compiled_Expression& c,
                                                          const Instruction& in, const double* r,
                                                          std::string* t) {
  // Only the arguments there are get made (they are plain data).
  union Arguments {
    Arguments() {}
    Function_Argument Items[3];
  } made;
  Function_Argument* arguments = made.Items;
  const std::uint16_t places[3] = {in.B, in.C, in.D};
  for (std::size_t k = 0; k < in.Count; ++k) {
    Function_Argument& a = *new (&arguments[k]) Function_Argument;
    if ((in.Texts >> k) & 1) {
      a.Text = &Text_Operand(in.Views, static_cast<unsigned>(k), places[k], t);
      continue;
    }
    a.Number = r[places[k]];
    a.Has_Number = true;
    if ((in.Literal >> k) & 1) {
      a.Text = &c.Literal_Texts[places[k]];
      a.Whole = c.Whole[places[k]];
    } else {
      a.Make_Text = Computed_Argument_Text;
      a.Whole = Written_As_Digits(a.Number);
    }
  }
  Function_Call call(rt, arguments, in.Count);
  if (in.Answer == 'T') {
    // Written straight into the answer's register, whose room is reused.
    std::string& answer = t[in.A];
    call.Lend_Answer_Room(answer);
    if (!Answered_As(*in.Function, call, 'T')) return std::nullopt;
    if (!call.Answer_In_Room()) answer = call.Take_Result();
    return 0.0;
  }
  if (!Answered_As(*in.Function, call, 'N')) return std::nullopt;
  return Answer_Number_Value(call);
}

// A function with a handler for kernel calls, run on the registers: the
// same texts, numbers and Whole flags as Register_Function gives the
// general call. False when the handler declines or throws, or the answer
// is not what the plan expects (the general call then runs).
// Whether number argument k is a whole number as a handler would read it:
// as its text is written, for a number written in the expression.
[[gnu::always_inline]] inline bool Whole_Argument(const Compiled_Expression& c,
                                                  const Instruction& in, unsigned k,
                                                  std::uint16_t place, const double* r) {
  return (in.Literal >> k) & 1 ? c.Whole[place] != 0 : Written_As_Digits(r[place]);
}

[[gnu::always_inline]] inline bool Kernel_Function(Runtime& rt, const Compiled_Expression& c,
                                                   const Instruction& in, const double* r,
                                                   std::string* t, double& out) {
  Kernel_Call call(rt, t[in.A]);
  const std::uint16_t places[3] = {in.B, in.C, in.D};
  for (std::size_t k = 0; k < in.Count; ++k) {
    const std::uint16_t place = places[k];
    if ((in.Texts >> k) & 1) {
      call.Texts[k] = &Text_Operand(in.Views, static_cast<unsigned>(k), place, t);
    } else {
      call.Numbers[k] = r[place];
      call.Whole[k] = Whole_Argument(c, in, static_cast<unsigned>(k), place, r);
    }
  }
  try {
    if (!in.Function->On_Kernel_Call(call) || call.Result_Letter() != in.Answer) return false;
  } catch (const std::exception&) {
    return false;
  }
  if (in.Answer == 'T') {
    out = 0;
    return true;
  }
  return Answer_Into(call.Number_Result(), out);
}

// Where the element at the index registers lies in its array; false for
// an index that is not whole or not within the array (the general path then
// takes it).
template <bool Two>
[[gnu::always_inline]] inline bool Place_Of(const Variable_Entry& v, const Instruction& in,
                                            const double* r, std::size_t& at) {
  const double first = r[in.B];
  if (!(first >= 0 && first < v.First_Size)) return false;
  const int i = static_cast<int>(first);  // within int now
  if (static_cast<double>(i) != first) return false;
  at = static_cast<std::size_t>(i);
  if constexpr (Two) {
    const double second = r[in.C];
    if (!(second >= 0 && second < v.Second_Size)) return false;
    const int j = static_cast<int>(second);
    if (static_cast<double>(j) != second) return false;
    at = at * static_cast<std::size_t>(v.Second_Size) + static_cast<std::size_t>(j);
  }
  return true;
}

// The element of an array of reals (through its number text) or integers
// at place at, into out.
template <bool Reals>
[[gnu::always_inline]] inline bool Element_Value(char separator, const Variable_Entry& v,
                                                 std::size_t at, double& out) {
  if constexpr (Reals) {
    // A value the fast path stored and knew to read back as itself.
    const double x = v.Reals[at];
    if (at < v.Fixed_Reals.size() && Fixed_Bits(x) == v.Fixed_Reals[at]) {
      out = x;
      return true;
    }
    return Through(separator, x, out);
  } else {
    out = v.Integers[at];
    return true;
  }
}

// The element at the integer variables Index (and Index2): the same place
// as Place_Of finds for their values, which are whole.
template <bool Two, bool Reals>
[[gnu::always_inline]] inline bool Element_At(char separator, const Instruction& in, double& out) {
  const Variable_Entry& v = *in.Variable;
  const std::int32_t i = in.Index->Integer_Value;
  if (i < 0 || i >= v.First_Size) return false;
  auto at = static_cast<std::size_t>(i);
  if constexpr (Two) {
    const std::int32_t j = in.Index2->Integer_Value;
    if (j < 0 || j >= v.Second_Size) return false;
    at = at * static_cast<std::size_t>(v.Second_Size) + static_cast<std::size_t>(j);
  }
  return Element_Value<Reals>(separator, v, at, out);
}

// The element at the index registers of an array of reals (through its
// number text) or integers.
template <bool Two, bool Reals>
[[gnu::always_inline]] inline bool Element_In_Place(char separator, const Instruction& in,
                                                    const double* r, double& out) {
  std::size_t at = 0;
  if (!Place_Of<Two>(*in.Variable, in, r, at)) return false;
  return Element_Value<Reals>(separator, *in.Variable, at, out);
}

// The element at the index registers of an array of texts, into out.
template <bool Two>
[[gnu::always_inline]] inline bool Text_Element_In_Place(const Instruction& in, const double* r,
                                                         std::string& out) {
  std::size_t at = 0;
  if (!Place_Of<Two>(*in.Variable, in, r, at)) return false;
  out.assign(in.Variable->Strings[at]);
  return true;
}

// A number argument as Kernel_Call::Integer reads it: whole (as its text
// is, for a number written in the expression) and within 32 bits.
[[gnu::always_inline]] inline bool Integer_Argument(const Compiled_Expression& c,
                                                    const Instruction& in, unsigned k,
                                                    std::uint16_t place, const double* r,
                                                    int& out) {
  const double x = r[place];
  if (!Whole_Argument(c, in, k, place, r) || !Within_32_Bits(x)) return false;
  out = static_cast<int>(x);
  return true;
}

// A part of a text (or of the target itself) into the target, in the
// target's own room when it is no longer than what the target holds.
[[gnu::always_inline]] inline void Copy_Into(std::string& target, std::string_view part) {
  if (part.size() <= target.size()) {
    if (!part.empty()) std::memmove(target.data(), part.data(), part.size());
    target.resize(part.size());
  } else {
    target.assign(part);
  }
}

// A part of a text as a function's text answer, as Kernel_Call takes it
// (not past the longest text; its number 0); false when too long.
[[gnu::always_inline]] inline bool Answer_Part(std::string& target, std::string_view part,
                                               double& number) {
  if (part.size() > kMaxTextLength) return false;
  Copy_Into(target, part);
  number = 0;
  return true;
}

// Writes where each step's code lies (Instruction::Label), for the program
// and the programs its chain goes on to.
[[gnu::noinline]] void Thread(const Compiled_Expression& c, const void* const* steps) {
  for (const Compiled_Expression* plan = &c; plan != nullptr; plan = plan->Program.back().Next) {
    for (const Instruction& in : plan->Program) {
      in.Label = steps[static_cast<std::size_t>(in.Code)];
    }
  }
}

// The statements of a loop body's chain done in the turn running (see
// Replay_Body).
std::size_t g_body_statement = 0;

// The register program of a plan: the same values, checks and number texts
// as the slot replay; false when a step leaves the plan's path. Texts are
// left in the text registers. Each step ends in its own jump to the next
// step's code (threaded dispatch): a processor predicts each of those
// jumps from the step it follows, where one shared jump would mostly miss.
[[gnu::noinline]] bool Replay_Registers(Runtime& rt, const Compiled_Expression& first,
                                        double& value) {
  // The program running: a loop body's chain goes on from one to the next.
  const Compiled_Expression* c = &first;
  // In the order of Compiled_Expression::Code.
  static const void* const kSteps[] = {&&Constant,
                                       &&Integer,
                                       &&Real,
                                       &&Add,
                                       &&Subtract,
                                       &&Multiply,
                                       &&Divide,
                                       &&Compare,
                                       &&And,
                                       &&Or,
                                       &&Not,
                                       &&Element,
                                       &&Element2,
                                       &&Function,
                                       &&Add_Constant,
                                       &&Subtract_Constant,
                                       &&Multiply_Constant,
                                       &&Divide_Constant,
                                       &&Compare_Constant,
                                       &&Real_Element,
                                       &&Integer_Element,
                                       &&Real_Element2,
                                       &&Integer_Element2,
                                       &&Text,
                                       &&Text_Variable,
                                       &&Concatenate,
                                       &&Compare_Texts,
                                       &&Text_Element,
                                       &&Text_Element2,
                                       &&Text_Function,
                                       &&Text_View,
                                       &&Text_Variable_View,
                                       &&Real_Element_At,
                                       &&Integer_Element_At,
                                       &&Real_Element2_At,
                                       &&Integer_Element2_At,
                                       &&Left_Text,
                                       &&Mid_Text,
                                       &&Text_Length,
                                       &&Add_Last_A,
                                       &&Subtract_Last_A,
                                       &&Multiply_Last_A,
                                       &&Divide_Last_A,
                                       &&Compare_Last_A,
                                       &&Add_Last_B,
                                       &&Subtract_Last_B,
                                       &&Multiply_Last_B,
                                       &&Divide_Last_B,
                                       &&Compare_Last_B,
                                       &&Add_Constant_Last,
                                       &&Subtract_Constant_Last,
                                       &&Multiply_Constant_Last,
                                       &&Divide_Constant_Last,
                                       &&Compare_Constant_Last,
                                       &&Number_Function,
                                       &&Number_Function_Last,
                                       &&Store_Real,
                                       &&Store_Real_Last,
                                       &&Store_Integer,
                                       &&Store_Integer_Last,
                                       &&Next_Statement,
                                       &&Finished_Last,
                                       &&Finished};
  static_assert(std::size(kSteps) == static_cast<std::size_t>(Code::End) + 1);
  // Both hold a register per token of any plan with this form (see its compiler).
  double* r = g_registers.data();
  std::string* t = g_text_registers.data();
  const char separator = rt.Evaluator.Conversion_Separator;
  const Instruction* in = c->Program.data();
  double* a = nullptr;
  // The number the step just before answered (see Use_Last), kept in a
  // processor register by the steps that answer one.
  double last = 0;
// The next step (End finishes).
#define MVX_NEXT_STEP() \
  do {                  \
    ++in;               \
    a = &r[in->A];      \
    goto * in->Label;   \
  } while (false)
// A number answer: into the step's register, and at hand for the next.
#define MVX_ANSWER(x)         \
  do {                        \
    const double answer_ = x; \
    *a = answer_;             \
    last = answer_;           \
    MVX_NEXT_STEP();          \
  } while (false)
// An arithmetic answer, through the number text.
#define MVX_THROUGH(x)                                          \
  do {                                                          \
    double read_ = 0;                                           \
    if (!Through(separator, x, read_, in->Power)) return false; \
    MVX_ANSWER(read_);                                          \
  } while (false)
// A function of one number; what it declines (NaN) or what does not read
// back by scaling goes to the general step.
#define MVX_ONE_NUMBER(x)                                                                         \
  do {                                                                                            \
    double read_ = 0;                                                                             \
    if (Through(separator, in->Function->One_Number(rt, x), read_, in->Power)) MVX_ANSWER(read_); \
    goto Function;                                                                                \
  } while (false)
  if (in->Label == nullptr) [[unlikely]] {
    Thread(*c, kSteps);
  }
  a = &r[in->A];
  goto * in->Label;

Constant:
  MVX_ANSWER(in->Constant);
Integer:
  MVX_ANSWER(in->Variable->Integer_Value);
Real : {
  // A value the fast path stored and knew to read back as itself.
  const double x = in->Variable->Real_Value;
  if (c->Separators_Agree && Fixed_Bits(x) == in->Variable->Fixed_Real) MVX_ANSWER(x);
  double read = 0;
  if (!Real_Variable_Value(rt, c->Separators_Agree, x, read)) return false;
  MVX_ANSWER(read);
}
Add:
  MVX_THROUGH(*a + r[in->B]);
Add_Last_A:
  MVX_THROUGH(last + r[in->B]);
Add_Last_B:
  MVX_THROUGH(*a + last);
Subtract:
  MVX_THROUGH(*a - r[in->B]);
Subtract_Last_A:
  MVX_THROUGH(last - r[in->B]);
Subtract_Last_B:
  MVX_THROUGH(*a - last);
Multiply:
  MVX_THROUGH(*a * r[in->B]);
Multiply_Last_A:
  MVX_THROUGH(last * r[in->B]);
Multiply_Last_B:
  MVX_THROUGH(*a * last);
Divide:
  MVX_THROUGH(*a / r[in->B]);
Divide_Last_A:
  MVX_THROUGH(last / r[in->B]);
Divide_Last_B:
  MVX_THROUGH(*a / last);
Compare:
  MVX_ANSWER(mvx::Compare(in->Compare, *a, r[in->B]) ? 1.0 : 0.0);
Compare_Last_A:
  MVX_ANSWER(mvx::Compare(in->Compare, last, r[in->B]) ? 1.0 : 0.0);
Compare_Last_B:
  MVX_ANSWER(mvx::Compare(in->Compare, *a, last) ? 1.0 : 0.0);
Add_Constant:
  MVX_THROUGH(*a + in->Constant);
Add_Constant_Last:
  MVX_THROUGH(last + in->Constant);
Subtract_Constant:
  MVX_THROUGH(*a - in->Constant);
Subtract_Constant_Last:
  MVX_THROUGH(last - in->Constant);
Multiply_Constant:
  MVX_THROUGH(*a * in->Constant);
Multiply_Constant_Last:
  MVX_THROUGH(last * in->Constant);
Divide_Constant:
  MVX_THROUGH(*a / in->Constant);
Divide_Constant_Last:
  MVX_THROUGH(last / in->Constant);
Compare_Constant:
  MVX_ANSWER(mvx::Compare(in->Compare, *a, in->Constant) ? 1.0 : 0.0);
Compare_Constant_Last:
  MVX_ANSWER(mvx::Compare(in->Compare, last, in->Constant) ? 1.0 : 0.0);
And:
  *a = *a != 0 && r[in->B] != 0 ? 1.0 : 0.0;
  MVX_NEXT_STEP();
Or:
  *a = *a != 0 || r[in->B] != 0 ? 1.0 : 0.0;
  MVX_NEXT_STEP();
Not:
  *a = r[in->B] != 0 ? 0.0 : 1.0;
  MVX_NEXT_STEP();
// The array's kind was known when the plan was written: read in place.
Real_Element:
  if (!Element_In_Place<false, true>(separator, *in, r, *a)) return false;
  MVX_NEXT_STEP();
Integer_Element:
  if (!Element_In_Place<false, false>(separator, *in, r, *a)) return false;
  MVX_NEXT_STEP();
Real_Element2:
  if (!Element_In_Place<true, true>(separator, *in, r, *a)) return false;
  MVX_NEXT_STEP();
Integer_Element2:
  if (!Element_In_Place<true, false>(separator, *in, r, *a)) return false;
  MVX_NEXT_STEP();
Element:
Element2 : {
  const auto element =
      Register_Element(rt, *in, r[in->B], in->Code == Code::Element2 ? r[in->C] : 0.0);
  if (!element) return false;
  *a = *element;
  MVX_NEXT_STEP();
}
Function:
  // A function of numbers with a kernel answers without the call. One
  // argument (most) is read where it lies; more are gathered in order.
  {
    const double* numbers = &r[in->B];
    double gathered[3];
    if (in->Count > 1) {
      gathered[0] = r[in->B];
      gathered[1] = r[in->C];
      gathered[2] = r[in->D];
      numbers = gathered;
    }
    double answer = 0;
    if (Kernel_Answer(rt, *in->Function, numbers, answer, &in->Power)) MVX_ANSWER(answer);
  }
  goto Text_Function;
Number_Function:
  MVX_ONE_NUMBER(r[in->B]);
Number_Function_Last:
  MVX_ONE_NUMBER(last);
Text_Function : {
  if (in->Function->On_Kernel_Call != nullptr && Kernel_Function(rt, *c, *in, r, t, *a)) {
    MVX_ANSWER(*a);
  }
  const auto answer = Register_Function(rt, *c, *in, r, t);
  if (!answer) return false;
  MVX_ANSWER(*answer);
}
Text:
  Copy_Into(t[in->A], c->Literal_Texts[in->A]);
  MVX_NEXT_STEP();
Text_Variable:
  Copy_Into(t[in->A], Without_Quotes(in->Variable->String_Value));
  MVX_NEXT_STEP();
Text_View:
  g_text_views[in->A] = &c->Literal_Texts[in->A];
  MVX_NEXT_STEP();
Text_Variable_View : {
  const std::string& text = in->Variable->String_Value;
  const std::string_view without = Without_Quotes(text);
  if (without.size() == text.size()) {
    g_text_views[in->A] = &text;
  } else {
    t[in->A].assign(without);
    g_text_views[in->A] = &t[in->A];
  }
  MVX_NEXT_STEP();
}
Concatenate : {
  // Past the longest text: the rules report it, before anything grows.
  const std::string_view part = Text_Operand(in->Views, 1, in->B, t);
  if (part.size() > kMaxTextLength - std::min(kMaxTextLength, t[in->A].size())) return false;
  t[in->A] += part;
  MVX_NEXT_STEP();
}
Compare_Texts:
  *a = (in->Compare == 0) ==
               (Text_Operand(in->Views, 0, in->A, t) == Text_Operand(in->Views, 1, in->B, t))
           ? 1.0
           : 0.0;
  MVX_NEXT_STEP();
Text_Element:
  if (!Text_Element_In_Place<false>(*in, r, t[in->A])) return false;
  MVX_NEXT_STEP();
Text_Element2:
  if (!Text_Element_In_Place<true>(*in, r, t[in->A])) return false;
  MVX_NEXT_STEP();
// An element at its integer variables, as its number answer.
#define MVX_ELEMENT_AT(two, reals)                                       \
  do {                                                                   \
    double element_ = 0;                                                 \
    if (!Element_At<two, reals>(separator, *in, element_)) return false; \
    MVX_ANSWER(element_);                                                \
  } while (false)
Real_Element_At:
  MVX_ELEMENT_AT(false, true);
Integer_Element_At:
  MVX_ELEMENT_AT(false, false);
Real_Element2_At:
  MVX_ELEMENT_AT(true, true);
Integer_Element2_At:
  MVX_ELEMENT_AT(true, false);
#undef MVX_ELEMENT_AT
Left_Text : {
  int count = 0;
  if (!Integer_Argument(*c, *in, 1, in->C, r, count) || count < 0) goto Text_Function;
  const std::string_view part = std::string_view(Text_Operand(in->Views, 0, in->B, t))
                                    .substr(0, static_cast<std::size_t>(count));
  if (!Answer_Part(t[in->A], part, *a)) goto Text_Function;
  MVX_NEXT_STEP();
}
Mid_Text : {
  int from = 0, count = 0;
  if (!Integer_Argument(*c, *in, 1, in->C, r, from) ||
      !Integer_Argument(*c, *in, 2, in->D, r, count) || from <= 0 || count <= 0) {
    goto Text_Function;
  }
  if (!Answer_Part(t[in->A], Text_Slice(Text_Operand(in->Views, 0, in->B, t), from, count), *a)) {
    goto Text_Function;
  }
  MVX_NEXT_STEP();
}
Text_Length:
  // Whole and short: it reads back as itself.
  *a = static_cast<double>(Text_Operand(in->Views, 0, in->B, t).size());
  MVX_NEXT_STEP();
// A statement of a loop's body done: what the assignment leaves, then the
// next statement's program, or the turn done.
#define MVX_STATEMENT_DONE()      \
  do {                            \
    Clear_Evaluation_Failure(rt); \
    goto Next_Statement;          \
  } while (false)
Store_Real:
  last = r[in->B];
  goto Store_Real_Last;
Store_Real_Last:
  in->Target->Real_Value = last;
  if (in->Fixed) in->Target->Fixed_Real = Fixed_Bits(last);
  MVX_STATEMENT_DONE();
Store_Integer:
  last = r[in->B];
  goto Store_Integer_Last;
Store_Integer_Last:
  in->Target->Integer_Value = Integer_From_Real(last);
  MVX_STATEMENT_DONE();
Next_Statement:
  rt.Errors.Reported_In_Evaluation = false;
  ++g_body_statement;
  if (in->Next == nullptr) return true;
  c = in->Next;
  in = c->Program.data();
  a = &r[in->A];
  goto * in->Label;
#undef MVX_STATEMENT_DONE
#undef MVX_ONE_NUMBER
#undef MVX_THROUGH
#undef MVX_ANSWER
#undef MVX_NEXT_STEP

Finished_Last:
  value = last;
  return true;
Finished:
  // A text result has no number (the slot replay's 0).
  value = c->Result_Letter == 'T' ? 0.0 : r[c->Result_Register];
  return true;
}

// The plan's answer from its last slot; its text in *text_into when given.
Plan_Result Result_Of(const Runtime& rt, const Compiled_Expression& c, const Slot& last,
                      bool want_text, std::string* text_into) {
  Plan_Result result;
  result.Letter = last.Letter;
  result.Number = last.Value;
  std::string& text = text_into != nullptr ? *text_into : result.Text;
  if (want_text && result.Letter == 'T') {
    // The replay is over: its last text is taken, not copied, and what the
    // caller's string held takes its place (a caller that keeps handing in
    // the same string moves no storage; large rooms are let go).
    Store_Replayed_Text(text, Text_At(last));
  } else if (want_text && result.Letter == 'N') {
    text = Text_Of(rt, c, last);
  } else {
    text.clear();
  }
  return result;
}

// The replay on slots, each step in the places the rules' moves left it: any
// plan (most also have the quicker typed form; a number's text wanted as
// text comes from here, which knows where each number came from).
std::optional<Plan_Result> Replay_Slot_Registers(Runtime& rt, const Compiled_Expression& c,
                                                 bool want_text, std::string* text_into) {
  std::vector<Slot>& r = g_slot_registers;
  if (r.size() < c.Pattern.size()) r.resize(c.Pattern.size());
  Texts().Used = 0;
  for (const std::uint16_t i : c.Slot_Loads) {
    if (!Load_Slot(rt, c, i, r[i])) return std::nullopt;
  }
  const char separator = rt.Evaluator.Conversion_Separator;
  const std::uint16_t* op = c.Slot_Operands.data();
  for (const Plan_Step& step : c.Steps) {
    switch (step.Op) {
      case Op::Parentheses:
        continue;
      case Op::Not: {
        const double b = r[op[1]].Value;
        Slot& a = r[op[0]];
        op += 2;
        a = Slot{};
        a.Value = b != 0 ? 0.0 : 1.0;
        a.Letter = 'L';
        continue;
      }
      case Op::Function: {
        const std::size_t count = Argument_Count(step);
        const Slot* arguments[Function_Call::kMostArguments];
        for (std::size_t k = 0; k < count; ++k) arguments[k] = &r[op[1 + k]];
        Slot& answer_slot = r[op[0]];
        op += 1 + count;
        const auto answer = Function_Answer(rt, c, step, arguments, count);
        if (!answer) return std::nullopt;
        answer_slot = *answer;
        continue;
      }
      case Op::Concatenate:
      case Op::Compare_Texts: {
        Slot& a = r[op[0]];
        const Slot& b = r[op[1]];
        op += 2;
        if (a.Text < 0 || b.Text < 0) return std::nullopt;
        if (step.Op == Op::Concatenate) {
          if (Text_At(a).size() + Text_At(b).size() > kMaxTextLength) return std::nullopt;
          Text_At(a) += Text_At(b);
          continue;
        }
        const bool same = Text_At(a) == Text_At(b);
        a = Slot{};
        a.Value = (step.Compare == 0) == same ? 1 : 0;
        a.Letter = 'L';
        continue;
      }
      case Op::Element:
      case Op::Element2: {
        const bool two = step.Op == Op::Element2;
        const auto element = Element_Of(rt, step, r[op[1]], two ? &r[op[2]] : nullptr);
        Slot& a = r[op[0]];
        op += two ? 3 : 2;
        if (!element) return std::nullopt;
        a = *element;
        continue;
      }
      default:
        break;
    }
    Slot& a = r[op[0]];
    const Slot& b = r[op[1]];
    op += 2;
    if (a.Letter != 'N' && step.Op != Op::And && step.Op != Op::Or) return std::nullopt;
    const auto result = Binary(step.Op, step.Compare, a.Value, b.Value, separator);
    if (!result) return std::nullopt;
    a = Slot{};
    a.Value = result->Value;
    a.Letter = result->Letter;
  }
  return Result_Of(rt, c, r[c.Slot_Result], want_text, text_into);
}

// Runs the plan; nothing when a step leaves the plan's path (a result that
// does not read back, an index out of range, a function that fails), so
// that the rules give the failure themselves. A text answer goes into
// *text_into when that is given.
std::optional<Plan_Result> Replay(Runtime& rt, const Compiled_Expression& c, bool want_text,
                                  std::string* text_into = nullptr) {
  // A number's text is the slot replay's, which knows where it came from.
  if (c.Registers && (!want_text || c.Result_Letter == 'T')) {
    Plan_Result result;
    if (!Replay_Registers(rt, c, result.Number)) return std::nullopt;
    result.Letter = c.Result_Letter;
    std::string& text = text_into != nullptr ? *text_into : result.Text;
    if (want_text) {
      Store_Replayed_Text(text, g_text_registers[c.Result_Register]);
    } else {
      text.clear();
    }
    return result;
  }
  // A plan whose slot form could not be written does not fit its own steps.
  if (!c.Slot_Registers) return std::nullopt;
  return Replay_Slot_Registers(rt, c, want_text, text_into);
}

}  // namespace

bool Is_Pure_Function(const Function_Binding& binding) {
  return Is_Pure_Builtin(binding.Name);
}

const Compiled_Expression* Kept_Plan(Runtime& rt, Plan_Kind kind, std::string_view text) {
  const Expression_Cache& cache = rt.Fast.Tables().Plans(kind);
  const auto found = cache.find(text);
  if (found == cache.end()) return nullptr;
  const Compiled_Expression& plan = found->second;
  return plan.Written && plan.Replayable && Still_Valid(rt, plan) ? &plan : nullptr;
}

// Replay_Numeric inline, for the statements' own replays here.
[[gnu::always_inline]] inline bool Replay_Number(Runtime& rt, const Compiled_Expression& plan,
                                                 double& value) {
  if (plan.Registers) {
    if (!Replay_Registers(rt, plan, value)) return false;
    Clear_Evaluation_Failure(rt);
    return true;
  }
  const auto replayed = Replay(rt, plan, false);
  if (!replayed) return false;
  Clear_Evaluation_Failure(rt);
  value = replayed->Number;
  return true;
}

bool Replay_Logical(Runtime& rt, const Compiled_Expression& plan, bool& value) {
  double number = 0;
  if (!Replay_Number(rt, plan, number)) return false;
  value = number != 0;
  return true;
}

bool Replay_Into(Runtime& rt, const Compiled_Expression& plan, Variable_Entry& v) {
  double value = 0;
  if (!Replay_Number(rt, plan, value)) return false;
  Store_Number(v, value);
  if (plan.Result_Fixed) v.Fixed_Real = Fixed_Bits(value);
  return true;
}

bool Replay_Into_Element(Runtime& rt, const Compiled_Expression& plan, Variable_Entry& v, int i,
                         int j) {
  // Only arrays of numbers have such forms; anything else is the rules'.
  if (Is_Scalar(v.Kind) || Element_Type(v.Kind) == 2) return false;
  double value = 0;
  if (!Replay_Number(rt, plan, value)) return false;
  Store_Number_Element(v, i, j, value);
  // Later reads need not read it back (see Variable_Entry::Fixed_Reals).
  if (plan.Result_Fixed && Element_Type(v.Kind) == 3) {
    const std::size_t at = Element_Offset(v, i, j);
    if (v.Fixed_Reals.size() != v.Reals.size()) v.Fixed_Reals.resize(v.Reals.size());
    v.Fixed_Reals[at] = Fixed_Bits(value);
  }
  return true;
}

bool Replay_Text_Into(Runtime& rt, const Compiled_Expression& plan, std::string& target) {
  if (!plan.Registers || plan.Result_Letter != 'T') {
    std::string& text = g_replayed_text;
    if (!Replay_Text(rt, plan, text) || text.size() > kMaxTextLength) return false;
    Store_Replayed_Text(target, text);
    return true;
  }
  double ignored = 0;
  if (!Replay_Registers(rt, plan, ignored)) return false;
  std::string& text = g_text_registers[plan.Result_Register];
  Clear_Evaluation_Failure(rt);
  Strip_Result_Quotes(text);
  if (text.size() > kMaxTextLength) return false;
  // The target's old storage stays in the register for the next replay.
  Store_Replayed_Text(target, text);
  return true;
}

bool Replay_Text(Runtime& rt, const Compiled_Expression& plan, std::string& text) {
  if (!Replay_Text_Part(rt, plan, text)) return false;
  Strip_Result_Quotes(text);
  return true;
}

bool Replay_Text_Part(Runtime& rt, const Compiled_Expression& plan, std::string& text) {
  if (!Replay(rt, plan, true, &text)) return false;
  Clear_Evaluation_Failure(rt);
  return true;
}

namespace {

// The slots' moves are the same on every replay: followed once here, they
// leave each step the slots (first tokens) it reads and writes.
void Compile_Slot_Registers(Compiled_Expression& c) {
  c.Slot_Registers = false;
  c.Slot_Loads.clear();
  c.Slot_Operands.clear();
  if (c.Pattern.size() > 0xFFFF) return;
  std::vector<std::uint16_t> at_token;
  for (std::size_t i = 0; i < c.Pattern.size(); ++i) {
    at_token.push_back(static_cast<std::uint16_t>(i));
    if (c.Pattern[i] == 'N' || c.Pattern[i] == 'T')
      c.Slot_Loads.push_back(static_cast<std::uint16_t>(i));
  }
  const auto erase = [&](std::size_t from, std::size_t to) {
    at_token.erase(at_token.begin() + static_cast<std::ptrdiff_t>(from),
                   at_token.begin() + static_cast<std::ptrdiff_t>(to));
  };
  // The step reads the tokens at these places; false when the plan does not fit.
  const auto reads = [&](std::size_t at, std::initializer_list<std::size_t> offsets) {
    for (const std::size_t k : offsets) {
      if (at + k >= at_token.size()) return false;
    }
    for (const std::size_t k : offsets) c.Slot_Operands.push_back(at_token[at + k]);
    return true;
  };
  for (const Plan_Step& step : c.Steps) {
    const std::size_t at = step.At;
    switch (step.Op) {
      case Op::Parentheses:
        if (at + 2 >= at_token.size()) return;
        erase(at + 2, at + 3);
        erase(at, at + 1);
        continue;
      case Op::Not:
        if (at + 3 >= at_token.size() || !reads(at, {0, 2})) return;
        erase(at + 1, at + 4);
        continue;
      case Op::Function: {
        const std::size_t count = Argument_Count(step);
        if (count > Function_Call::kMostArguments || at + step.Count > at_token.size()) return;
        c.Slot_Operands.push_back(at_token[at]);
        for (std::size_t k = 0; k < count; ++k) c.Slot_Operands.push_back(at_token[at + 2 + 2 * k]);
        erase(at + 1, at + step.Count);
        continue;
      }
      case Op::Element:
        if (at + 3 >= at_token.size() || !reads(at, {0, 2})) return;
        erase(at + 1, at + 4);
        continue;
      case Op::Element2:
        if (at + 5 >= at_token.size() || !reads(at, {0, 2, 4})) return;
        erase(at + 1, at + 6);
        continue;
      default:
        if (step.Op != Op::Concatenate && step.Op != Op::Compare_Texts && !Is_Binary_Step(step.Op))
          return;
        if (!reads(at, {0, 2})) return;
        erase(at + 1, at + 3);
        continue;
    }
  }
  if (at_token.size() != 1) return;
  c.Slot_Result = at_token[0];
  c.Slot_Registers = true;
}

// Whether the instruction reads register x.
bool Reads(const Instruction& in, std::uint16_t x) {
  switch (in.Code) {
    case Code::Constant:
    case Code::Integer:
    case Code::Real:
    case Code::Text:
    case Code::Text_Variable:
    case Code::Text_View:
    case Code::Text_Variable_View:
    case Code::Real_Element_At:
    case Code::Integer_Element_At:
    case Code::Real_Element2_At:
    case Code::Integer_Element2_At:
      return false;
    case Code::Not:
    case Code::Element:
    case Code::Real_Element:
    case Code::Integer_Element:
    case Code::Text_Element:
      return in.B == x;
    case Code::Element2:
    case Code::Real_Element2:
    case Code::Integer_Element2:
    case Code::Text_Element2:
      return in.B == x || in.C == x;
    case Code::Function:
    case Code::Number_Function:
    case Code::Number_Function_Last:
    case Code::Text_Function:
    case Code::Left_Text:
    case Code::Mid_Text:
    case Code::Text_Length:
      return (in.Count > 0 && in.B == x) || (in.Count > 1 && in.C == x) ||
             (in.Count > 2 && in.D == x);
    default:  // binary steps read both
      return in.A == x || in.B == x;
  }
}

// The form of a binary step that takes its right operand from the
// instruction itself; Constant when it has none.
Code With_Constant(Code code) {
  switch (code) {
    case Code::Add:
      return Code::Add_Constant;
    case Code::Subtract:
      return Code::Subtract_Constant;
    case Code::Multiply:
      return Code::Multiply_Constant;
    case Code::Divide:
      return Code::Divide_Constant;
    case Code::Compare:
      return Code::Compare_Constant;
    default:
      return Code::Constant;
  }
}

// A number of the text that is the right operand of the step that reads
// it (each register is read once) goes into that step: one instruction
// less to dispatch.
void Fold_Constants(std::vector<Instruction>& program) {
  std::vector<char> folded(program.size());
  for (std::size_t i = 0; i < program.size(); ++i) {
    if (program[i].Code != Code::Constant) continue;
    const std::uint16_t x = program[i].A;
    for (std::size_t k = i + 1; k < program.size(); ++k) {
      Instruction& in = program[k];
      if (!Reads(in, x)) continue;
      const Code folded_code = With_Constant(in.Code);
      if (folded_code != Code::Constant && in.B == x && in.A != x) {
        in.Code = folded_code;
        in.Constant = program[i].Constant;
        folded[i] = 1;
      }
      break;
    }
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < program.size(); ++i) {
    if (!folded[i]) program[kept++] = program[i];
  }
  program.resize(kept);
}

// A text of the text or a text variable only read by one function argument,
// the right side of a join or a comparison of texts is read in place
// instead of copied into its register.
void View_Texts(std::vector<Instruction>& program) {
  for (std::size_t i = 0; i < program.size(); ++i) {
    Instruction& load = program[i];
    if (load.Code != Code::Text && load.Code != Code::Text_Variable) continue;
    const std::uint16_t x = load.A;
    Instruction* reader = nullptr;
    int readers = 0;
    for (std::size_t k = i + 1; k < program.size(); ++k) {
      if (!Reads(program[k], x)) continue;
      if (readers++ == 0) reader = &program[k];
    }
    if (readers != 1) continue;
    unsigned bit = 8;
    switch (reader->Code) {
      case Code::Text_Function: {
        const std::uint16_t places[3] = {reader->B, reader->C, reader->D};
        for (unsigned k = 0; k < reader->Count; ++k) {
          if (places[k] == x && ((reader->Texts >> k) & 1)) bit = k;
        }
        break;
      }
      case Code::Concatenate:
        if (reader->B == x && reader->A != x) bit = 1;
        break;
      case Code::Compare_Texts:
        bit = reader->A == x ? 0 : 1;
        break;
      default:
        break;
    }
    if (bit == 8) continue;
    reader->Views = static_cast<std::uint8_t>(reader->Views | (1u << bit));
    load.Code = load.Code == Code::Text ? Code::Text_View : Code::Text_Variable_View;
  }
}

// An index that is an integer variable's load, read by its element alone,
// is read by the element itself: one step less, and no check that the
// index is whole.
void Fuse_Indexes(std::vector<Instruction>& program) {
  std::vector<char> fused(program.size());
  // The load that last wrote register x before step k, if that is an
  // integer variable's load that only step k reads.
  const auto integer_load = [&](std::size_t k, std::uint16_t x) -> std::ptrdiff_t {
    std::ptrdiff_t writer = -1;
    for (std::size_t w = k; w-- > 0;) {
      if (program[w].A == x && !fused[w]) {
        writer = static_cast<std::ptrdiff_t>(w);
        break;
      }
    }
    if (writer < 0 || program[static_cast<std::size_t>(writer)].Code != Code::Integer) return -1;
    for (std::size_t r = static_cast<std::size_t>(writer) + 1; r < program.size(); ++r) {
      if (r != k && Reads(program[r], x)) return -1;
    }
    return writer;
  };
  for (std::size_t k = 0; k < program.size(); ++k) {
    Instruction& in = program[k];
    const bool two = in.Code == Code::Real_Element2 || in.Code == Code::Integer_Element2;
    if (!two && in.Code != Code::Real_Element && in.Code != Code::Integer_Element) continue;
    const std::ptrdiff_t first = integer_load(k, in.B);
    const std::ptrdiff_t second = two ? integer_load(k, in.C) : 0;
    if (first < 0 || second < 0 || (two && first == second)) continue;
    in.Index = program[static_cast<std::size_t>(first)].Variable;
    fused[static_cast<std::size_t>(first)] = 1;
    if (two) {
      in.Index2 = program[static_cast<std::size_t>(second)].Variable;
      fused[static_cast<std::size_t>(second)] = 1;
    }
    in.Code = in.Code == Code::Real_Element      ? Code::Real_Element_At
              : in.Code == Code::Integer_Element ? Code::Integer_Element_At
              : in.Code == Code::Real_Element2   ? Code::Real_Element2_At
                                                 : Code::Integer_Element2_At;
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < program.size(); ++i) {
    if (!fused[i]) program[kept++] = program[i];
  }
  program.resize(kept);
}

// LEFT$, MID$ and LEN of a text and numbers get steps of their own.
void Specialise_Text_Functions(std::vector<Instruction>& program) {
  for (Instruction& in : program) {
    if (in.Code != Code::Text_Function) continue;
    const Function_Id id = in.Function->Id;
    if (id == Function_Id::Left_Text && in.Count == 2 && in.Texts == 1 && in.Answer == 'T') {
      in.Code = Code::Left_Text;
    } else if (id == Function_Id::Mid_Text && in.Count == 3 && in.Texts == 1 && in.Answer == 'T') {
      in.Code = Code::Mid_Text;
    } else if (id == Function_Id::Len && in.Count == 1 && in.Texts == 1 && in.Answer == 'N') {
      in.Code = Code::Text_Length;
    }
  }
}

// Arithmetic and comparisons, and their forms with the last answer.
bool Is_Arithmetic(Code code) {
  return (code >= Code::Add && code <= Code::Compare) ||
         (code >= Code::Add_Constant && code <= Code::Compare_Constant) ||
         (code >= Code::Add_Last_A && code <= Code::Compare_Constant_Last);
}

// The form of an arithmetic step or comparison that takes its left operand
// (or, for a step of two registers, its right one: second) from the step
// before; the code itself when there is none.
Code With_Last(Code code, bool second) {
  if (code >= Code::Add && code <= Code::Compare) {
    const auto from = static_cast<int>(code) - static_cast<int>(Code::Add);
    return static_cast<Code>(static_cast<int>(second ? Code::Add_Last_B : Code::Add_Last_A) + from);
  }
  if (code >= Code::Add_Constant && code <= Code::Compare_Constant && !second) {
    const auto from = static_cast<int>(code) - static_cast<int>(Code::Add_Constant);
    return static_cast<Code>(static_cast<int>(Code::Add_Constant_Last) + from);
  }
  return code;
}

// Steps that leave their number answer at hand for the next (see
// Replay_Registers' `last`).
bool Answers_Last(Code code) {
  switch (code) {
    case Code::Constant:
    case Code::Integer:
    case Code::Real:
    case Code::Function:
    case Code::Number_Function:
    case Code::Number_Function_Last:
    case Code::Real_Element_At:
    case Code::Integer_Element_At:
    case Code::Real_Element2_At:
    case Code::Integer_Element2_At:
      return true;
    default:
      return Is_Arithmetic(code);
  }
}

// An operand the step just before answered is taken from where that step
// left it, not from its register.
void Use_Last(std::vector<Instruction>& program) {
  for (std::size_t k = 1; k < program.size(); ++k) {
    const Instruction& before = program[k - 1];
    Instruction& in = program[k];
    if (!Answers_Last(before.Code)) continue;
    if (in.A == before.A) {
      in.Code = With_Last(in.Code, false);
    } else if (in.B == before.A && in.Code >= Code::Add && in.Code <= Code::Compare) {
      in.Code = With_Last(in.Code, true);
    } else if (in.B == before.A && in.Code == Code::Number_Function) {
      in.Code = Code::Number_Function_Last;
    }
  }
}

// The typed form, from the places the slot form found: numbers, logic,
// texts, elements and pure functions. What it does not take keeps the slot
// form.
void Compile_Typed_Registers(const Runtime& rt, Compiled_Expression& c) {
  c.Registers = false;
  c.Program.clear();
  if (!c.Slot_Registers) return;
  c.Separators_Agree = Separators_Agree(rt);
  for (const std::uint16_t i : c.Slot_Loads) {
    Instruction load;
    load.A = i;
    if (c.Pattern[i] == 'T') {
      load.Code = Code::Text;
      if (c.Entries[i] != 0) {
        const Variable_Entry& v = Variable_At(rt, c.Entries[i]);
        if (v.Kind != kStringScalar) return;
        load.Code = Code::Text_Variable;
        load.Variable = &v;
      }
      c.Program.push_back(load);
      continue;
    }
    if (c.Pattern[i] != 'N') continue;
    load.Constant = c.Literals[i];
    if (c.Entries[i] != 0) {
      const Variable_Entry& v = Variable_At(rt, c.Entries[i]);
      // Texts and arrays keep the slot form.
      if (v.Kind != kIntegerScalar && v.Kind != kRealScalar) return;
      load.Code = v.Kind == kIntegerScalar ? Code::Integer : Code::Real;
      load.Variable = &v;
    }
    c.Program.push_back(load);
  }
  std::string letters = c.Pattern;  // per register, the letter it holds
  // Per register: it still holds a number as written in the text.
  std::vector<char> literal(c.Pattern.size());
  for (std::size_t i = 0; i < c.Pattern.size(); ++i) {
    literal[i] = c.Pattern[i] == 'N' && c.Entries[i] == 0;
  }
  const std::uint16_t* op = c.Slot_Operands.data();
  for (const Plan_Step& step : c.Steps) {
    Instruction in;
    switch (step.Op) {
      case Op::Parentheses:
        continue;
      case Op::Not:
        if (letters[op[1]] == 'T') return;
        in.Code = Code::Not;
        in.A = op[0];
        in.B = op[1];
        c.Program.push_back(in);
        letters[op[0]] = 'L';
        literal[op[0]] = false;
        op += 2;
        continue;
      case Op::Element:
      case Op::Element2: {
        const bool two = step.Op == Op::Element2;
        // An index is read as a whole number written as such: a number of
        // the text that is not is left to the slot form (Index_Of).
        for (int d = 1; d <= (two ? 2 : 1); ++d) {
          if (letters[op[d]] != 'N' || (literal[op[d]] && !c.Whole[op[d]])) return;
        }
        in.Code = two ? Code::Element2 : Code::Element;
        // Arrays of numbers whose kind is known read in place.
        const Variable_Entry& array = Variable_At(rt, step.Entry);
        char element_letter = 'N';
        if (array.Kind == (two ? kStringArray2 : kStringArray1)) {
          in.Code = two ? Code::Text_Element2 : Code::Text_Element;
          in.Variable = &array;
          element_letter = 'T';
        } else if (array.Kind == (two ? kRealArray2 : kRealArray1)) {
          in.Code = two ? Code::Real_Element2 : Code::Real_Element;
          in.Variable = &array;
        } else if (array.Kind == (two ? kIntegerArray2 : kIntegerArray1)) {
          in.Code = two ? Code::Integer_Element2 : Code::Integer_Element;
          in.Variable = &array;
        }
        in.A = op[0];
        in.B = op[1];
        in.C = two ? op[2] : std::uint16_t{0};
        in.Entry = step.Entry;
        c.Program.push_back(in);
        letters[op[0]] = element_letter;
        literal[op[0]] = false;
        op += two ? 3 : 2;
        continue;
      }
      case Op::Function: {
        // A function of one to three texts or numbers answering a number or
        // a text; the numbers' texts are written with the separator the
        // variables' are read with only while both settings agree.
        const std::size_t count = Argument_Count(step);
        if ((step.Letter != 'N' && step.Letter != 'T') || step.Function == nullptr || count == 0 ||
            count > 3) {
          return;
        }
        in.A = op[0];
        std::uint16_t* places[3] = {&in.B, &in.C, &in.D};
        for (std::size_t k = 0; k < count; ++k) {
          const std::uint16_t place = op[1 + k];
          if (letters[place] == 'T') {
            in.Texts = static_cast<std::uint8_t>(in.Texts | (1u << k));
          } else if (letters[place] != 'N' || !c.Separators_Agree) {
            return;
          }
          *places[k] = place;
          if (literal[place]) in.Literal = static_cast<std::uint8_t>(in.Literal | (1u << k));
        }
        in.Code = in.Texts == 0 && step.Letter == 'N' ? Code::Function : Code::Text_Function;
        if (in.Code == Code::Function && count == 1 && step.Function->One_Number != nullptr) {
          in.Code = Code::Number_Function;
        }
        in.Answer = step.Letter;
        in.Count = static_cast<std::uint8_t>(count);
        in.Function = step.Function;
        c.Program.push_back(in);
        letters[op[0]] = step.Letter;
        literal[op[0]] = false;
        op += 1 + count;
        continue;
      }
      case Op::Concatenate:
      case Op::Compare_Texts:
        // The slot replay gives up unless both are texts: so does this form.
        if (letters[op[0]] != 'T' || letters[op[1]] != 'T') return;
        in.Code = step.Op == Op::Concatenate ? Code::Concatenate : Code::Compare_Texts;
        in.Compare = step.Compare;
        in.A = op[0];
        in.B = op[1];
        c.Program.push_back(in);
        letters[op[0]] = step.Op == Op::Concatenate ? 'T' : 'L';
        op += 2;
        continue;
      default:
        if (!Is_Binary_Step(step.Op)) return;
        // The slot replay gives up on these: so does this form; a text read
        // as a number (0 on slots) keeps the slot form.
        if (letters[op[0]] != 'N' && step.Op != Op::And && step.Op != Op::Or) return;
        if (letters[op[0]] == 'T' || letters[op[1]] == 'T') return;
        switch (step.Op) {
          case Op::Add:
            in.Code = Code::Add;
            break;
          case Op::Subtract:
            in.Code = Code::Subtract;
            break;
          case Op::Multiply:
            in.Code = Code::Multiply;
            break;
          case Op::Divide:
            in.Code = Code::Divide;
            break;
          case Op::Compare:
            in.Code = Code::Compare;
            break;
          case Op::And:
            in.Code = Code::And;
            break;
          default:
            in.Code = Code::Or;
            break;
        }
        in.Compare = step.Compare;
        in.A = op[0];
        in.B = op[1];
        c.Program.push_back(in);
        letters[op[0]] =
            step.Op == Op::Compare || step.Op == Op::And || step.Op == Op::Or ? 'L' : 'N';
        literal[op[0]] = false;
        op += 2;
        continue;
    }
  }
  Fold_Constants(c.Program);
  View_Texts(c.Program);
  Fuse_Indexes(c.Program);
  Specialise_Text_Functions(c.Program);
  c.Result_Register = c.Slot_Result;
  c.Result_Letter = letters[c.Slot_Result];
  c.Registers = true;
  // Only a number of the text answered as it stands may not read back as
  // itself (it may have more digits than its text keeps).
  c.Result_Fixed = c.Result_Letter != 'T';
  for (const Instruction& in : c.Program) {
    if (in.A != c.Result_Register) continue;
    double read = 0;
    c.Result_Fixed = c.Result_Letter != 'T' &&
                     (in.Code != Code::Constant || (Read_Back_Exactly(in.Constant, read) &&
                                                    Fixed_Bits(read) == Fixed_Bits(in.Constant)));
  }
  Use_Last(c.Program);
  Instruction end;
  end.Code = !c.Program.empty() && Answers_Last(c.Program.back().Code) &&
                     c.Program.back().A == c.Result_Register && c.Result_Letter != 'T'
                 ? Code::End_Last
                 : Code::End;
  c.Program.push_back(end);
  // The registers only grow: a replay need not check their number.
  if (g_registers.size() < c.Pattern.size()) {
    g_registers.resize(c.Pattern.size());
    g_text_registers.resize(c.Pattern.size());
    g_text_views.resize(c.Pattern.size());
  }
}

}  // namespace

void Compile_Registers(const Runtime& rt, Compiled_Expression& c) {
  Compile_Slot_Registers(c);
  Compile_Typed_Registers(rt, c);
}

bool Make_Body_Program(
    Body_Program& body,
    const std::vector<std::pair<const Compiled_Expression*, Variable_Entry*>>& statements) {
  body.Plans.clear();
  body.Plans.reserve(statements.size());  // the chain points into it
  for (const auto& [plan, target] : statements) {
    Compiled_Expression& copy = body.Plans.emplace_back();
    if (plan == nullptr) {
      Instruction next;
      next.Code = Code::Next_Statement;
      copy.Program.push_back(next);
      continue;
    }
    const bool real = target->Kind == kRealScalar;
    if (!plan->Registers || plan->Result_Letter == 'T' || plan->Program.empty() ||
        (!real && target->Kind != kIntegerScalar)) {
      body.Plans.clear();
      return false;
    }
    copy = *plan;
    Instruction& end = copy.Program.back();
    const bool last = end.Code == Code::End_Last;
    end.Code = real ? (last ? Code::Store_Real_Last : Code::Store_Real)
                    : (last ? Code::Store_Integer_Last : Code::Store_Integer);
    end.B = copy.Result_Register;
    end.Target = target;
    end.Fixed = copy.Result_Fixed;
  }
  for (std::size_t k = 0; k + 1 < body.Plans.size(); ++k) {
    body.Plans[k].Program.back().Next = &body.Plans[k + 1];
  }
  // The stores replaced ends: the chain is threaded again when it first runs.
  for (const Compiled_Expression& plan : body.Plans) {
    for (const Instruction& in : plan.Program) in.Label = nullptr;
  }
  return !body.Plans.empty();
}

bool Replay_Body(Runtime& rt, const Body_Program& body, std::size_t& failed) {
  g_body_statement = 0;
  double ignored = 0;
  if (Replay_Registers(rt, body.Plans.front(), ignored)) return true;
  failed = g_body_statement;
  return false;
}

bool Replay_Numeric(Runtime& rt, const Compiled_Expression& plan, double& value) {
  if (const Variable_Entry* v = Lone_Integer(plan)) {
    value = v->Integer_Value;
    Clear_Evaluation_Failure(rt);
    return true;
  }
  return Replay_Number(rt, plan, value);
}

bool Use_Plan(Runtime& rt, Plan_Kind kind, std::string_view text, bool want_text,
              Plan_Result& result, Compiled_Expression*& record) {
  Evaluator_State& s = rt.Evaluator;
  record = nullptr;
  if (!rt.Fast.On()) return false;
  Expression_Cache& cache = rt.Fast.Tables().Plans(kind);
  if (s.Recording != nullptr) {
    // An evaluation inside another (a function's): the outer one is not a plan.
    s.Recording_Broken = true;
    return false;
  }
  auto found = cache.find(text);
  if (found != cache.end() && found->second.Written && Still_Valid(rt, found->second)) {
    if (!found->second.Replayable) return false;
    auto replayed = Replay(rt, found->second, want_text);
    if (!replayed) return false;
    Clear_Evaluation_Failure(rt);
    result = std::move(*replayed);
    return true;
  }
  if (found == cache.end()) {
    // Forms keep copies of their plans: dropping these loses nothing they run.
    if (cache.size() >= 20000) cache.clear();
    // Written down the second time it is evaluated: an expression that runs
    // once (most of a program) costs the rules alone and this entry.
    cache.emplace(std::string(text), Compiled_Expression{});
    return false;
  }
  Compiled_Expression& c = found->second;
  c = Compiled_Expression{};
  c.Written = true;
  c.Epoch = rt.Fast.Epoch();
  c.Scope = Current_Scope(rt);
  record = &c;
  return false;
}

}  // namespace mvx
