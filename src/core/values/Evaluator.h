// The expression evaluator. It does not build a tree: it cuts the text into
// tokens with a pattern string of one letter per token and rewrites the
// pattern by rules until nothing changes. Rule order and context patterns
// define precedence and associativity, so they are the language itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "values/VariableTable.h"

namespace mvx {

struct Runtime;

// The plan being written down while the rules work (fast/Plans.h).
struct Compiled_Expression;

struct Evaluator_State {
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
// A text result loses the quotes around it (more than the two). Inline:
// every text assignment asks, and almost none has them.
inline void Strip_Result_Quotes(std::string& result) {
  if (result.size() > 2 && result.front() == '"' && result.back() == '"') {
    result.erase(result.size() - 1);
    result.erase(0, 1);
  }
}
bool Evaluate_Logical(Runtime& rt, std::string_view text);
bool Evaluation_Failed(const Runtime& rt);
// The text of the single token left by the last successful evaluation.
const std::string& Result_Token(const Runtime& rt);

// = < > <= >= <> as 0..5, -1 for anything else; and the comparison itself.
int Comparison_Code(const std::string& op);
inline bool Compare(int code, double a, double b) {
  switch (code) {
    case 0:
      return a == b;
    case 1:
      return a < b;
    case 2:
      return a > b;
    case 3:
      return a <= b;
    case 4:
      return a >= b;
    default:
      return a != b;
  }
}

// Messages are given in UTF-8 and kept in Windows-1252.
void Set_Evaluation_Failure(Runtime& rt, const char* english, const char* french);

// Rule 29, library functions: installed by the library statements.
extern void (*Library_Function_Hook)(Runtime& rt);
void Library_Function_Rule(Runtime& rt);

}  // namespace mvx
