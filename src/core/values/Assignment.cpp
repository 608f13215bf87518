/*
 * Carries out "target = expression" statements and finds the variable or element that other
 * statements store into. Assignment_Statement cuts the current statement at its first '='. It
 * reads the target from the upper-cased text and the expression from the own-case copy, then
 * checks the name, evaluates and bounds-checks any indexes, and stores the evaluated value. After
 * storing, it lets rt.Fast learn the assignment, but only if rt.Fast's epoch is unchanged since
 * the start. Resolve_Variable_Reference parses a target the same way but returns a failure as a
 * message instead of reporting it. Store_Into_Reference then stores into that result through the
 * same Store_Evaluated path.
 */
#include "values/Assignment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "host/Runtime.h"
#include "values/Cp1252.h"
#include "values/Evaluator.h"
#include "values/NumberText.h"
#include "values/Text.h"
#include "values/TextLimits.h"

namespace mvx {

namespace {

// Any language other than French gets the English text, and the UTF-8 literal is converted because
// run-time texts are Windows-1252.
std::string Message_Of(const Runtime& rt, const char* english, const char* french) {
  return Utf8_To_Cp1252(rt.Errors.Language == Message_Language::French ? french : english);
}

// The first comma at parenthesis depth 0 (nesting counted), npos if none.
std::size_t Depth0_Comma(std::string_view text) {
  // The depth counter skips commas inside nested calls: in "F(1,2),3" the comma at offset 3 is at
  // depth 1, the ')' brings the depth back to 0, and offset 6 is returned.
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')') --depth;
    if (text[i] == ',' && depth == 0) return i;
  }
  return std::string_view::npos;
}

// Evaluates one index for an assignment target; false after error 29.
bool Target_Index(Runtime& rt, std::string_view text, long long& index) {
  // On failure, error 29 (Bad_Arithmetic) is reported here, so callers only need to stop; the
  // comma operator makes the function return false whatever the report returns.
  const double value = Evaluate_Numeric(rt, text);
  if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_Arithmetic), false;
  index = Index_From_Real(value);
  return true;
}

// The variable's element type picks the path: type 2 is evaluated as text and fails with error 52,
// and anything else is evaluated as a number and fails with error 29. The element flag chooses
// between storing at (i, j) and replacing the whole scalar. Nothing is stored when evaluation
// fails.
bool Store_Evaluated(Runtime& rt, Variable_Entry& v, int i, int j, bool element,
                     std::string_view expression) {
  if (Element_Type(v.Kind) == 2) {
    std::string value = Evaluate_String(rt, expression);
    // The length test runs only after a successful evaluation so it never replaces an earlier
    // failure message. An over-long text is turned into an evaluation failure so it is reported as
    // error 52 like any other text error.
    if (!Evaluation_Failed(rt) && value.size() > kMaxTextLength) {
      Set_Evaluation_Failure(rt, kTextTooLong[0], kTextTooLong[1]);
    }
    if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_String), false;
    if (element) {
      Store_String_Element(v, i, j, std::move(value));
    } else {
      Store_String(v, std::move(value));
    }
    return true;
  }
  const double value = Evaluate_Numeric(rt, expression);
  if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_Arithmetic), false;
  if (element) {
    Store_Number_Element(v, i, j, value);
  } else {
    Store_Number(v, value);
  }
  return true;
}

}  // namespace

bool Assignment_Statement(Runtime& rt) {
  // The epoch is read before any index or value is evaluated, so a change made during those
  // evaluations can be detected before learning.
  const std::uint64_t epoch = rt.Fast.Epoch();
  const std::string& upper = rt.Host.Current_Statement;
  // The offset of '=' found in the upper-cased text is reused on Statement_Own_Case, so both
  // copies must line up character for character up to the '='. The expression keeps its own case
  // so literal texts are stored as written.
  const std::size_t equal = upper.find('=');
  const std::string target = Trim(std::string_view(upper).substr(0, equal));
  const std::string expression = rt.Host.Statement_Own_Case.substr(equal + 1);
  if (Ends_With(target, ")")) {
    const std::size_t open = target.find('(');
    // A target that ends in ')' but has no '(' is reported as error 27.
    if (open == std::string::npos) return Report_Runtime_Error(rt, Error::Bad_Variable_Name);
    const std::string name = target.substr(0, open);
    if (!Is_Valid_Name(name)) return Report_Runtime_Error(rt, Error::Bad_Variable_Name);
    const int entry = Find_Variable(rt, name);
    // Entry 0 means the name was not found, which is error 28.
    if (entry == 0) return Report_Runtime_Error(rt, Error::Variable_Not_Declared);
    const int kind = Variable_At(rt, entry).Kind;
    // A scalar written with an index returns false, so the statement is not handled as an
    // assignment.
    if (Is_Scalar(kind)) return false;
    // The index text lies between '(' and the final ')': for "A(3)", open is 1 and the size is 4,
    // so substr(2, 1) gives "3".
    const std::string_view indexes =
        std::string_view(target).substr(open + 1, target.size() - open - 2);
    long long i = 0, j = 0;
    std::string_view index_texts[2];
    if (Is_Array1(kind)) {
      index_texts[0] = indexes;
      // Returning true after an index error tells the caller that this was an assignment whose
      // error has already been reported.
      if (!Target_Index(rt, indexes, i)) return true;
      if (!Check_Index(Variable_At(rt, entry), i))
        return Report_Runtime_Error(rt, Error::Index_Out_Of_Range);
    } else {
      // The split happens at the first top-level comma, so "B(F(1,2),3)" gives "F(1,2)" and "3".
      // With no such comma, error 31 is reported.
      const std::size_t comma = Depth0_Comma(indexes);
      if (comma == std::string_view::npos)
        return Report_Runtime_Error(rt, Error::Bad_Index_Expression);
      index_texts[0] = indexes.substr(0, comma);
      index_texts[1] = indexes.substr(comma + 1);
      if (!Target_Index(rt, index_texts[0], i)) return true;
      if (!Target_Index(rt, index_texts[1], j)) return true;
      if (!Check_Index(Variable_At(rt, entry), i, j))
        return Report_Runtime_Error(rt, Error::Index_Out_Of_Range);
    }
    const bool text = Element_Type(kind) == 2;
    // Taught only when the names found before are still what they were.
    if (Store_Evaluated(rt, Variable_At(rt, entry), static_cast<int>(i), static_cast<int>(j), true,
                        expression) &&
        rt.Fast.Epoch() == epoch) {
      // The learner receives the raw index texts (one or two, matching the array's dimensions),
      // the expression and the text flag. It is reached only when the store succeeded.
      rt.Fast.Learn_Element_Assignment(rt, entry, std::span(index_texts, Is_Array1(kind) ? 1 : 2),
                                       expression, text);
    }
    return true;
  }
  // An invalid plain name or an unindexed array returns false rather than an error, so the
  // statement is not taken as an assignment.
  if (!Is_Valid_Name(target)) return false;
  const int entry = Find_Variable(rt, target);
  if (entry == 0) return Report_Runtime_Error(rt, Error::Variable_Not_Declared);
  if (!Is_Scalar(Variable_At(rt, entry).Kind)) return false;
  if (Store_Evaluated(rt, Variable_At(rt, entry), 0, 0, false, expression) &&
      rt.Fast.Epoch() == epoch) {
    rt.Fast.Learn_Assignment(rt, entry, expression, Element_Type(Variable_At(rt, entry).Kind) == 2);
  }
  return true;
}

// Upper-cases the name itself, unlike Assignment_Statement, which receives upper-case text.
// Failures leave Ok false and put a language-specific message in ref.Message. The only failure
// with an empty message is a scalar written with an index. Index evaluation failures append
// rt.Errors.Evaluation_Message to the "Not correct expression" text.
Variable_Reference Resolve_Variable_Reference(Runtime& rt, std::string_view text) {
  Variable_Reference ref;
  const std::string trimmed = Trim(text);
  // Each failure helper sets the message and returns a copy of ref with whatever Entry and Kind
  // were filled in so far.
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
    // As in Assignment_Statement, a two-index array needs a top-level comma; indexes are split at
    // the first one.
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

// Expects a reference that resolved with Ok set. The store writes the element at (I, J) for any
// non-scalar kind and the whole value for a scalar; errors 29 and 52 are reported by
// Store_Evaluated.
bool Store_Into_Reference(Runtime& rt, const Variable_Reference& ref, std::string_view expression) {
  Variable_Entry& v = Variable_At(rt, ref.Entry);
  return Store_Evaluated(rt, v, ref.I, ref.J, !Is_Scalar(v.Kind), expression);
}

}  // namespace mvx
