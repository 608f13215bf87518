// Function families: each is one file ending in a table of {name, handler}
// rows for one reduction rule of the evaluator (one argument pattern).
#pragma once

#include <span>
#include <string>
#include <vector>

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

// What a handler sees: the argument token texts and a way to answer.
class Function_Call {
 public:
  Function_Call(Runtime& rt, std::vector<std::string> arguments)
      : Rt(rt), arguments_(std::move(arguments)) {}

  Runtime& Rt;
  std::size_t Count() const { return arguments_.size(); }
  const std::string& Text(std::size_t i) const { return arguments_[i]; }
  // Read with the number conversion; a text that does not read is the
  // conversion failure (an exception).
  double Number(std::size_t i) const;
  // An integer written in decimal; anything else is the conversion failure.
  int Integer(std::size_t i) const;

  void Answer_Number(double value);
  void Answer_Text(std::string value);
  // The evaluation fails with this message (in the current language).
  void Fail(const char* english, const char* french);

  bool Failed() const { return failed_; }
  bool Answered() const { return answered_; }
  char Result_Letter() const { return letter_; }
  const std::string& Result() const { return result_; }

 private:
  std::vector<std::string> arguments_;
  std::string result_;
  char letter_ = 'N';
  bool failed_ = false;
  bool answered_ = false;
};

using Function_Handler = void (*)(Function_Call& call);

struct Function_Binding {
  const char* Name;
  Function_Handler Handler;
  // Exceptions inside the handler become the message "Error in function".
  bool Catches = false;
};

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

}  // namespace mvx
