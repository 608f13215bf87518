/*
 * Evaluates numeric, text and logical expressions by rewriting. The text is cut into tokens, each
 * tagged with a letter (N number, T text, C comparison, V, F or W names, operators as themselves).
 * Variables and addresses are substituted, then passes of rules find letter patterns such as N*N
 * and replace them with their result until a pass changes nothing. Long expressions move into a
 * shared token chain for the passes. Each rule step can be written into a plan, kept only if every
 * change was recorded; failures go through Rt.Errors.Evaluation_Error and its message.
 */
#include "values/Evaluator.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "fast/Plans.h"
#include "host/Runtime.h"
#include "values/Cp1252.h"
#include "values/FunctionNames.h"
#include "values/FunctionRegistry.h"
#include "values/Memory.h"
#include "values/NumberText.h"
#include "values/RulePattern.h"
#include "values/SystemVariables.h"
#include "values/Text.h"
#include "values/TextLimits.h"
#include "values/TokenChain.h"

namespace mvx {

namespace {

// ---------------------------------------------------------------- state help

struct Work {
  Runtime& Rt;
  Evaluator_State& S;
  char Separator() const { return S.Conversion_Separator; }
  bool Failed() const { return Rt.Errors.Evaluation_Error; }
};

// The plan of an expression is written down as its rules fire; a change that
// no rule wrote down (functions, elements, texts) makes it unplayable.
void Record(Work& w, Plan_Step step, std::size_t at) {
  // Recording runs only while a Recording_Scope is active; a position above 0xFFFF does not fit
  // the 16-bit At field, so the plan is marked broken, and the truncated step is still pushed but
  // the plan is never made replayable.
  if (w.S.Recording == nullptr) return;
  if (at > 0xFFFF) w.S.Recording_Broken = true;
  step.At = static_cast<std::uint16_t>(at);
  w.S.Recording->Steps.push_back(step);
  // Step_Recorded tells Note_Change that the rewrite about to happen was written down; every pass
  // step clears it before its rule runs.
  w.S.Step_Recorded = true;
}

// compare carries the Comparison_Code of a comparison step and entry the variable entry of an
// element step; both are zero otherwise.
void Record(Work& w, char op, std::size_t at, std::uint8_t compare = 0, int entry = 0) {
  // The rules name their steps by the letters of the pattern they rewrite.
  Record(w, Plan_Step{static_cast<Op>(op), compare, 0, entry}, at);
}

void Note_Change(Work& w) {
  // A rewrite with no step recorded since the current pass step began breaks the plan.
  if (w.S.Recording != nullptr && !w.S.Step_Recorded) w.S.Recording_Broken = true;
}

// ------------------------------------------------- the pattern as rules see it
// Positions count the tokens left. A short expression keeps its tokens and
// letters in S.Tokens and S.Pattern; a long one in the chain, where a find
// and a rewrite do not cost its length (Run_Passes moves them).

std::size_t g_long_expression = kLongExpression;

// One chain: the passes of one evaluation use it at a time (none re-enters
// the evaluator), and it keeps its storage for the next long expression.
Token_Chain g_chain;
// Null means the chain is free; otherwise only the evaluator state it points at reads and writes
// through the chain.
const Evaluator_State* g_chained = nullptr;  // whose tokens are in it

// Every accessor below goes through this test, so a rule works the same on a short expression in
// S.Tokens and S.Pattern and on a long one in the chain.
Token_Chain* Chain(Work& w) {
  return g_chained == &w.S ? &g_chain : nullptr;
}

std::size_t Size(Work& w) {
  Token_Chain* c = Chain(w);
  return c != nullptr ? c->Size() : w.S.Pattern.size();
}

char Letter(Work& w, std::size_t at) {
  Token_Chain* c = Chain(w);
  return c != nullptr ? c->Letter(at) : w.S.Pattern[at];
}

bool Has_Letter(Work& w, char letter) {
  Token_Chain* c = Chain(w);
  return c != nullptr ? c->Has_Letter(letter) : w.S.Pattern.find(letter) != std::string::npos;
}

std::size_t Find(Work& w, std::string_view pattern) {
  Token_Chain* c = Chain(w);
  if (c == nullptr) return w.S.Pattern.find(pattern);
  const std::size_t at = c->Find(pattern);
  return at == Token_Chain::kNone ? std::string::npos : at;
}

bool Matches_At(Work& w, std::size_t at, std::string_view pattern) {
  Token_Chain* c = Chain(w);
  if (c != nullptr) return c->Matches_At(at, pattern);
  // at equal to the size is allowed: the compare then sees an empty tail and fails for any
  // non-empty pattern instead of throwing.
  return at <= w.S.Pattern.size() && w.S.Pattern.compare(at, pattern.size(), pattern) == 0;
}

std::string& Token(Work& w, std::size_t at) {
  Token_Chain* c = Chain(w);
  return c != nullptr ? c->Token(at) : w.S.Tokens[at];
}

// Collapses count tokens starting at at into one token with the given text and letter; for example
// tokens 2 * 3 at 0 with count 3 become the single token "6" tagged N. Progress is set so
// Run_Passes goes round again.
void Rewrite(Work& w, std::size_t at, std::size_t count, std::string text, char letter) {
  if (Token_Chain* c = Chain(w)) {
    c->Replace(at, count, std::move(text), letter);
  } else {
    auto& tokens = w.S.Tokens;
    tokens[at] = std::move(text);
    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(at + 1),
                 tokens.begin() + static_cast<std::ptrdiff_t>(at + count));
    w.S.Pattern.replace(at, count, 1, letter);
  }
  w.S.Progress = true;
}

// The path every rule uses: it breaks the plan unless the rule recorded its step just before.
void Replace(Work& w, std::size_t at, std::size_t count, std::string text, char letter) {
  Note_Change(w);
  Rewrite(w, at, count, std::move(text), letter);
}

void Remove_Token(Work& w, std::size_t at) {
  Note_Change(w);
  if (Token_Chain* c = Chain(w)) {
    c->Remove(at);
  } else {
    w.S.Tokens.erase(w.S.Tokens.begin() + static_cast<std::ptrdiff_t>(at));
    w.S.Pattern.erase(at, 1);
  }
  w.S.Progress = true;
}

// Moves a long expression into the chain for the passes and back after them
// (also when a rule throws), and back as soon as it is short.
class Chain_Scope {
 public:
  // Does nothing when the chain is already loaded or the expression has no more than
  // g_long_expression tokens; the rules then work on S.Tokens directly.
  explicit Chain_Scope(Work& w) : w_(w) {
    if (g_chained != nullptr || w_.S.Tokens.size() <= g_long_expression) return;
    g_chain.Load(w_.S.Tokens, w_.S.Pattern);
    g_chained = &w_.S;
    owner_ = true;
  }
  ~Chain_Scope() { Give_Back(); }
  // Called after each pass; with a threshold of 64, an expression loaded at 65 tokens or more goes
  // back to S once it is down to 32, and stays out for the rest of this Run_Passes.
  void Give_Back_When_Short() {
    if (owner_ && g_chain.Size() <= g_long_expression / 2) Give_Back();
  }
  Chain_Scope(const Chain_Scope&) = delete;
  Chain_Scope& operator=(const Chain_Scope&) = delete;

 private:
  // Unload writes the remaining tokens and letters back into S, so after every Run_Passes the
  // result is in S.Tokens again, where Single_Token and the entries read it.
  void Give_Back() {
    if (!owner_) return;
    g_chain.Unload(w_.S.Tokens, w_.S.Pattern);
    g_chained = nullptr;
    owner_ = false;
  }
  Work& w_;
  bool owner_ = false;
};

double Read(Work& w, std::size_t at) {
  return Text_To_Number_Or_Fail(Token(w, at), w.Separator());
}

std::string Write(const Work& w, double value) {
  return Number_To_Text(value, w.Separator());
}

// ------------------------------------------------------------------ tokeniser

enum class Open { None, String, Number, Name, Compare };

bool Is_Name_Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '$' || c == '%';
}
bool Is_Number_Char(char c) {
  return (c >= '0' && c <= '9') || c == '.';
}
bool Is_Compare_Char(char c) {
  return c == '<' || c == '=' || c == '>';
}
bool Is_Operator_Char(char c) {
  return c == '*' || c == '+' || c == '-' || c == '/' || c == '(' || c == ')' || c == ',';
}

// Builds S.Tokens and S.Pattern in step, one letter per token, and returns false on any character
// it does not recognise outside a string. A blank ends the open token, while a string runs to the
// next quote, blanks included. A minus starts a number only when nothing precedes it or the last
// non-blank was one of ( * + - / < = >, so in 2*-3 it is a sign and in A-3 an operator. Digits and
// dots extend a name, as in X1.
bool Tokenise(Work& w, std::string_view text) {
  Open open = Open::None;
  std::string current;
  char last = 0;  // the last non-blank character read
  const auto emit = [&] {
    switch (open) {
      case Open::None:
        return;
      case Open::String:
        w.S.Pattern += 'T';
        break;
      case Open::Number:
        w.S.Pattern += 'N';
        break;
      case Open::Compare:
        w.S.Pattern += 'C';
        break;
      case Open::Name:
        // Names take their letter from Classify_Name on the upper-cased text; the token itself
        // keeps the case it was written in.
        w.S.Pattern += Classify_Name(w.Rt, Upper_Case(current));
        break;
    }
    w.S.Tokens.push_back(std::move(current));
    current.clear();
    open = Open::None;
  };
  const auto begin = [&](Open kind, char c) {
    emit();
    open = kind;
    current = c;
  };
  for (const char c : text) {
    if (open == Open::String) {
      current += c;
      // The closing quote stays in the token; Strip_Quotes removes both later. A string left
      // unclosed at the end is still emitted as T.
      if (c == '"') emit();
      last = c;
      continue;
    }
    if (c == ' ') {
      if (open != Open::None) emit();
      continue;
    }
    if (c == '-' && open != Open::Number && open != Open::Name &&
        (last == 0 || std::string_view("(*+-/<=>").find(last) != std::string_view::npos)) {
      begin(Open::Number, c);
    } else if (Is_Operator_Char(c)) {
      emit();
      w.S.Tokens.emplace_back(1, c);
      w.S.Pattern += c;
    } else if (Is_Name_Char(c)) {
      if (open == Open::Name) {
        current += c;
      } else {
        begin(Open::Name, c);
      }
    } else if (Is_Number_Char(c)) {
      if (open == Open::Name || open == Open::Number) {
        current += c;
      } else {
        begin(Open::Number, c);
      }
    } else if (c == '"') {
      begin(Open::String, c);
    } else if (Is_Compare_Char(c)) {
      if (open == Open::Compare) {
        current += c;
      } else {
        begin(Open::Compare, c);
      }
    } else {
      return false;
    }
    last = c;
  }
  emit();
  return true;
}

// ------------------------------------------------------------------ pre-passes

void Substitute_Addresses(Work& w) {
  // Runs before Substitute_Variables, which would otherwise replace the name after ADR( with the
  // variable's value. Unknown names are left alone, and any substituted address breaks the plan
  // because no step records it.
  auto& p = w.S.Pattern;
  for (std::size_t i = 0; i + 2 < p.size(); ++i) {
    if (p[i] != 'F' || p[i + 1] != '(' || Upper_Case(w.S.Tokens[i]) != "ADR") continue;
    const char letter = p[i + 2];
    if (letter != 'V' && letter != 'F' && letter != 'W') continue;
    const int entry = Find_Variable(w.Rt, w.S.Tokens[i + 2]);
    if (entry == 0) continue;
    w.S.Tokens[i + 2] = std::to_string(Address_Of_Variable(entry));
    p[i + 2] = 'N';
    if (w.S.Recording != nullptr) w.S.Recording_Broken = true;
  }
}

// Replaces each known scalar variable with its value: integers and reals become N, strings T. When
// recording, Entries keeps the variable entry at its position so the plan can read the variable
// again. System variables are read through their readers instead of the stored value. Returns
// false only when such a read fails, which Evaluate treats as Ended.
bool Substitute_Variables(Work& w) {
  auto& p = w.S.Pattern;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i] != 'V') continue;
    const int entry = Find_Variable(w.Rt, w.S.Tokens[i]);
    if (entry == 0) continue;
    const Variable_Entry& v = Variable_At(w.Rt, entry);
    // Arrays stay V so Rule_Element can index them.
    if (!Is_Scalar(v.Kind)) continue;
    const int system = System_Variable_Number(v.Name);
    if (w.S.Recording != nullptr) {
      // System variables are read afresh (some consume input): not replayed.
      if (system != 0) w.S.Recording_Broken = true;
      w.S.Recording->Entries[i] = entry;
    }
    if (v.Kind == kIntegerScalar) {
      w.S.Tokens[i] = std::to_string(v.Integer_Value);
      p[i] = 'N';
    } else if (v.Kind == kRealScalar) {
      double value = v.Real_Value;
      if (system != 0) {
        const auto read = Read_System_Number(w.Rt, system);
        if (!read) return false;
        value = *read;
      }
      // Written with the current separator so Read parses it back the same way.
      w.S.Tokens[i] = Write(w, value);
      p[i] = 'N';
    } else {
      std::string value = v.String_Value;
      if (system != 0) {
        auto read = Read_System_String(w.Rt, system);
        if (!read) return false;
        value = std::move(*read);
      }
      w.S.Tokens[i] = std::move(value);
      p[i] = 'T';
    }
  }
  return true;
}

// Only a T token with a quote at each end loses them; other texts are kept as they are.
void Strip_Quotes(Work& w) {
  for (std::size_t i = 0; i < w.S.Pattern.size(); ++i) {
    std::string& t = w.S.Tokens[i];
    if (w.S.Pattern[i] == 'T' && t.size() >= 2 && t.front() == '"' && t.back() == '"') {
      t = t.substr(1, t.size() - 2);
    }
  }
}

// Gives every number token the separator chosen by Decimal_Point_Flag, changing only its first
// occurrence: with the flag set, 3,5 becomes 3.5; without it, 3.5 becomes 3,5.
void Normalise_Separators(Work& w) {
  const bool point = w.Rt.Host.Decimal_Point_Flag;
  for (std::size_t i = 0; i < w.S.Pattern.size(); ++i) {
    if (w.S.Pattern[i] != 'N') continue;
    std::string& t = w.S.Tokens[i];
    const std::size_t at = t.find(point ? ',' : '.');
    if (at != std::string::npos) t[at] = point ? '.' : ',';
  }
}

// ------------------------------------------------------------ arithmetic rules

void Rule_Division(Work& w) {
  const std::size_t at = Find(w, "N/N");
  if (at == std::string::npos) return;
  // Unlike the other arithmetic rules, both operands go through Text_To_Number, so a token that
  // does not parse sets the division failure message.
  const auto left = Text_To_Number(Token(w, at), w.Separator());
  const auto right = Text_To_Number(Token(w, at + 2), w.Separator());
  if (!left || !right) {
    return Set_Evaluation_Failure(w.Rt, "Error when dividing", "Erreur pendant la division");
  }
  Record(w, '/', at);
  Replace(w, at, 3, Write(w, *left / *right), 'N');
}

void Rule_Multiplication(Work& w) {
  const std::size_t at = Find(w, "N*N");
  if (at == std::string::npos) return;
  const double product = Read(w, at) * Read(w, at + 2);
  Record(w, '*', at);
  Replace(w, at, 3, Write(w, product), 'N');
}

// Addition and subtraction reduce a pair only where its neighbours make that
// the right order: this is where precedence and left associativity come from.
// The context patterns of Rule_Sum in the order they are tried, made once:
// first the pair after + ( , then after -, each followed by + - ) ,.
struct Sum_Patterns {
  std::string Pair;
  // Same holds 3 leading letters times 4 following letters, 12 contexts in which the pair keeps
  // its own operator; Minus holds the 4 contexts after a minus, in which the operator is flipped.
  std::array<std::string, 12> Same;
  std::array<std::string, 4> Minus;
};

// Built once per operator on first use; for '+', Pair is N+N, Same starts +N+N+, +N+N-, +N+N),
// +N+N, and Minus runs from -N+N+ to -N+N,.
const Sum_Patterns& Patterns_Of(char op) {
  static const auto make = [](char o) {
    Sum_Patterns s;
    s.Pair = std::string("N") + o + "N";
    static constexpr std::array<char, 3> kSame = {'+', '(', ','};
    static constexpr std::array<char, 4> kAfter = {'+', '-', ')', ','};
    std::size_t k = 0;
    for (const char lead : kSame) {
      for (const char after : kAfter) s.Same[k++] = std::string(1, lead) + s.Pair + after;
    }
    for (std::size_t a = 0; a < kAfter.size(); ++a) s.Minus[a] = "-" + s.Pair + kAfter[a];
    return s;
  };
  static const Sum_Patterns plus = make('+');
  static const Sum_Patterns minus = make('-');
  return op == '+' ? plus : minus;
}

// Reduces at most one pair per call: the whole expression if it is only the pair, the leading pair
// unless * or / follows it, the trailing pair unless * or / precedes it, and otherwise the first
// context found. After a minus the operator is flipped: in 5-2+3 the trailing 2+3 becomes 2-3,
// leaving 5 - -1, which the minus rule turns into 6.
void Rule_Sum(Work& w, char op) {
  const Sum_Patterns& patterns = Patterns_Of(op);
  const std::string& pair = patterns.Pair;
  if (Find(w, pair) == std::string::npos) return;  // every case below needs the pair
  const std::size_t n = Size(w);
  const auto reduce = [&](std::size_t at, bool same) {
    const double left = Read(w, at);
    const double right = Read(w, at + 2);
    const bool add = (op == '+') == same;
    Record(w, add ? '+' : '-', at);
    Replace(w, at, 3, Write(w, add ? left + right : left - right), 'N');
  };
  if (n == 3 && Matches_At(w, 0, pair)) return reduce(0, true);
  if (n > 3 && Matches_At(w, 0, pair) && Letter(w, 3) != '*' && Letter(w, 3) != '/')
    return reduce(0, true);
  if (n > 3 && Matches_At(w, n - 3, pair)) {
    const char before = Letter(w, n - 4);
    if (before == '-') return reduce(n - 3, false);
    if (before != '*' && before != '/') return reduce(n - 3, true);
  }
  // Each context needs a letter on both sides of the pair, so at least five tokens.
  if (n < 5) return;
  for (const std::string& context : patterns.Same) {
    const std::size_t at = Find(w, context);
    // The context starts one letter before the pair.
    if (at != std::string::npos) return reduce(at + 1, true);
  }
  for (const std::string& context : patterns.Minus) {
    const std::size_t at = Find(w, context);
    if (at != std::string::npos) return reduce(at + 1, false);
  }
}

// The name sits at at, and the arguments are every second token from at+2, which skips the
// separators; for a pattern like F(N,N) they are at at+2 and at+4. A name the registry cannot bind
// leaves the tokens unchanged. Only bindings marked Catches turn a std::exception into the
// function failure. A failed or unanswered call returns without rewriting. Only pure functions are
// recorded, so any other call breaks the plan through Replace.
void Rule_Functions(Work& w, Function_Rule rule) {
  const std::string& pattern = Function_Rule_Pattern(rule);
  const std::size_t at = Find(w, pattern);
  if (at == std::string::npos) return;
  const Function_Binding* binding = Find_Or_Load_Function(w.Rt, rule, Upper_Case(Token(w, at)));
  if (binding == nullptr) return;
  std::vector<std::string> arguments;
  for (std::size_t k = at + 2; k < at + pattern.size(); k += 2) arguments.push_back(Token(w, k));
  Function_Call call(w.Rt, std::move(arguments));
  if (binding->Catches) {
    try {
      binding->Handler(call);
    } catch (const std::exception&) {
      return Set_Evaluation_Failure(w.Rt, "Error in function", "Erreur dans une fonction");
    }
  } else {
    binding->Handler(call);
  }
  if (call.Failed() || !call.Answered()) return;
  if (Is_Pure_Function(*binding)) {
    Plan_Step step{Op::Function, 0, 0};
    step.Function = binding;
    // Count is how many letters the step replaces.
    step.Count = static_cast<std::uint8_t>(pattern.size());
    step.Letter = call.Result_Letter();
    Record(w, step, at);
  }
  Replace(w, at, pattern.size(), call.Result(), call.Result_Letter());
}

// Array elements: V(N) and V(N,N). The index tokens must be whole numbers.
void Rule_Element(Work& w, bool two) {
  const std::size_t at = Find(w, two ? "V(N,N)" : "V(N)");
  if (at == std::string::npos) return;
  const int entry = Find_Variable(w.Rt, Token(w, at));
  if (entry == 0) return;
  const Variable_Entry& v = Variable_At(w.Rt, entry);
  const auto whole = [&](std::size_t k) {
    const std::string& token = Token(w, k);
    const auto value = Text_To_Whole_Number(token);
    if (!value) Conversion_Failure(token);
    return static_cast<int>(*value);
  };
  const int i = whole(at + 2);
  const int j = two ? whole(at + 4) : 0;
  if (two ? !Check_Index(v, i, j) : !Check_Index(v, i)) {
    return Set_Evaluation_Failure(w.Rt, "Index overflow", "Dépassement d'indice");
  }
  const std::size_t count = two ? 6 : 4;
  Record(w, two ? 'e' : 'E', at, 0, entry);
  // When Element_Type is 2 on a non-scalar kind, the element comes from Read_String_Element and is
  // tagged T; every other element is read as a number and written with the separator.
  if (Element_Type(v.Kind) == 2 && !Is_Scalar(v.Kind)) {
    Replace(w, at, count, Read_String_Element(v, i, j), 'T');
  } else {
    Replace(w, at, count, Write(w, Read_Number_Element(v, i, j)), 'N');
  }
}

// Removes the parentheses around a single number only at the start, or where the ( follows another
// (, an operator, a comma or a comparison; after a name, as in F(N) or V(N), they belong to a call
// or an element and are left to those rules.
void Rule_Parentheses(Work& w) {
  if (Find(w, "(N)") == std::string::npos) return;  // every case below needs it
  std::size_t open = std::string::npos;
  if (Matches_At(w, 0, "(N)")) {
    open = 0;
  } else if (Size(w) >= 4) {
    for (const char* context : {"((N)", "+(N)", "-(N)", "*(N)", "/(N)", ",(N)", "C(N)"}) {
      const std::size_t at = Find(w, context);
      if (at != std::string::npos) {
        open = at + 1;
        break;
      }
    }
  }
  if (open == std::string::npos) return;
  Record(w, 'P', open);
  // The closing token goes first so open still points at the opening one.
  Remove_Token(w, open + 2);
  Remove_Token(w, open);
}

void Rule_Concatenation(Work& w) {
  const std::size_t at = Find(w, "T+T");
  if (at == std::string::npos) return;
  // Checked before anything grows; the left text grows in its own room, so
  // a long sum of texts is not copied again at each term.
  if (Token(w, at).size() + Token(w, at + 2).size() > kMaxTextLength)
    return Set_Evaluation_Failure(w.Rt, kTextTooLong[0], kTextTooLong[1]);
  Record(w, 'S', at);
  std::string joined = std::move(Token(w, at));
  joined += Token(w, at + 2);
  Replace(w, at, 3, std::move(joined), 'T');
}

// Tries every rule once, in this order, each reducing at most one occurrence; Run_Passes repeats
// the pass until nothing changes. Because the rules run in sequence, 2+3*4 becomes 2+12 and then
// 14 within a single pass. The step wrapper skips every rule once a failure is set.
void Numeric_Pass(Work& w) {
  const auto step = [&](auto&& rule) {
    w.S.Step_Recorded = false;
    if (!w.Failed()) rule();
  };
  step([&] { Rule_Division(w); });
  step([&] { Rule_Multiplication(w); });
  step([&] { Rule_Sum(w, '+'); });
  step([&] { Rule_Sum(w, '-'); });
  // Every function pattern starts with F or W and every element pattern with
  // V; rules only ever put N or T in, so a letter absent now stays absent for
  // the rest of the pass and those rules would find nothing.
  if (Has_Letter(w, 'F') || Has_Letter(w, 'W')) {
    for (const Function_Rule rule : All_Function_Rules()) step([&] { Rule_Functions(w, rule); });
    // Gives the library hook its turn with the function rules, so it sees the same letters they
    // do.
    step([&] { Library_Function_Rule(w.Rt); });
  }
  if (Has_Letter(w, 'V')) {
    step([&] { Rule_Element(w, false); });
    step([&] { Rule_Element(w, true); });
  }
  step([&] { Rule_Parentheses(w); });
  step([&] { Rule_Concatenation(w); });
}

// ------------------------------------------------------------ logical rules

void Rule_Compare_Numbers(Work& w) {
  // An operator text with no code, such as ==, leaves the tokens unchanged; otherwise the three
  // tokens become "T" or "F" tagged L.
  const std::size_t at = Find(w, "NCN");
  if (at == std::string::npos) return;
  const std::string& op = Token(w, at + 1);
  const double a = Read(w, at);
  const double b = Read(w, at + 2);
  const int code = Comparison_Code(op);
  if (code < 0) return;
  Record(w, 'C', at, static_cast<std::uint8_t>(code));
  Replace(w, at, 3, Compare(code, a, b) ? "T" : "F", 'L');
}

// Texts compare only for equality or inequality. Code 5 is the one Comparison_Code gives <> and
// ><, so the plan records the same code. Ordering operators leave the tokens unchanged.
void Rule_Compare_Texts(Work& w) {
  const std::size_t at = Find(w, "TCT");
  if (at == std::string::npos) return;
  const std::string& op = Token(w, at + 1);
  bool result = false;
  if (op == "=") {
    result = Token(w, at) == Token(w, at + 2);
  } else if (op == "<>" || op == "><") {
    result = Token(w, at) != Token(w, at + 2);
  } else {
    return;
  }
  Record(w, 'c', at, op == "=" ? 0 : 5);
  Replace(w, at, 3, result ? "T" : "F", 'L');
}

void Rule_And_Or(Work& w, const char* word) {
  const std::size_t at = Find(w, "LVL");
  // The keyword sits as a V token between two logical results; word[0], A or O, tells the two
  // apart and is also the recorded step letter.
  if (at == std::string::npos || Upper_Case(Token(w, at + 1)) != word) return;
  const bool a = Token(w, at) == "T";
  const bool b = Token(w, at + 2) == "T";
  const bool result = word[0] == 'A' ? (a && b) : (a || b);
  Record(w, word[0], at);
  Replace(w, at, 3, result ? "T" : "F", 'L');
}

void Rule_Not(Work& w) {
  const std::size_t at = Find(w, "V(L)");
  // NOT(L) flips the value; any other name before (L) is left to Rule_Logical_Parentheses.
  if (at == std::string::npos || Upper_Case(Token(w, at)) != "NOT") return;
  Record(w, '!', at);
  Replace(w, at, 4, Token(w, at + 2) == "T" ? "F" : "T", 'L');
}

void Remove_Pair_Around(Work& w, std::size_t open) {
  Record(w, 'P', open);
  Remove_Token(w, open + 2);
  Remove_Token(w, open);
}

// Drops parentheses around a single logical value, in this order: at the start; after a name other
// than NOT, keeping the name; then inside a double opening or before a closing parenthesis.
void Rule_Logical_Parentheses(Work& w) {
  if (Matches_At(w, 0, "(L)")) return Remove_Pair_Around(w, 0);
  if (Size(w) < 4) return;
  const std::size_t call = Find(w, "V(L)");
  if (call != std::string::npos && Upper_Case(Token(w, call)) != "NOT") {
    Remove_Pair_Around(w, call + 1);
  }
  // Both later cases remove the inner pair: in ((L) it opens one after the match, in (L)) at the
  // match itself.
  if (Matches_At(w, 0, "((L)")) return Remove_Pair_Around(w, 1);
  std::size_t at = Find(w, "((L)");
  if (at != std::string::npos) return Remove_Pair_Around(w, at + 1);
  at = Find(w, "(L))");
  if (at != std::string::npos) Remove_Pair_Around(w, at);
}

// Works on what the numeric passes left: 1+1=2 AND 3>2 arrives as NCNVNCN; the first pass compares
// 1+1=2 into LVNCN, and the second compares 3>2 and then applies AND, leaving one L.
void Logical_Pass(Work& w) {
  const auto step = [&](auto&& rule) {
    w.S.Step_Recorded = false;
    if (!w.Failed()) rule();
  };
  step([&] { Rule_Compare_Numbers(w); });
  step([&] { Rule_Compare_Texts(w); });
  step([&] { Rule_And_Or(w, "AND"); });
  step([&] { Rule_And_Or(w, "OR"); });
  step([&] { Rule_Not(w); });
  step([&] { Rule_Logical_Parentheses(w); });
}

template <typename Pass>
void Run_Passes(Work& w, Pass pass) {
  // Each call makes its own scope, so the numeric and the logical passes each load and give back
  // the chain.
  Chain_Scope chain(w);
  // Progress starts true so at least one pass runs; every Rewrite or Remove_Token sets it again,
  // and a failure also stops the loop.
  w.S.Progress = true;
  while (w.S.Progress && !w.Failed()) {
    w.S.Progress = false;
    pass(w);
    chain.Give_Back_When_Short();
  }
}

// The numbers the plan starts from, once the variables are in: a number
// written in the text keeps its value; names left as V are words the plan
// does not read (AND, OR, NOT).
void Note_Operands(Work& w) {
  Compiled_Expression& c = *w.S.Recording;
  c.Pattern = w.S.Pattern;
  c.Literals.assign(w.S.Tokens.size(), 0);
  c.Whole.assign(w.S.Tokens.size(), false);
  c.Literal_Texts.assign(w.S.Tokens.size(), std::string());
  for (std::size_t i = 0; i < c.Pattern.size(); ++i) {
    const char letter = c.Pattern[i];
    // Variables, with a nonzero entry, are read again by the plan, so only literal numbers and
    // texts are stored; a number literal that does not parse breaks the plan.
    if ((letter != 'N' && letter != 'T') || c.Entries[i] != 0) continue;
    c.Literal_Texts[i] = w.S.Tokens[i];
    if (letter == 'T') continue;
    const auto value = Text_To_Number(w.S.Tokens[i], w.Separator());
    if (!value) {
      w.S.Recording_Broken = true;
    } else {
      c.Literals[i] = *value;
      // Whole records whether Text_To_Whole_Number also accepts the literal.
      c.Whole[i] = Text_To_Whole_Number(w.S.Tokens[i]).has_value();
    }
  }
}

// Writes the plan down while the rules run; it is kept only when the rules
// reached a single result of the wanted letter through written-down steps.
class Recording_Scope {
 public:
  // Recording_Broken is reset only here, so each recorded evaluation starts unbroken; a null
  // record leaves recording off.
  Recording_Scope(Work& w, Compiled_Expression* record) : w_(w), record_(record) {
    if (record_ == nullptr) return;
    w_.S.Recording = record_;
    w_.S.Recording_Broken = false;
  }
  // Recording stops on every way out; an early return skips Finish, so this evaluation never sets
  // Replayable.
  ~Recording_Scope() {
    if (record_ != nullptr) w_.S.Recording = nullptr;
  }
  void Finish(bool succeeded, char letter) {
    if (record_ == nullptr) return;
    // Letter 0: a number or a text (a string expression may end in either).
    const bool wanted =
        w_.S.Pattern.size() == 1 && (letter == 0 ? w_.S.Pattern[0] == 'N' || w_.S.Pattern[0] == 'T'
                                                 : w_.S.Pattern[0] == letter);
    record_->Replayable = succeeded && !w_.S.Recording_Broken && wanted;
    if (record_->Replayable) Compile_Registers(w_.Rt, *record_);
  }
  Recording_Scope(const Recording_Scope&) = delete;
  Recording_Scope& operator=(const Recording_Scope&) = delete;

 private:
  Work& w_;
  Compiled_Expression* record_;
};

enum class Outcome { Reduced, Failed_In_Passes, Ended };

// Steps 1 to 4, shared by the three entries. Ended: the text could not be
// tokenised or a system variable could not be read.
Outcome Evaluate(Work& w, std::string_view text) {
  // Clears the previous tokens and the evaluation failure so each call starts fresh.
  w.S.Tokens.clear();
  w.S.Pattern.clear();
  w.Rt.Errors.Evaluation_Error = false;
  w.Rt.Errors.Evaluation_Message.clear();
  if (!Tokenise(w, text)) {
    Set_Evaluation_Failure(w.Rt, "Sequence error, bad character",
                           "Erreur dans la séquence, mauvais caractère");
    return Outcome::Ended;
  }
  // One entry slot per token, filled by Substitute_Variables at the positions of the variables it
  // replaces.
  if (w.S.Recording != nullptr) w.S.Recording->Entries.assign(w.S.Tokens.size(), 0);
  Substitute_Addresses(w);
  if (!Substitute_Variables(w)) return Outcome::Ended;
  Strip_Quotes(w);
  Normalise_Separators(w);
  // Note_Operands runs after every substitution, so the plan starts from the final literals.
  if (w.S.Recording != nullptr) Note_Operands(w);
  Run_Passes(w, Numeric_Pass);
  return w.Failed() ? Outcome::Failed_In_Passes : Outcome::Reduced;
}

// Tokens left over: a failure with an empty message.
bool Single_Token(Work& w) {
  if (w.S.Tokens.size() == 1) return true;
  w.Rt.Errors.Evaluation_Error = true;
  return false;
}

}  // namespace

// While null, or while no library function names are declared, Library_Function_Rule does nothing.
void (*Library_Function_Hook)(Runtime& rt) = nullptr;

void Library_Function_Rule(Runtime& rt) {
  if (Library_Function_Hook != nullptr && !rt.Library_Function_Names.empty()) {
    Library_Function_Hook(rt);
  }
}

// These give outside rules, such as the library hook, the same view of rt.Evaluator's tokens that
// the rules here use, chain included.
std::size_t Find_In_Pattern(Runtime& rt, std::string_view pattern) {
  Work w{rt, rt.Evaluator};
  return Find(w, pattern);
}

bool Pattern_Matches_At(Runtime& rt, std::size_t at, std::string_view pattern) {
  Work w{rt, rt.Evaluator};
  return Matches_At(w, at, pattern);
}

std::string& Token_At(Runtime& rt, std::size_t at) {
  Work w{rt, rt.Evaluator};
  return Token(w, at);
}

// Goes straight to Rewrite without Note_Change, so it does not by itself break a recording.
void Rewrite_Tokens(Runtime& rt, std::size_t at, std::size_t count, std::string text, char letter) {
  Work w{rt, rt.Evaluator};
  Rewrite(w, at, count, std::move(text), letter);
}

// Read when the next Chain_Scope is made; a lower value sends more expressions through the chain.
void Set_Long_Expression_Threshold(std::size_t tokens) {
  g_long_expression = tokens;
}

// Picks the message for the current language and stores it converted by Utf8_To_Cp1252; in French
// a bad division leaves "Erreur pendant la division".
void Set_Evaluation_Failure(Runtime& rt, const char* english, const char* french) {
  rt.Errors.Evaluation_Error = true;
  rt.Errors.Evaluation_Message =
      Utf8_To_Cp1252(rt.Errors.Language == Message_Language::French ? french : english);
}

// Only this entry trims the text. A plan found for it answers at once; otherwise record, if
// Use_Plan supplies one, is filled during the evaluation. Any failure returns 0, and
// Evaluation_Failed tells that apart from a real zero.
double Evaluate_Numeric(Runtime& rt, std::string_view text) {
  Work w{rt, rt.Evaluator};
  const std::string_view trimmed = Trim_View(text);
  Plan_Result replayed;
  Compiled_Expression* record = nullptr;
  if (Use_Plan(rt, Plan_Kind::Numeric, trimmed, false, replayed, record)) return replayed.Number;
  Recording_Scope recording(w, record);
  if (Evaluate(w, trimmed) != Outcome::Reduced || !Single_Token(w)) return 0;
  const double value = Text_To_Number_Or_Fail(w.S.Tokens[0], w.Separator());
  recording.Finish(true, 'N');
  return value;
}

std::string Evaluate_String(Runtime& rt, std::string_view text) {
  Work w{rt, rt.Evaluator};
  Plan_Result replayed;
  Compiled_Expression* record = nullptr;
  std::string result;
  if (Use_Plan(rt, Plan_Kind::Text, text, true, replayed, record)) {
    result = std::move(replayed.Text);
  } else {
    Recording_Scope recording(w, record);
    // A failure returns an empty string; both the replayed and the evaluated text lose their
    // quotes through Strip_Result_Quotes.
    if (Evaluate(w, text) != Outcome::Reduced || !Single_Token(w)) return {};
    recording.Finish(true, 0);
    result = w.S.Tokens[0];
  }
  Strip_Result_Quotes(result);
  return result;
}

bool Evaluate_Logical(Runtime& rt, std::string_view text) {
  Work w{rt, rt.Evaluator};
  Plan_Result replayed;
  Compiled_Expression* record = nullptr;
  if (Use_Plan(rt, Plan_Kind::Logical, text, false, replayed, record)) {
    return replayed.Number != 0;
  }
  Recording_Scope recording(w, record);
  const Outcome outcome = Evaluate(w, text);
  if (outcome == Outcome::Ended) return false;
  // A failure in the numeric passes is forgotten here: no plan for it.
  if (outcome == Outcome::Failed_In_Passes) rt.Evaluator.Recording_Broken = true;
  rt.Errors.Evaluation_Error = false;
  // The logical passes run on the tokens the numeric passes left in S.
  Run_Passes(w, Logical_Pass);
  if (w.Failed() || !Single_Token(w)) return false;
  recording.Finish(w.S.Tokens[0] == "T" || w.S.Tokens[0] == "F", 'L');
  if (w.S.Tokens[0] == "T") return true;
  // A single token that is not logical, such as the 3 left by 1+2, sets the failure and gives
  // false.
  if (w.S.Tokens[0] != "F") rt.Errors.Evaluation_Error = true;
  return false;
}

bool Evaluation_Failed(const Runtime& rt) {
  return rt.Errors.Evaluation_Error;
}

// Returns the first token left by the last evaluation, or an empty string when there are none; the
// reference stays valid only until the next evaluation changes the tokens.
const std::string& Result_Token(const Runtime& rt) {
  static const std::string empty;
  return rt.Evaluator.Tokens.empty() ? empty : rt.Evaluator.Tokens[0];
}

// Both orders of a two-character operator share a code, and these codes are what comparison steps
// record; -1 means the rule leaves the tokens unchanged.
int Comparison_Code(const std::string& op) {
  if (op == "=") return 0;
  if (op == "<") return 1;
  if (op == ">") return 2;
  if (op == "<=" || op == "=<") return 3;
  if (op == ">=" || op == "=>") return 4;
  if (op == "<>" || op == "><") return 5;
  return -1;
}

}  // namespace mvx
