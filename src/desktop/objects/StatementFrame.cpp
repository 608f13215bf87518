/*
 * Parameter checks shared by object statements. Each helper evaluates one parameter text, reports
 * its own runtime error and returns false, so callers chain them with && and stop at the first
 * failure.
 */
#include "objects/StatementFrame.h"

#include <algorithm>

#include "host/Runtime.h"
#include "objects/ObjectRegistry.h"
#include "values/Evaluator.h"
#include "values/NumberText.h"

namespace mvx {

bool Object_Number_In_Range(Runtime& rt, std::string_view text, int& n) {
  const double value = Evaluate_Numeric(rt, text);
  if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_Object_Number), false;
  // The range is tested before rounding. Example: with capacity 100, the value 100.4 is refused,
  // and so are -0.3 and NaN.
  if (!(value >= 0 && value <= Objects().Capacity()))
    return Report_Runtime_Error(rt, Error::Object_Out_Of_Range), false;
  n = Integer_From_Real(value);
  return true;
}

// Returns false for both refused and ignored kinds, but only refused kinds report an error.
bool Object_Accepts(Runtime& rt, int n, std::initializer_list<int> refused,
                    std::initializer_list<int> ignored) {
  if (!Objects().Exists(n)) return Report_Runtime_Error(rt, Error::Object_Not_Created), false;
  const int kind = Objects().Kind_Of(n);
  if (std::find(refused.begin(), refused.end(), kind) != refused.end()) {
    return Report_Runtime_Error(rt, Error::Not_For_This_Object), false;
  }
  return std::find(ignored.begin(), ignored.end(), kind) == ignored.end();
}

bool Number_Parameter(Runtime& rt, std::string_view text, double& value) {
  value = Evaluate_Numeric(rt, text);
  if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_Arithmetic), false;
  return true;
}

// The text is evaluated before the existence test, so a bad text is reported even for a missing
// object.
bool Object_And_Text(Runtime& rt, int& n, std::string& text) {
  return Object_Number_In_Range(rt, rt.Host.Parameter[1], n) &&
         Text_Parameter(rt, rt.Host.Parameter[2], text) &&
         (Objects().Exists(n) || (Report_Runtime_Error(rt, Error::Object_Not_Created), false));
}

bool Text_Parameter(Runtime& rt, std::string_view text, std::string& value) {
  value = Evaluate_String(rt, text);
  if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_String), false;
  return true;
}

}  // namespace mvx
