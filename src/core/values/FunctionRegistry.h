// Function families: each is one file ending in a table of {name, handler}
// rows for one reduction rule of the evaluator (one argument pattern).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "values/FunctionNames.h"
#include "values/TextLimits.h"

namespace mvx {

struct Runtime;

// The function rules in the order the evaluator applies them.
enum class Function_Rule {
  F_N,
  F_NN,
  F_NNN,
  F_T,
  F_TT,
  F_TN,
  F_TTT,
  F_TTN,
  F_TTNN,
  F_TNN,
  F_TNNN,
  F_TNNNN,
  F_TNNNNN,
  F_TNNNNNN,
  W_T_Number,
  W_N,
  W_T_Text,
  W_TN,
  W_TTN,
  W_TTT,
  W_NT,
  W_NN,
  W_NNN,
  W_TNN,
};

// An argument from a plan: a text held elsewhere, or a number whose token
// text is made only if a handler asks for it.
struct Function_Argument {
  const std::string* Text = nullptr;  // the token text, when it exists already
  double Number = 0;
  bool Has_Number = false;  // Number is what the token text reads as
  bool Whole = false;       // with Has_Number: the text is a whole number in decimal
  // When Text is null: makes the token text from Number and Raw.
  std::string (*Make_Text)(const Runtime& rt, const Function_Argument& argument) = nullptr;
  double Raw = 0;
};

// A whole number that an integer argument may take: within 32 bits.
inline bool Within_32_Bits(double x) {
  return x >= -2147483648.0 && x <= 2147483647.0;
}

// What a handler sees: the argument token texts and a way to answer.
class Function_Call {
 public:
  static constexpr std::size_t kMostArguments = 8;

  Function_Call(Runtime& rt, std::vector<std::string> arguments);
  // The arguments stay alive during the call.
  Function_Call(Runtime& rt, const Function_Argument* arguments, std::size_t count)
      : Rt(rt), arguments_(arguments), count_(count) {}

  Runtime& Rt;
  std::size_t Count() const { return count_; }
  // The common cases inline (handlers run in replays' inner loops).
  const std::string& Text(std::size_t i) const {
    const Function_Argument& a = arguments_[i];
    return a.Text != nullptr ? *a.Text : Made_Text(i);
  }
  // Read with the number conversion; a text that does not read is the
  // conversion failure (an exception).
  double Number(std::size_t i) const {
    const Function_Argument& a = arguments_[i];
    return a.Has_Number ? a.Number : Number_From_Text(i);
  }
  // An integer written in decimal; anything else is the conversion failure.
  int Integer(std::size_t i) const {
    const Function_Argument& a = arguments_[i];
    // What reading its digits gives, within the 32 bits an integer has.
    if (a.Has_Number && a.Whole && Within_32_Bits(a.Number)) {
      return static_cast<int>(a.Number);
    }
    return Integer_From_Text(i);
  }

  void Answer_Number(double value) {
    number_ = value;
    result_pending_ = true;
    letter_ = 'N';
    answered_ = true;
  }
  void Answer_Text(std::string value);
  // A text answer copied from a part of something else: written into the
  // room a caller lent (a replay's text, whose storage is reused), so that
  // a slice needs no string of its own.
  void Answer_Text_Copy(std::string_view value) {
    if (value.size() > kMaxTextLength) return Fail_Too_Long();
    in_room_ = room_ != nullptr;
    (in_room_ ? *room_ : result_).assign(value);
    result_pending_ = false;
    letter_ = 'T';
    answered_ = true;
  }
  void Lend_Answer_Room(std::string& room) { room_ = &room; }
  bool Answer_In_Room() const { return in_room_; }
  // The evaluation fails with this message (in the current language).
  void Fail(const char* english, const char* french);

  bool Failed() const { return failed_; }
  bool Answered() const { return answered_; }
  char Result_Letter() const { return letter_; }
  // The answer's token text (a number's is written when first asked for).
  const std::string& Result() const;
  // A number answer as the handler gave it.
  double Number_Result() const { return number_; }
  // A text answer, moved out.
  std::string Take_Result() { return std::move(in_room_ ? *room_ : result_); }
  // The text answer being written, for handlers that change it in place.
  std::string& Text_Answer() { return in_room_ ? *room_ : result_; }

 private:
  const std::string& Made_Text(std::size_t i) const;
  double Number_From_Text(std::size_t i) const;
  int Integer_From_Text(std::size_t i) const;
  void Fail_Too_Long();

  std::vector<std::string> owned_;  // the rules' token texts
  std::vector<Function_Argument> owned_arguments_;
  const Function_Argument* arguments_ = nullptr;
  std::size_t count_ = 0;
  mutable std::unique_ptr<std::string[]> made_;  // texts made for numbers, on first use
  mutable std::string result_;
  std::string* room_ = nullptr;
  bool in_room_ = false;  // the text answer is in *room_
  double number_ = 0;
  char letter_ = 'N';
  bool failed_ = false;
  bool answered_ = false;
  mutable bool result_pending_ = false;
};

using Function_Handler = void (*)(Function_Call& call);

// A call whose arguments its caller holds already (the typed replays):
// texts as they are, numbers with whether their text is a whole number in
// decimal. A handler written once for both kinds of call (a template over
// the call) runs on it without token texts or a Function_Call. Where the
// handler would need more (a number's text, a number read from a text),
// fails, or answers a text too long, the call declines: the caller then
// calls the handler itself, which gives the answer or the failure.
class Kernel_Call {
 public:
  static constexpr std::size_t kMostArguments = 3;

  // A text answer is written into text_answer, whose room is reused.
  Kernel_Call(Runtime& rt, std::string& text_answer) : Rt(rt), text_(text_answer) {}

  Runtime& Rt;
  // Per argument: its text (a text argument), or its number.
  const std::string* Texts[kMostArguments] = {};
  double Numbers[kMostArguments] = {};
  bool Whole[kMostArguments] = {};

  const std::string& Text(std::size_t i) const {
    if (Texts[i] != nullptr) return *Texts[i];
    declined_ = true;
    return text_;
  }
  double Number(std::size_t i) const {
    if (Texts[i] == nullptr) return Numbers[i];
    declined_ = true;
    return 0;
  }
  int Integer(std::size_t i) const {
    if (Texts[i] == nullptr && Whole[i] && Within_32_Bits(Numbers[i])) {
      return static_cast<int>(Numbers[i]);
    }
    declined_ = true;
    return 0;
  }
  void Answer_Number(double value) {
    number_ = value;
    letter_ = 'N';
  }
  void Answer_Text_Copy(std::string_view value) {
    if (value.size() > kMaxTextLength) return void(declined_ = true);
    text_.assign(value);
    letter_ = 'T';
  }
  void Answer_Text(std::string value) {
    if (value.size() > kMaxTextLength) return void(declined_ = true);
    text_ = std::move(value);
    letter_ = 'T';
  }
  // The text answer being written, for handlers that change it in place.
  std::string& Text_Answer() { return text_; }
  void Fail(const char*, const char*) { declined_ = true; }

  bool Declined() const { return declined_; }
  // N or T once answered.
  char Result_Letter() const { return letter_; }
  double Number_Result() const { return number_; }

 private:
  std::string& text_;
  double number_ = 0;
  char letter_ = 0;
  mutable bool declined_ = false;
};

// A handler run on a Kernel_Call: true when it answered.
using Call_Kernel = bool (*)(Kernel_Call& call);
template <void (*Work)(Kernel_Call&)>
bool Run_Kernel(Kernel_Call& call) {
  Work(call);
  return !call.Declined() && call.Result_Letter() != 0;
}

// The arithmetic of a function of numbers that answers a number, for
// callers that hold the numbers already (the fast path's replays). False
// when the function would fail on these numbers: its handler then gives the
// failure.
using Number_Kernel = bool (*)(const Runtime& rt, const double* numbers, double& answer);
// A function of one number as a replay calls it: the answer returned, in a
// processor register (NaN where the function would fail: its handler then
// gives the failure).
using One_Number_Kernel = double (*)(const Runtime& rt, double x);
// Answers the call with the kernel from the call's numbers; false when the
// kernel declines.
bool Answer_By_Kernel(Function_Call& call, Number_Kernel kernel);

// A function's handler, bound by its identifier: the name comes from the
// list of built-in functions (values/FunctionList.h) and is written only there.
struct Function_Binding {
  constexpr Function_Binding(Function_Id id, Function_Handler handler, bool catches = false,
                             Number_Kernel kernel = nullptr, Call_Kernel call_kernel = nullptr,
                             One_Number_Kernel one_number = nullptr)
      : Id(id),
        Name(Function_Name(id)),
        Handler(handler),
        Catches(catches),
        Kernel(kernel),
        On_Kernel_Call(call_kernel),
        One_Number(one_number) {}

  Function_Id Id;
  const char* Name;
  Function_Handler Handler;
  // Exceptions inside the handler become the message "Error in function".
  bool Catches;
  Number_Kernel Kernel;          // for some functions of numbers
  Call_Kernel On_Kernel_Call;    // the handler on a Kernel_Call, for some functions of texts
  One_Number_Kernel One_Number;  // Kernel again, for some functions of one number
};

// The row of a handler written once for both kinds of call (template
// <class Call> void Left(Call&)):
// Both_Calls_Row<Left<Function_Call>, Left<Kernel_Call>>(Function_Id::Left_Text).
template <void (*For_Rules)(Function_Call&), void (*For_Kernel)(Kernel_Call&)>
constexpr Function_Binding Both_Calls_Row(Function_Id id, bool catches = false) {
  return {id, For_Rules, catches, nullptr, Run_Kernel<For_Kernel>};
}

struct Function_Family {
  const char* Name;
  Function_Rule Rule;
  std::span<const Function_Binding> Bindings;
};

void Register_Function_Family(const Function_Family& family);
// Null when no family of the rule has the name.
const Function_Binding* Find_Function(Function_Rule rule, const std::string& upper_name);
// The same, first loading the families kept out of start-up when the rule
// has no such name yet.
const Function_Binding* Find_Or_Load_Function(Runtime& rt, Function_Rule rule,
                                              const std::string& upper_name);
// What loads those families (true when it loaded something); none by default.
void Set_Function_Loader(bool (*loader)(Runtime& rt));
// The pattern of the rule, "F(N)" ... "W(T,N,N)".
const std::string& Function_Rule_Pattern(Function_Rule rule);
std::span<const Function_Rule> All_Function_Rules();
// The names bound under a rule so far.
std::vector<std::string> Function_Names(Function_Rule rule);

}  // namespace mvx
