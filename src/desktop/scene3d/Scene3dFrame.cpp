/*
 * Turns statement parameters into 3D object numbers: each text is evaluated, a failed evaluation
 * is reported as a bad 3D number, and the result is checked against the registry's capacity or
 * existence. New numbers grow the registry, up to a fixed cap.
 */
#include "scene3d/Scene3dFrame.h"

#include "host/Runtime.h"
#include "scene3d/Registry3D.h"
#include "values/ErrorReporting.h"
#include "values/Evaluator.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

bool Number_3D(Runtime& rt, std::string_view text, double& value) {
  value = Evaluate_Numeric(rt, text);
  if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_Object3D_Number), false;
  return true;
}

}  // namespace

// 3D object numbers stop here: a larger one is refused before the table grows.
constexpr int kMax3DObjectNumber = 99999;

bool New_3D_Number(Runtime& rt, std::string_view text, int& n) {
  double value = 0;
  if (!Number_3D(rt, text, value)) return false;
  n = Integer_From_Real(value);
  // Capped before the table grows: a mistyped number is an error, not gigabytes.
  if (n < 1 || value >= kMax3DObjectNumber + 0.5)
    return Report_Runtime_Error(rt, Error::Object3D_Out_Of_Range), false;
  Registry_3D& registry = Objects_3D();
  if (n > registry.Capacity()) {
    // The runtime's capacity follows, so a later Reset rebuilds the table at this size.
    registry.Records.resize(static_cast<std::size_t>(n) + 1);
    rt.Capacities.Objects_3D = n;
  }
  return true;
}

bool Existing_Range_3D(Runtime& rt, std::string_view text, int& n) {
  double value = 0;
  if (!Number_3D(rt, text, value)) return false;
  // Written as a negation so a NaN fails too.
  if (!(value > 0 && value <= Objects_3D().Capacity()))
    return Report_Runtime_Error(rt, Error::Object3D_Out_Of_Range), false;
  n = Integer_From_Real(value);
  return true;
}

bool Exists_3D(Runtime& rt, int n) {
  if (!Objects_3D().Exists(n)) return Report_Runtime_Error(rt, Error::Object3D_Not_Created), false;
  return true;
}

bool Check_3D_Object_Number(Runtime& rt, std::string_view text, int& n) {
  return Existing_Range_3D(rt, text, n) && Exists_3D(rt, n);
}

}  // namespace mvx
