// TRACE_ON and TRACE_OFF: a file with one line per executed statement.
#include "files/Paths.h"
#include "host/Runtime.h"
#include "interpreter/StatementFamilies.h"
#include "values/Evaluator.h"

namespace mvx {

namespace {

// The name is evaluated before the running check, so a bad name reports Bad_String even while a
// trace runs; a file that cannot be created is thrown, not reported.
void Trace_On(Runtime& rt) {
  const std::string name = Evaluate_String(rt, rt.Host.Parameter[1]);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_String));
  if (rt.Trace.Active) return void(Report_Runtime_Error(rt, Error::Trace_Already_Running));
  rt.Trace.File.open(Native_Path(name), std::ios::out | std::ios::trunc);
  if (!rt.Trace.File) throw External_Error("Cannot create the trace file \"" + name + "\"");
  // Active is set only once the file opened, so after a failed open TRACE_OFF reports
  // Trace_Not_Running.
  rt.Trace.Active = true;
  Write_Trace_Line(rt, Trace_Time_Prefix() + "*** TRACE ON ***");
}

void Trace_Off(Runtime& rt) {
  if (!rt.Trace.Active) return void(Report_Runtime_Error(rt, Error::Trace_Not_Running));
  Close_Trace(rt, "*** TRACE OFF ***");
}

constexpr Statement_Binding kBindings[] = {
    {"TRACE_ON", Trace_On},
    {"TRACE_OFF", Trace_Off},
};

}  // namespace

Statement_Family Trace_Statements() {
  return {"trace", kBindings};
}

}  // namespace mvx
