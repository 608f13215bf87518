// PRINT: items separated by "," or ";" are evaluated and joined with nothing
// between them; a final ";" keeps the line open.
#include <string>
#include <unordered_map>
#include <vector>

#include "drawing/Imprime.h"
#include "host/RunLoop.h"
#include "host/Runtime.h"
#include "interpreter/StatementFamilies.h"
#include "values/Assignment.h"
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
    const bool name_char =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!name_char) return false;
  }
  return false;
}

// A PRINT's items as its text cuts them, each a text or a number, and
// whether the line stays open: the same for the same text, so cut once.
struct Print_Item {
  std::string Text;
  bool Is_Text = false;
};
struct Print_List {
  std::vector<Print_Item> Items;
  bool Stay_On_Line = false;
};

Print_List Cut_Print_List(const std::string& parameter) {
  Print_List list;
  std::string rest = parameter;
  std::string item;
  bool first = true;
  while (true) {
    rest = Trim_Left(rest);
    // A list ending in "," leaves an empty last item: it prints nothing.
    if (!first && rest.empty()) break;
    first = false;
    const Separator separator = Extrait_Gauche_PRINT(rest, item);
    if (separator == Separator::Semicolon && rest.empty()) list.Stay_On_Line = true;
    list.Items.push_back({item, Is_String_Item(item)});
    if (separator == Separator::None || list.Stay_On_Line) break;
  }
  return list;
}

// Kept by text; entries stay where they are until the table is emptied,
// which only a new text does, never while a PRINT evaluates its items.
const Print_List& Print_List_Of(const std::string& parameter) {
  static std::unordered_map<std::string, Print_List> lists;
  const auto found = lists.find(parameter);
  if (found != lists.end()) return found->second;
  if (lists.size() >= 10000) lists.clear();
  return lists.emplace(parameter, Cut_Print_List(parameter)).first->second;
}

void Print_Items(Runtime& rt) {
  const Print_List& list = Print_List_Of(rt.Host.Parameter[1]);
  std::string output;
  for (const Print_Item& item : list.Items) {
    if (item.Is_Text) {
      std::string value = Evaluate_String(rt, item.Text);
      if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_String));
      output += value;
    } else {
      const double number = Evaluate_Numeric(rt, item.Text);
      if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_Arithmetic));
      // Written in the one number format, also when the item is a bare literal.
      std::string value = Number_To_Text(number, rt.Evaluator.Conversion_Separator);
      if (!rt.Host.Decimal_Point_Flag) {
        const std::size_t comma = value.find(',');
        if (comma != std::string::npos) value[comma] = '.';
      }
      output += value;
    }
  }
  Imprime(rt, output, list.Stay_On_Line);
}

void Print_Empty_Line(Runtime& rt) {
  Imprime(rt, "", false);
}

// The print position, stored without rounding.
template <bool X, bool Y>
void Locate(Runtime& rt) {
  double values[2] = {0, 0};
  int count = X && Y ? 2 : 1;
  for (int k = 0; k < count; ++k) {
    values[k] = Evaluate_Numeric(rt, rt.Host.Parameter[static_cast<std::size_t>(k + 1)]);
    if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_Arithmetic));
  }
  if (X) {
    rt.Print.X = values[0];
    rt.Platform.Print_Position_Set();
  }
  if (Y) rt.Print.Y = values[X ? 1 : 0];
}

void Print_Clear(Runtime& rt) {
  rt.Platform.Clear_Printed_3D();
  rt.Print.X = 0;
  rt.Print.Y = 0;
  rt.Platform.Print_Position_Set();
}

template <bool Print_State::*Flag, bool On>
void Input_Flag(Runtime& rt) {
  rt.Print.*Flag = On;
}

// The prompt and the variable of an INPUT; false after error 48.
bool Input_Parts(Runtime& rt, std::string& prompt, bool& has_prompt, std::string& reference) {
  const std::string text = Trim_Left(std::string_view(rt.Host.Statement_Own_Case).substr(6));
  has_prompt = false;
  if (text.size() < 2 || text.front() != '"') {
    reference = Upper_Case(text);
    return true;
  }
  std::size_t closing = std::string::npos;
  std::size_t last_semicolon = std::string::npos;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] == '"') {
      if (closing != std::string::npos)
        return Report_Runtime_Error(rt, Error::Bad_Expression), false;
      closing = i;
    } else if (text[i] == ';') {
      last_semicolon = i;
    }
  }
  if (closing == std::string::npos || last_semicolon == std::string::npos ||
      last_semicolon < closing) {
    return Report_Runtime_Error(rt, Error::Bad_Expression), false;
  }
  prompt = text.substr(1, closing - 1);
  reference = Upper_Case(Trim_Left(std::string_view(text).substr(last_semicolon + 1)));
  has_prompt = true;
  return true;
}

void Input(Runtime& rt) {
  std::string prompt, reference;
  bool has_prompt = false;
  if (!Input_Parts(rt, prompt, has_prompt, reference)) return;
  const int source = rt.Select.Input_Source;
  rt.Platform.Focus_Input_Source(source);
  const Variable_Reference ref = Resolve_Variable_Reference(rt, reference);
  if (!ref.Ok) return void(Report_Runtime_Error(rt, Error::Variable_Not_Declared));
  const bool text_source = source != 0 && rt.Select.Input_Source_Kind != 7;
  std::string answer;
  while (true) {
    answer.clear();
    const bool accept_empty = !rt.Print.Input_Redo || text_source;
    const Print_State& flags = rt.Print;
    Imprime(rt, flags.Input_Mark ? (has_prompt ? prompt + "?" : "?") : prompt, true);
    if (rt.Host.Stopped_Flag) return;
    bool ended = false;  // no key can come any more
    if (source == 0) {
      rt.Print.Key_Buffer.clear();
      Set_Waiting_For_Events(true);  // for the keys
      while (true) {
        const int key = rt.Platform.Wait_For_Key();
        if (key < 0) {
          ended = true;
          break;
        }
        if (key == 13) break;
        answer += static_cast<char>(key);
        if (rt.Print.Input_Echo) Imprime(rt, std::string(1, static_cast<char>(key)), true);
      }
      Imprime(rt, "", false);
    } else if (!rt.Platform.Input_Source_Text(source, answer)) {
      ended = true;  // a FORM source has no text to give: nothing is read
    }
    if (!answer.empty() || accept_empty || ended) break;
  }
  if (answer.empty()) return;  // the variable keeps its value
  // An answer that does not read as a number (a word, where the rules
  // fail to convert the token) is an answer refused for a number variable:
  // error 29, which a program can trap to ask again.
  try {
    Store_Into_Reference(rt, ref, answer);
  } catch (const External_Error&) {
    if (Element_Type(Variable_At(rt, ref.Entry).Kind) == 2) throw;
    Report_Runtime_Error(rt, Error::Bad_Arithmetic);
  }
}

constexpr Statement_Binding kBindings[] = {
    {"PRINT", Print_Items, Keyword_Form::With_Parameters},
    {"PRINT", Print_Empty_Line, Keyword_Form::Exact},
    {"PRINT_LOCATE", Locate<true, true>},
    {"PRINT_X_LOCATE", Locate<true, false>},
    {"PRINT_Y_LOCATE", Locate<false, true>},
    {"PRINT_CLEAR", Print_Clear},
    {"INPUT", Input},
    {"INPUT_MARK_ON", Input_Flag<&Print_State::Input_Mark, true>},
    {"INPUT_MARK_OFF", Input_Flag<&Print_State::Input_Mark, false>},
    {"INPUT_REDO_ON", Input_Flag<&Print_State::Input_Redo, true>},
    {"INPUT_REDO_OFF", Input_Flag<&Print_State::Input_Redo, false>},
    {"INPUT_VISIBLE_ON", Input_Flag<&Print_State::Input_Echo, true>},
    {"INPUT_VISIBLE_OFF", Input_Flag<&Print_State::Input_Echo, false>},
};

}  // namespace

Statement_Family Print_Statements() {
  return {"print", kBindings};
}

}  // namespace mvx
