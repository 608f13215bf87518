// Reporting numbered errors: trace, trap (ON_ERROR_GOTO) or the end of the
// program with the catalogue's message. The routines return true so that a
// handler can write `return Report_Runtime_Error(rt, Error::Bad_Arithmetic);`
// and end at once.
#pragma once

#include <string>

#include "values/ErrorCatalogue.h"

namespace mvx {

struct Runtime;

struct Error_State {
  Message_Language Language = Message_Language::English;  // kept across runs
  bool Trap_Active = false;
  int Error_Label = 0;
  int Last_Error_Number = 0;
  std::string Last_Error_Line;
  std::string Last_Error_Message;
  bool Evaluation_Error = false;
  std::string Evaluation_Message;
  // An error raised in the middle of an evaluation (a declared library
  // function) has been reported; the statement's own report is then dropped.
  bool Reported_In_Evaluation = false;
};

bool Report_Runtime_Error(Runtime& rt, Error error);
bool Report_Structure_Error(Runtime& rt, Structure_Error error);
// OFF_ERROR_GOTO: no trap and no last error; the language stays.
void Clear_Error_Trap(Runtime& rt);
// The same, and no evaluation failure: a run's start.
void Reset_Error_State(Runtime& rt);

}  // namespace mvx
