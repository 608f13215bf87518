// The expression evaluator. It does not build a tree: it cuts the text into
// tokens with a pattern string of one letter per token and rewrites the
// pattern by rules until nothing changes. Rule order and context patterns
// define precedence and associativity, so they are the language itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "values/VariableTable.h"

namespace mvx {

struct Runtime;

// What the rules did to one expression, kept so that the next evaluation of
// the same text with the same variables replays it on numbers and texts
// instead of rewriting token texts (values/ExpressionPlans.cpp). Steps that
// no plan holds (functions with effects, system variables) leave the
// expression to the rules; every numeric step still passes its result
// through the number text, as the rules do.
struct Function_Binding;

struct Plan_Step {
  // / * + - arithmetic, P parentheses, C c comparisons of numbers and texts,
  // A O ! logic, E e elements, S concatenation, F a function
  char Op;
  std::uint8_t Compare;  // for C and c: = < > <= >= <>
  std::uint16_t At;
  int Entry = 0;                               // for E and e: the array
  const Function_Binding* Function = nullptr;  // for F, with its pattern's length
  std::uint8_t Count = 0;
  char Letter = 0;  // for F: the letter of its answer when the plan was written
};

struct Compiled_Expression {
  bool Written = false;  // false: evaluated once, not written down yet
  Variable_Stamp Variables;
  char Separator = '.';
  bool Decimal_Point = true;
  std::size_t Library_Names = 0;
  bool Replayable = false;
  std::string Pattern;                     // after the variables were put in
  std::vector<int> Entries;                // per token: the numeric scalar variable, or 0
  std::vector<double> Literals;            // per token: the value of a number written in the text
  std::vector<char> Whole;                 // per token: that number is written as a whole number
  std::vector<std::string> Literal_Texts;  // per token: a number's or a text's own text
  std::vector<Plan_Step> Steps;
  // The same steps on registers, one per token, when the plan has numbers,
  // logic and numeric elements only: nothing moves while it runs. Written
  // with the plan.
  struct Register_Step {
    char Op;
    std::uint8_t Compare;
    std::uint16_t A, B;  // A = A op B; for E and e, A = the element at B (and C)
    std::uint16_t C = 0;
    int Entry = 0;  // for E and e: the array
    // For F, a function of numbers answering a number: A = F(B, C, D); the
    // bits of Literal mark the arguments still as written in the text.
    std::uint16_t D = 0;
    std::uint8_t Count = 0;
    std::uint8_t Literal = 0;
    const Function_Binding* Function = nullptr;
  };
  bool Registers = false;
  bool Register_Functions = false;            // some register step is a function
  bool One_Step = false;                      // two tokens and one arithmetic step between them
  std::vector<std::uint16_t> Register_Loads;  // the tokens that are numbers or variables
  std::vector<Register_Step> Register_Steps;
  std::uint16_t Result_Register = 0;
  char Result_Letter = 0;
  // Every kept plan on slots (texts, functions, elements too): the tokens
  // each step reads, in step order, its result going to the first. A plan
  // without it is not replayed.
  bool Slot_Registers = false;
  std::vector<std::uint16_t> Slot_Loads;  // the tokens that are numbers, texts or variables
  std::vector<std::uint16_t> Slot_Operands;
  std::uint16_t Slot_Result = 0;
};

struct Text_Hash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

using Expression_Cache =
    std::unordered_map<std::string, Compiled_Expression, Text_Hash, std::equal_to<>>;

struct Evaluator_State {
  // Off: every statement is recognised afresh and every evaluation goes
  // through the rules (the reference engine).
  bool Fast_Path = true;
  Expression_Cache Numeric_Cache;
  Expression_Cache Logical_Cache;
  Expression_Cache String_Cache;
  // Changes whenever kept plans are dropped: callers that hold a plan by its
  // address check it.
  std::uint64_t Plan_Generation = 0;
  Compiled_Expression* Recording = nullptr;  // the plan being written down
  bool Step_Recorded = false;
  bool Recording_Broken = false;
  std::vector<std::string> Tokens;
  std::string Pattern;  // one letter per token: N T F W V C L ( ) , + - * /
  bool Progress = false;
  char Conversion_Separator = '.';  // kept across runs
};

// On failure: 0, "" or false, with the evaluation error flag and message set
// (rt.Errors.Evaluation_Error / Evaluation_Message). A number that cannot be
// read where no rule catches it throws External_Error.
double Evaluate_Numeric(Runtime& rt, std::string_view text);
std::string Evaluate_String(Runtime& rt, std::string_view text);
// A text result loses the quotes around it (more than the two).
void Strip_Result_Quotes(std::string& result);
bool Evaluate_Logical(Runtime& rt, std::string_view text);
bool Evaluation_Failed(const Runtime& rt);
// The text of the single token left by the last successful evaluation.
const std::string& Result_Token(const Runtime& rt);

// Messages are given in UTF-8 and kept in Windows-1252.
void Set_Evaluation_Failure(Runtime& rt, const char* english, const char* french);

// Rule 29, library functions: installed by the library statements.
extern void (*Library_Function_Hook)(Runtime& rt);
void Library_Function_Rule(Runtime& rt);

}  // namespace mvx
