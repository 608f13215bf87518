/*
 * Keeps one name-to-binding map per function rule, filled by Register_Function_Family and searched
 * by the evaluator's rules, with an optional loader that runs once for families kept out of
 * start-up. Function_Call gives a handler its arguments, making a number's text or reading a
 * text's number only when asked, and caching made texts per argument. An answer is held as a
 * number whose text Result writes on first request, or as a text kept in the call or in a room a
 * caller lent. Answer_By_Kernel lets a number kernel answer from the call's numbers.
 */
#include "values/FunctionRegistry.h"

#include <array>
#include <climits>
#include <cstdint>
#include <unordered_map>

#include "host/Runtime.h"
#include "values/Evaluator.h"
#include "values/NumberText.h"
#include "values/TextLimits.h"

namespace mvx {

namespace {

// Relies on W_TNN being the last enumerator; kRules and kPatterns are indexed by a rule's value,
// so a new rule goes into the enum, both arrays and this count in the same place.
constexpr std::size_t kRuleCount = static_cast<std::size_t>(Function_Rule::W_TNN) + 1;

constexpr std::array<Function_Rule, kRuleCount> kRules = {
    Function_Rule::F_N,      Function_Rule::F_NN,      Function_Rule::F_NNN,
    Function_Rule::F_T,      Function_Rule::F_TT,      Function_Rule::F_TN,
    Function_Rule::F_TTT,    Function_Rule::F_TTN,     Function_Rule::F_TTNN,
    Function_Rule::F_TNN,    Function_Rule::F_TNNN,    Function_Rule::F_TNNNN,
    Function_Rule::F_TNNNNN, Function_Rule::F_TNNNNNN, Function_Rule::W_T_Number,
    Function_Rule::W_N,      Function_Rule::W_T_Text,  Function_Rule::W_TN,
    Function_Rule::W_TTN,    Function_Rule::W_TTT,     Function_Rule::W_NT,
    Function_Rule::W_NN,     Function_Rule::W_NNN,     Function_Rule::W_TNN,
};

// W_T_Number and W_T_Text share the pattern "W(T)"; they differ only by rule.
const std::array<std::string, kRuleCount> kPatterns = {
    "F(N)",           "F(N,N)",           "F(N,N,N)",   "F(T)",     "F(T,T)",     "F(T,N)",
    "F(T,T,T)",       "F(T,T,N)",         "F(T,T,N,N)", "F(T,N,N)", "F(T,N,N,N)", "F(T,N,N,N,N)",
    "F(T,N,N,N,N,N)", "F(T,N,N,N,N,N,N)", "W(T)",       "W(N)",     "W(T)",       "W(T,N)",
    "W(T,T,N)",       "W(T,T,T)",         "W(N,T)",     "W(N,N)",   "W(N,N,N)",   "W(T,N,N)",
};

std::array<std::unordered_map<std::string, Function_Binding>, kRuleCount>& Registry() {
  // A function-local static is built on first use, so families registered from other files' static
  // initialisers still find the maps constructed.
  static std::array<std::unordered_map<std::string, Function_Binding>, kRuleCount> registry;
  return registry;
}

bool (*g_loader)(Runtime& rt) = nullptr;

}  // namespace

// owned_ is declared before owned_arguments_, so its size is ready here; each argument points into
// owned_, which must then never be resized.
Function_Call::Function_Call(Runtime& rt, std::vector<std::string> arguments)
    : Rt(rt), owned_(std::move(arguments)), owned_arguments_(owned_.size()) {
  for (std::size_t i = 0; i < owned_.size(); ++i) owned_arguments_[i].Text = &owned_[i];
  arguments_ = owned_arguments_.data();
  count_ = owned_.size();
}

const std::string& Function_Call::Made_Text(std::size_t i) const {
  const Function_Argument& a = arguments_[i];
  // One slot per argument; an empty slot counts as not made yet, so a Make_Text giving an empty
  // text runs again on every request.
  if (made_ == nullptr) made_ = std::make_unique<std::string[]>(count_);
  if (made_[i].empty()) made_[i] = a.Make_Text(Rt, a);
  return made_[i];
}

double Function_Call::Number_From_Text(std::size_t i) const {
  return Text_To_Number_Or_Fail(Text(i), Rt.Evaluator.Conversion_Separator);
}

int Function_Call::Integer_From_Text(std::size_t i) const {
  const auto value = Text_To_Whole_Number(Text(i));
  if (!value) Conversion_Failure(Text(i));
  return static_cast<int>(*value);
}

bool Answer_By_Kernel(Function_Call& call, Number_Kernel kernel) {
  double numbers[Function_Call::kMostArguments];
  // Each number comes through Number, so a text argument that does not read throws before the
  // kernel runs.
  for (std::size_t i = 0; i < call.Count(); ++i) numbers[i] = call.Number(i);
  double answer = 0;
  if (!kernel(call.Rt, numbers, answer)) return false;
  call.Answer_Number(answer);
  return true;
}

void Function_Call::Answer_Text(std::string value) {
  // On a text too long the call fails and the earlier answer state stays as it was.
  if (value.size() > kMaxTextLength) return Fail(kTextTooLong[0], kTextTooLong[1]);
  result_ = std::move(value);
  in_room_ = false;
  result_pending_ = false;
  letter_ = 'T';
  answered_ = true;
}

void Function_Call::Fail_Too_Long() {
  Fail(kTextTooLong[0], kTextTooLong[1]);
}

const std::string& Function_Call::Result() const {
  if (in_room_) return *room_;
  // The number's text is written once, with the separator current at this first request, and
  // reused afterwards.
  if (result_pending_) {
    result_ = Number_To_Text(number_, Rt.Evaluator.Conversion_Separator);
    result_pending_ = false;
  }
  return result_;
}

void Function_Call::Fail(const char* english, const char* french) {
  failed_ = true;
  Set_Evaluation_Failure(Rt, english, french);
}

void Register_Function_Family(const Function_Family& family) {
  auto& map = Registry()[static_cast<std::size_t>(family.Rule)];
  for (const Function_Binding& b : family.Bindings) map.insert_or_assign(b.Name, b);
}

const Function_Binding* Find_Function(Function_Rule rule, const std::string& upper_name) {
  const auto& map = Registry()[static_cast<std::size_t>(rule)];
  const auto found = map.find(upper_name);
  return found == map.end() ? nullptr : &found->second;
}

const Function_Binding* Find_Or_Load_Function(Runtime& rt, Function_Rule rule,
                                              const std::string& upper_name) {
  const Function_Binding* found = Find_Function(rule, upper_name);
  if (found != nullptr || g_loader == nullptr) return found;
  // The rules try a name under several argument patterns: a name the core
  // binds under another one is the core's (the windowed families bind names
  // of their own only), and its miss here loads nothing. Loaded once:
  // afterwards every family is there and a miss stays a miss.
  for (const auto& map : Registry()) {
    if (map.contains(upper_name)) return nullptr;
  }
  // Cleared before the call, so lookups made inside the loader, or after it fails, never run it
  // again.
  bool (*loader)(Runtime&) = g_loader;
  g_loader = nullptr;
  return loader(rt) ? Find_Function(rule, upper_name) : nullptr;
}

void Set_Function_Loader(bool (*loader)(Runtime& rt)) {
  g_loader = loader;
}

const std::string& Function_Rule_Pattern(Function_Rule rule) {
  return kPatterns[static_cast<std::size_t>(rule)];
}

std::span<const Function_Rule> All_Function_Rules() {
  return kRules;
}

std::vector<std::string> Function_Names(Function_Rule rule) {
  // Names come in the map's hash order, not in registration order.
  std::vector<std::string> names;
  for (const auto& [name, binding] : Registry()[static_cast<std::size_t>(rule)])
    names.push_back(name);
  return names;
}

}  // namespace mvx
