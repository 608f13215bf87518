// ERROR_ENGLISH, ERROR_FRENCH, ON_ERROR_GOTO, OFF_ERROR_GOTO.
#include "host/Runtime.h"
#include "interpreter/StatementFamilies.h"
#include "values/Text.h"

namespace mvx {

namespace {

void Error_English(Runtime& rt) {
  rt.Errors.Language = Message_Language::English;
}
void Error_French(Runtime& rt) {
  rt.Errors.Language = Message_Language::French;
}

void On_Error_Goto(Runtime& rt) {
  // The label name is what follows the keyword and its single space, trimmed of blanks.
  const std::string name =
      Trim(rt.Host.Current_Statement.substr(std::string("ON_ERROR_GOTO ").size()));
  const int label = Is_Label(rt, name);
  // An unknown label, negative from Is_Label, is reported and leaves any earlier trap and label as
  // they were.
  if (label < 0) return void(Report_Runtime_Error(rt, Error::Bad_Label));
  rt.Errors.Error_Label = label;
  rt.Errors.Trap_Active = true;
}

void Off_Error_Goto(Runtime& rt) {
  Clear_Error_Trap(rt);
}

// Maps each statement keyword to its handler; Error_Statements hands this table over as the
// "errors" family.
constexpr Statement_Binding kBindings[] = {
    {"ERROR_ENGLISH", Error_English},
    {"ERROR_FRENCH", Error_French},
    {"ON_ERROR_GOTO", On_Error_Goto},
    {"OFF_ERROR_GOTO", Off_Error_Goto},
};

}  // namespace

Statement_Family Error_Statements() {
  return {"errors", kBindings};
}

}  // namespace mvx
