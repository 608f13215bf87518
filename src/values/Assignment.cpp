#include "values/Assignment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "host/Runtime.h"
#include "values/Cp1252.h"
#include "values/Evaluator.h"
#include "values/ExpressionPlans.h"
#include "values/NumberText.h"
#include "values/Text.h"
#include "values/TextLimits.h"

namespace mvx {

namespace {

std::string Message_Of(const Runtime& rt, const char* english, const char* french) {
  return Utf8_To_Cp1252(rt.Errors.Language == Message_Language::French ? french : english);
}

// The first comma at parenthesis depth 0 (nesting counted), npos if none.
std::size_t Depth0_Comma(std::string_view text) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')') --depth;
    if (text[i] == ',' && depth == 0) return i;
  }
  return std::string_view::npos;
}

// An index as written by the program: rounded as integers are, but never cut
// to 32 bits, so that a value beyond every array stays outside it (-1 when it
// is too large even for 64 bits, or not a number).
long long Index_From_Real(double value) {
  const double rounded = std::nearbyint(value);
  if (!(std::fabs(rounded) < 4611686018427387904.0)) return -1;  // 2^62
  return static_cast<long long>(rounded);
}

// Evaluates one index for an assignment target; false after error 29.
bool Target_Index(Runtime& rt, std::string_view text, long long& index) {
  const double value = Evaluate_Numeric(rt, text);
  if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, 29), false;
  index = Index_From_Real(value);
  return true;
}

bool Store_Evaluated(Runtime& rt, Variable_Entry& v, int i, int j, bool element,
                     std::string_view expression) {
  if (Element_Type(v.Kind) == 2) {
    std::string value = Evaluate_String(rt, expression);
    if (!Evaluation_Failed(rt) && value.size() > kMaxTextLength) {
      Set_Evaluation_Failure(rt, kTextTooLong[0], kTextTooLong[1]);
    }
    if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, 52), false;
    if (element) {
      Store_String_Element(v, i, j, std::move(value));
    } else {
      Store_String(v, std::move(value));
    }
    return true;
  }
  const double value = Evaluate_Numeric(rt, expression);
  if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, 29), false;
  if (element) {
    Store_Number_Element(v, i, j, value);
  } else {
    Store_Number(v, value);
  }
  return true;
}

// What a scalar assignment found at a place of the statement list: the text
// it was, the variable entry of its target and where the expression starts;
// good while the variable table keeps its shape and the same SUB runs.
struct Known_Assignment {
  std::string Text;
  Variable_Stamp Variables;
  int Entry = 0;
  std::size_t Expression = 0;
  // The statement as written and its expression's plan, so that the
  // statement runs again without being read.
  std::string Own_Text;
  std::uint64_t List_Generation = 0;
  const Compiled_Expression* Plan = nullptr;
  std::uint64_t Plan_Generation = 0;
  // An element target (Entry the array): the plans of its one or two indexes.
  bool Element = false;
  const Compiled_Expression* Index_Plans[2] = {nullptr, nullptr};
};

// At namespace scope: looked at for every statement, without a guard.
std::vector<Known_Assignment> g_known_assignments;
std::string g_replaced_text;

std::vector<Known_Assignment>& Known_Assignments() {
  return g_known_assignments;
}

bool Still_Known(const Runtime& rt, const Known_Assignment& k) {
  return k.Entry != 0 && !k.Element && k.Variables.Matches(rt.Variables, rt.Sub) &&
         k.Text == rt.Host.Current_Statement;
}

// An element assignment that ran at a place: the plans of its indexes and of
// its expression, so that it runs again without being read.
void Remember_Element_Assignment(Runtime& rt, const Variable_Stamp& stamp, int entry,
                                 const std::string_view (&index_texts)[2],
                                 std::string_view expression) {
  Known_Assignment k;
  k.Variables = stamp;
  k.Entry = entry;
  k.Element = true;
  k.Plan_Generation = rt.Evaluator.Plan_Generation;
  const Variable_Entry& v = Variable_At(rt, entry);
  k.Plan = Value_Plan(rt, expression, Element_Type(v.Kind) == 2);
  if (k.Plan == nullptr) return;
  for (int d = 0; d < (Is_Array1(v.Kind) ? 1 : 2); ++d) {
    k.Index_Plans[d] = Numeric_Plan(rt, Trim_View(index_texts[d]));
    if (k.Index_Plans[d] == nullptr) return;
  }
  rt.Host.Keep_Known(Known_Assignments(), std::move(k), Known_Family::Assignment);
}

}  // namespace

bool Assignment_Statement(Runtime& rt) {
  const auto place = static_cast<std::size_t>(std::max(rt.Host.Program_Counter, 0));
  auto& known = Known_Assignments();
  if (rt.Evaluator.Fast_Path && place < known.size() && Still_Known(rt, known[place])) {
    Known_Assignment& k = known[place];
    Variable_Entry& v = Variable_At(rt, k.Entry);
    const std::string_view expression =
        std::string_view(rt.Host.Statement_Own_Case).substr(k.Expression);
    if (Store_Evaluated(rt, v, 0, 0, false, expression) && k.Plan == nullptr) {
      k.Plan = Value_Plan(rt, expression, Element_Type(v.Kind) == 2);
      k.Plan_Generation = rt.Evaluator.Plan_Generation;
      k.Own_Text = rt.Host.Statement_Own_Case;
      k.List_Generation = rt.Host.Generation_At(place, k.Own_Text);
      if (k.List_Generation != 0) rt.Host.Mark_Known(place, Known_Family::Assignment);
    }
    return true;
  }
  const std::string& upper = rt.Host.Current_Statement;
  const std::size_t equal = upper.find('=');
  const std::string target = Trim(std::string_view(upper).substr(0, equal));
  const std::string expression = rt.Host.Statement_Own_Case.substr(equal + 1);
  if (Ends_With(target, ")")) {
    const std::size_t open = target.find('(');
    if (open == std::string::npos) return Report_Runtime_Error(rt, 27);
    const std::string name = target.substr(0, open);
    if (!Is_Valid_Name(name)) return Report_Runtime_Error(rt, 27);
    const int entry = Find_Variable(rt, name);
    if (entry == 0) return Report_Runtime_Error(rt, 28);
    const int kind = Variable_At(rt, entry).Kind;
    if (Is_Scalar(kind)) return false;
    const std::string_view indexes =
        std::string_view(target).substr(open + 1, target.size() - open - 2);
    long long i = 0, j = 0;
    std::string_view index_texts[2];
    if (Is_Array1(kind)) {
      index_texts[0] = indexes;
      if (!Target_Index(rt, indexes, i)) return true;
      if (!Check_Index(Variable_At(rt, entry), i)) return Report_Runtime_Error(rt, 30);
    } else {
      const std::size_t comma = Depth0_Comma(indexes);
      if (comma == std::string_view::npos) return Report_Runtime_Error(rt, 31);
      index_texts[0] = indexes.substr(0, comma);
      index_texts[1] = indexes.substr(comma + 1);
      if (!Target_Index(rt, index_texts[0], i)) return true;
      if (!Target_Index(rt, index_texts[1], j)) return true;
      if (!Check_Index(Variable_At(rt, entry), i, j)) return Report_Runtime_Error(rt, 30);
    }
    const Variable_Stamp stamp = Variable_Stamp::Of(rt.Variables, rt.Sub);
    if (Store_Evaluated(rt, Variable_At(rt, entry), static_cast<int>(i), static_cast<int>(j), true,
                        expression) &&
        rt.Evaluator.Fast_Path && stamp.Matches(rt.Variables, rt.Sub)) {
      Remember_Element_Assignment(rt, stamp, entry, index_texts, expression);
    }
    return true;
  }
  if (!Is_Valid_Name(target)) return false;
  const int entry = Find_Variable(rt, target);
  if (entry == 0) return Report_Runtime_Error(rt, 28);
  if (!Is_Scalar(Variable_At(rt, entry).Kind)) return false;
  if (rt.Evaluator.Fast_Path) {
    if (place >= known.size()) known.resize(place + 1);
    known[place] = {
        upper, Variable_Stamp::Of(rt.Variables, rt.Sub), entry, equal + 1, {}, 0, nullptr, 0};
  }
  Store_Evaluated(rt, Variable_At(rt, entry), 0, 0, false, expression);
  return true;
}

bool Run_Known_Assignment(Runtime& rt, bool by_place) {
  const Known_Assignment* known = rt.Host.Known_Here(Known_Assignments(), by_place);
  if (known == nullptr) return false;
  const Known_Assignment& k = *known;
  if (k.Plan == nullptr || k.Plan_Generation != rt.Evaluator.Plan_Generation ||
      !k.Variables.Matches(rt.Variables, rt.Sub)) {
    return false;
  }
  Variable_Entry& v = Variable_At(rt, k.Entry);
  // The indexes first, as reading the statement evaluates them; one out of
  // range is left to the reading, which reports it.
  long long i = 0, j = 0;
  if (k.Element) {
    double index = 0;
    if (!Replay_Numeric(rt, *k.Index_Plans[0], index)) return false;
    i = Index_From_Real(index);
    if (k.Index_Plans[1] != nullptr) {
      if (!Replay_Numeric(rt, *k.Index_Plans[1], index)) return false;
      j = Index_From_Real(index);
      if (!Check_Index(v, i, j)) return false;
    } else if (!Check_Index(v, i)) {
      return false;
    }
  }
  if (Element_Type(v.Kind) == 2) {
    // The value a text variable had is the storage of the next answer.
    std::string& text = g_replaced_text;
    if (!Replay_Text(rt, *k.Plan, text)) return false;
    // Too long: reading the statement reports it.
    if (text.size() > kMaxTextLength) return false;
    // What reading the statement would have left.
    rt.Errors.Reported_In_Evaluation = false;
    if (k.Element) {
      Store_String_Element(v, static_cast<int>(i), static_cast<int>(j), std::move(text));
    } else {
      Store_Replayed_Text(v.String_Value, text);
    }
    return true;
  }
  double value = 0;
  if (!Replay_Numeric(rt, *k.Plan, value)) return false;
  rt.Errors.Reported_In_Evaluation = false;
  if (k.Element) {
    Store_Number_Element(v, static_cast<int>(i), static_cast<int>(j), value);
  } else {
    Store_Number(v, value);
  }
  return true;
}

Variable_Reference Resolve_Variable_Reference(Runtime& rt, std::string_view text) {
  Variable_Reference ref;
  const std::string trimmed = Trim(text);
  const auto fail = [&](const char* english, const char* french) {
    ref.Message = Message_Of(rt, english, french);
    return ref;
  };
  const auto illegal = [&] { return fail("Illegal variable name", "Nom de variable incorrect"); };
  const auto undefined = [&] {
    return fail("Not defined variable (DIM)", "Variable non déclarée (DIM)");
  };
  if (!Ends_With(trimmed, ")")) {
    const std::string name = Upper_Case(trimmed);
    if (!Is_Valid_Name(name)) return illegal();
    ref.Entry = Find_Variable(rt, name);
    if (ref.Entry == 0) return undefined();
    ref.Kind = Variable_At(rt, ref.Entry).Kind;
    ref.Ok = true;
    return ref;
  }
  const std::size_t open = trimmed.find('(');
  if (open == std::string::npos) return illegal();
  const std::string name = Upper_Case(trimmed.substr(0, open));
  if (!Is_Valid_Name(name)) return illegal();
  ref.Entry = Find_Variable(rt, name);
  if (ref.Entry == 0) return undefined();
  ref.Kind = Variable_At(rt, ref.Entry).Kind;
  const std::size_t close = trimmed.find(')');
  const std::string_view indexes = std::string_view(trimmed).substr(open + 1, close - open - 1);
  const auto evaluate = [&](std::string_view index_text, long long& index) {
    const double value = Evaluate_Numeric(rt, index_text);
    if (Evaluation_Failed(rt)) return false;
    index = Index_From_Real(value);
    return true;
  };
  const auto bad_expression = [&] {
    ref.Message = Message_Of(rt, "Not correct expression : ", "Expression incorrecte : ") +
                  rt.Errors.Evaluation_Message;
    return ref;
  };
  const auto overflow = [&] {
    return fail("Array index overflow or underflow", "Indice de tableau hors limites");
  };
  if (Is_Scalar(ref.Kind)) return ref;  // a scalar written with an index: empty message
  long long i = 0, j = 0;
  if (Is_Array1(ref.Kind)) {
    if (!evaluate(indexes, i)) return bad_expression();
    if (!Check_Index(Variable_At(rt, ref.Entry), i)) return overflow();
  } else {
    const std::size_t comma = Depth0_Comma(indexes);
    if (comma == std::string_view::npos) {
      return fail("Not correct expression in variable index of array",
                  "Expression incorrecte dans une variable indexant un tableau");
    }
    if (!evaluate(indexes.substr(0, comma), i)) return bad_expression();
    if (!evaluate(indexes.substr(comma + 1), j)) return bad_expression();
    if (!Check_Index(Variable_At(rt, ref.Entry), i, j)) return overflow();
  }
  // Within the array, so they fit.
  ref.I = static_cast<int>(i);
  ref.J = static_cast<int>(j);
  ref.Ok = true;
  return ref;
}

bool Store_Into_Reference(Runtime& rt, const Variable_Reference& ref, std::string_view expression) {
  Variable_Entry& v = Variable_At(rt, ref.Entry);
  return Store_Evaluated(rt, v, ref.I, ref.J, !Is_Scalar(v.Kind), expression);
}

}  // namespace mvx
