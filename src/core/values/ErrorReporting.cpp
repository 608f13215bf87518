/*
 * Turns a numbered runtime or structure error into the catalogue message in the current language.
 * It then either jumps to the trapped label, keeping the number and line for the program, or
 * reports the text and stops the host. Runtime errors also go to the trace when it is active. A
 * report already made inside an evaluation is dropped once. Clearing the trap resets the label and
 * last-error fields, and the full reset also clears the evaluation failure.
 */
#include "values/ErrorReporting.h"

#include "host/Runtime.h"
#include "host/Trace.h"

namespace mvx {

namespace {

// Puts the number in parentheses before the message: 7 and "Overflow" give "(7) Overflow".
std::string Numbered(int number, const std::string& message) {
  return "(" + std::to_string(number) + ") " + message;
}

}  // namespace

bool Report_Runtime_Error(Runtime& rt, Error error) {
  const int number = static_cast<int>(error);
  Error_State& errors = rt.Errors;
  // The flag is one-shot: it is cleared here, so only this one report is dropped and the next
  // error is reported normally.
  if (errors.Reported_In_Evaluation) {
    errors.Reported_In_Evaluation = false;
    return true;
  }
  errors.Last_Error_Message =
      Catalogue_Message(Error_Family::Runtime, number, errors.Language, errors.Evaluation_Message);
  // The evaluation message is passed to the catalogue, so a runtime error can carry the detail the
  // evaluator set.
  if (rt.Trace.Active) {
    // The degree sign is byte 0xB0 in the language's character set.
    Write_Trace_Line(rt, Trace_Time_Prefix() + "*** ERROR n\xB0" + std::to_string(number) + ": " +
                             errors.Last_Error_Message);
  }
  if (errors.Trap_Active) {
    errors.Last_Error_Number = number;
    errors.Last_Error_Line = rt.Host.Line_Text_At_Program_Counter();
    rt.Host.Program_Counter = errors.Error_Label;
    return true;
  }
  Close_Trace(rt, "*** ERROR TRACE OFF ***");
  Report_Error_Text(rt, Numbered(number, errors.Last_Error_Message),
                    rt.Host.Line_Text_At_Program_Counter());
  rt.Host.Stopped_Flag = true;
  return true;
}

bool Report_Structure_Error(Runtime& rt, Structure_Error error) {
  const int number = static_cast<int>(error);
  Error_State& errors = rt.Errors;
  errors.Last_Error_Message =
      Catalogue_Message(Error_Family::Structure, number, errors.Language, {});
  if (errors.Trap_Active) {
    errors.Last_Error_Number = number;
    // Structure errors carry no program line, so "-1" is saved as the last line and also reported.
    errors.Last_Error_Line = "-1";
    rt.Host.Program_Counter = errors.Error_Label;
    return true;
  }
  Report_Error_Text(rt, Numbered(number, errors.Last_Error_Message), "-1");
  rt.Host.Stopped_Flag = true;
  return true;
}

void Clear_Error_Trap(Runtime& rt) {
  Error_State& errors = rt.Errors;
  errors.Trap_Active = false;
  errors.Error_Label = 0;
  errors.Last_Error_Number = 0;
  errors.Last_Error_Line.clear();
  errors.Last_Error_Message.clear();
}

void Reset_Error_State(Runtime& rt) {
  Clear_Error_Trap(rt);
  rt.Errors.Evaluation_Error = false;
  rt.Errors.Evaluation_Message.clear();
}

}  // namespace mvx
