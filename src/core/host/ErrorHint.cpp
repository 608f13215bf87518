/*
 * Picks a hint by the error number found in the catalogue text: for 32 the statement's first word,
 * for 56 the label the statement names, checked against the program's label lines, and otherwise
 * the unreduced tokens when the message ends with a colon. Any other case gives an empty text.
 */
#include "host/ErrorHint.h"

#include "values/Text.h"

namespace mvx {

namespace {

// The label a statement names: what follows its keyword, the last of its
// parameters for ON_x n, label.
std::string Label_Of(const std::string& statement) {
  const std::string text = Trim(statement);
  const std::size_t blank = text.find(' ');
  if (blank == std::string::npos) return {};
  const std::string rest = text.substr(blank + 1);
  // The last comma marks the label: "ON_KEY 3, Done" and "GOSUB Done" both give "Done".
  const std::size_t comma = rest.rfind(',');
  return Trim(comma == std::string::npos ? rest : rest.substr(comma + 1));
}

bool Has_Label_Line(const std::vector<std::string>& program, const std::string& label) {
  const std::string wanted = Upper_Case(label);
  for (const std::string& line : program) {
    std::string text = Trim(line);
    if (!Ends_With(text, ":")) continue;
    // Drops the colon and the blanks before it, so the line "  done :" matches the label DONE.
    text.pop_back();
    if (Upper_Case(Trim(text)) == wanted) return true;
  }
  return false;
}

}  // namespace

int Error_Number_In(const std::string& message) {
  if (message.size() < 3 || message[0] != '(') return 0;
  int number = 0;
  std::size_t k = 1;
  for (; k < message.size() && message[k] >= '0' && message[k] <= '9'; ++k) {
    // Checked before each digit so the value never overflows: "(1234567)" reaches 123456 and
    // answers 0.
    if (number > 100000) return 0;
    number = number * 10 + (message[k] - '0');
  }
  // Needs at least one digit and a closing parenthesis: "(56) ..." gives 56, "()x" or "(56 x"
  // gives 0.
  return k > 1 && k < message.size() && message[k] == ')' ? number : 0;
}

std::string Error_Hint_Text(const std::string& message, const std::string& statement,
                            const std::string& unreduced, const std::vector<std::string>& program) {
  const int number = Error_Number_In(message);
  if (number == 32) {
    const std::string text = Trim(statement);
    const std::string word = text.substr(0, text.find(' '));
    if (word.empty()) return {};
    return "\"" + word + "\" is not a statement the run-time knows";
  }
  if (number == 56) {
    const std::string label = Label_Of(statement);
    if (label.empty()) return {};
    if (!Has_Label_Line(program, label)) {
      return "the label \"" + label + "\" has no line " + label + ":";
    }
    return "the label \"" + label + "\" is not declared by a LABEL statement run before";
  }
  // A catalogue text that ends where its evaluation message would come.
  if (!unreduced.empty() && Ends_With(Trim(message), ":")) {
    return "could not reduce \"" + unreduced + "\"";
  }
  return {};
}

}  // namespace mvx
