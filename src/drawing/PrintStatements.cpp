// PRINT: items separated by "," or ";" are evaluated and joined with nothing
// between them; a final ";" keeps the line open.
#include "drawing/Imprime.h"
#include "host/Runtime.h"
#include "interpreter/StatementFamilies.h"
#include "values/Evaluator.h"
#include "values/NumberText.h"
#include "values/Text.h"

namespace mvx {

namespace {

enum class Separator { None = 0, Comma = 1, Semicolon = 2 };

// Cuts the first item off rest at the first "," or ";" outside quotes and parentheses.
Separator Extrait_Gauche_PRINT(std::string& rest, std::string& item) {
  int depth = 0;
  bool in_quote = false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '"') {
      in_quote = !in_quote;
    } else if (!in_quote && c == '(') {
      ++depth;
    } else if (!in_quote && c == ')') {
      --depth;
    } else if (!in_quote && depth == 0 && (c == ',' || c == ';')) {
      item = rest.substr(0, i);
      rest = rest.substr(i + 1);
      return c == ',' ? Separator::Comma : Separator::Semicolon;
    }
  }
  item = rest;
  rest.clear();
  return Separator::None;
}

// The first name of the item decides: a "$" makes it a text, a "%" or any
// other character a number.
bool Is_String_Item(const std::string& item) {
  if (item.size() == 1) return false;
  if (item.front() == '"') return true;
  if (item.front() >= '0' && item.front() <= '9') return false;
  for (std::size_t i = 1; i < item.size(); ++i) {
    const char c = item[i];
    if (c == '%') return false;
    if (c == '$') return true;
    const bool name_char = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '_';
    if (!name_char) return false;
  }
  return false;
}

void Print_Items(Runtime& rt) {
  std::string output;
  std::string rest = rt.Host.Parameter[1];
  std::string item;
  bool stay_on_line = false;
  bool first = true;
  while (true) {
    rest = Trim_Left(rest);
    // A list ending in "," leaves an empty last item: it prints nothing.
    if (!first && rest.empty()) break;
    first = false;
    const Separator separator = Extrait_Gauche_PRINT(rest, item);
    if (separator == Separator::Semicolon && rest.empty()) stay_on_line = true;
    if (Is_String_Item(item)) {
      std::string value = Evaluate_String(rt, item);
      if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, 52));
      output += value;
    } else {
      const double number = Evaluate_Numeric(rt, item);
      if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, 29));
      // Written in the one number format, also when the item is a bare literal.
      std::string value = Number_To_Text(number, rt.Evaluator.Conversion_Separator);
      if (!rt.Host.Decimal_Point_Flag) {
        const std::size_t comma = value.find(',');
        if (comma != std::string::npos) value[comma] = '.';
      }
      output += value;
    }
    if (separator == Separator::None || stay_on_line) break;
  }
  Imprime(rt, output, stay_on_line);
}

void Print_Empty_Line(Runtime& rt) { Imprime(rt, "", false); }

constexpr Statement_Binding kBindings[] = {
    {"PRINT", Print_Items, Keyword_Form::With_Parameters},
    {"PRINT", Print_Empty_Line, Keyword_Form::Exact},
};

}  // namespace

Statement_Family Print_Statements() { return {"print", kBindings}; }

}  // namespace mvx
