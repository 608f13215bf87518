// Program-level statements: END and LABEL.
#include "host/Runtime.h"
#include "interpreter/StatementFamilies.h"
#include "values/Text.h"

namespace mvx {

namespace {

void End_Program(Runtime& rt) { rt.Host.Stopped_Flag = true; }

// LABEL A, B, ...: each label becomes known from here on; its line must be a
// statement of its own, the name followed by ":".
void Label(Runtime& rt) {
  std::string list = rt.Host.Parameter[1];
  std::string name;
  while (Extrait_Gauche_LABEL(list, name)) {
    if (Is_Label(rt, name) >= 0) return void(Report_Runtime_Error(rt, 68));
    if (!Syntaxe_Label(name)) return void(Report_Runtime_Error(rt, 70));
    const int line = Cherche_Label_Dans_Source(rt, name);
    if (line == -2) return void(Report_Runtime_Error(rt, 149));
    if (line == -1) return void(Report_Runtime_Error(rt, 70));
    Insere_Label(rt, name, line);
  }
}

constexpr Statement_Binding kBindings[] = {
    {"END", End_Program},
    {"LABEL", Label},
};

}  // namespace

Statement_Family Program_Statements() { return {"program", kBindings}; }

}  // namespace mvx
