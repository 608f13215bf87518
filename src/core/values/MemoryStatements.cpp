// POKE address, value: one byte into the storage of a program variable.
#include <cmath>

#include "host/Runtime.h"
#include "interpreter/StatementFamilies.h"
#include "values/Evaluator.h"
#include "values/Memory.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

// Addresses outside the program's variables are refused with "Impossible
// to execute" instead of writing into the process's memory.
constexpr Error kAddressRefused = Error::Cannot_Execute;

void Poke(Runtime& rt) {
  const double address = Evaluate_Numeric(rt, rt.Host.Parameter[1]);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_Object_Number));
  if (!(address > 0)) return void(Report_Runtime_Error(rt, Error::Value_Not_1_To_2000));
  const double value = Evaluate_Numeric(rt, rt.Host.Parameter[2]);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_Arithmetic));
  if (value < 0 || value > 255) return void(Report_Runtime_Error(rt, Error::Value_Not_0_To_255));
  if (address >= 9.2e18 || !Poke_Byte(rt, static_cast<std::int64_t>(std::nearbyint(address)),
                                      Integer_From_Real(value))) {
    Report_Runtime_Error(rt, kAddressRefused);
  }
}

constexpr Statement_Binding kBindings[] = {{"POKE", Poke}};

}  // namespace

Statement_Family Memory_Statements() {
  return {"memory", kBindings};
}

}  // namespace mvx
