// PARALLEL_ON, PARALLEL_OUT, PARALLEL_OFF and PARALLEL_INP through the
// port-access library and its two procedures Out32 and Inp32.
#include <dlfcn.h>

#include <cstdint>

#include "devices/Devices.h"
#include "host/Modules.h"
#include "host/Runtime.h"
#include "interpreter/StatementDispatch.h"
#include "values/ErrorReporting.h"
#include "values/Evaluator.h"
#include "values/FunctionRegistry.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

// Holds the loaded port library and the two procedures taken from it. A non-null Library is the
// only test used for "the port is on", and the two pointers are set in the same step as Library.
struct Parallel_State {
  void* Library = nullptr;
  void (*Out32)(std::int16_t, std::int16_t) = nullptr;
  std::int16_t (*Inp32)(std::int16_t) = nullptr;
};

// A function-local static, so one state exists for the process and is shared by the statements,
// INP and the reset hook.
Parallel_State& Parallel() {
  static Parallel_State state;
  return state;
}

void Switch_Off() {
  if (Parallel().Library != nullptr) dlclose(Parallel().Library);
  // Assigning a default-constructed state clears Library and both pointers together, so a later
  // PARALLEL_ON can load the library again.
  Parallel() = Parallel_State{};
}

void On(Runtime& rt) {
  if (Parallel().Library != nullptr)
    return void(Report_Runtime_Error(rt, Error::Parallel_Already_On));
  // The one built beside the run-time unless LD_LIBRARY_PATH names another.
  void* library = Open_Runtime_Library("inpout32.dll", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return void(Report_Runtime_Error(rt, Error::Parallel_Library_Not_Ready));
  void* out = dlsym(library, "Out32");
  void* in = dlsym(library, "Inp32");
  // Both procedures must be found. If either is missing, the library is closed again and nothing
  // is stored, so the port stays off.
  if (out == nullptr || in == nullptr) {
    dlclose(library);
    return void(Report_Runtime_Error(rt, Error::Parallel_Library_Not_Ready));
  }
  Parallel().Library = library;
  Parallel().Out32 = reinterpret_cast<void (*)(std::int16_t, std::int16_t)>(out);
  Parallel().Inp32 = reinterpret_cast<std::int16_t (*)(std::int16_t)>(in);
}

void Out(Runtime& rt) {
  if (Parallel().Library == nullptr) return void(Report_Runtime_Error(rt, Error::Parallel_Not_On));
  const double address = Evaluate_Numeric(rt, rt.Host.Parameter[1]);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_Arithmetic));
  const double value = Evaluate_Numeric(rt, rt.Host.Parameter[2]);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_Arithmetic));
  // Both numbers are checked only after conversion to integers. For example, a value of 256
  // reports Value_Not_0_To_255 and nothing is written; an address of 1001 reports
  // Port_Out_Of_Range.
  const int a = Integer_From_Real(address), v = Integer_From_Real(value);
  if (a < 0 || a > 1000) return void(Report_Runtime_Error(rt, Error::Port_Out_Of_Range));
  if (v < 0 || v > 255) return void(Report_Runtime_Error(rt, Error::Value_Not_0_To_255));
  Parallel().Out32(static_cast<std::int16_t>(a), static_cast<std::int16_t>(v));
}

void Off(Runtime& rt) {
  if (Parallel().Library == nullptr)
    return void(Report_Runtime_Error(rt, Error::Parallel_Already_Off));
  Switch_Off();
}

void Inp(Function_Call& c) {
  if (Parallel().Library == nullptr)
    return c.Fail("Parallel port is not ON", "Le port parallèle n'est pas ouvert");
  const int address = c.Integer(0);
  if (address < 0 || address > 1000)
    return c.Fail("PORT number out of range", "Numéro de PORT hors limites");
  // The 16-bit answer of Inp32 is narrowed to its low byte, so a result of 0x01FF answers 255 and
  // every answer lies in 0..255.
  c.Answer_Number(static_cast<std::uint8_t>(Parallel().Inp32(static_cast<std::int16_t>(address))));
}

constexpr Statement_Binding kBindings[] = {
    {"PARALLEL_ON", On},
    {"PARALLEL_OUT", Out},
    {"PARALLEL_OFF", Off},
};

constexpr Function_Binding kFunctions[] = {{Function_Id::Parallel_Inp, Inp}};

}  // namespace

Statement_Family Parallel_Port_Statements() {
  return {"parallel port", kBindings};
}

void Install_Parallel_Port(Runtime& rt) {
  Register_Function_Family({"parallel port", Function_Rule::F_N, kFunctions});
  // The port is switched off at the start of every run.
  rt.Desktop_Resets.push_back([](Runtime&) { Switch_Off(); });
}

}  // namespace mvx
