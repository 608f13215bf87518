#include "drawing/Imprime.h"

#include <cmath>

#include "host/Runtime.h"
#include "values/NumberText.h"

namespace mvx {

void Imprime(Runtime& rt, const std::string& text, bool stay_on_line) {
  Print_State& print = rt.Print;
  const int x = Integer_From_Real(print.X);
  const int y = Integer_From_Real(print.Y);
  int width = 0;
  if (rt.Select.Print_Target == 0) {
    rt.Platform.Process_Pending_Messages();
    width = rt.Platform.Print_On_Main_Window(text, x, y, stay_on_line);
  } else {
    // The platform lets messages run before drawing on a FORM or a PICTURE.
    switch (rt.Platform.Print_On_Object(rt.Select.Print_Target, text, x, y, stay_on_line, width)) {
      case Ui::Print_Outcome::Drawn:
        break;
      case Ui::Print_Outcome::Added:
        return;  // lines and items do not move the print position
      case Ui::Print_Outcome::Head_Up:
        print.Y += 2 * kPrintLineStep;  // the next text goes below, X stays
        return;
      case Ui::Print_Outcome::Missing:
        return void(Report_Runtime_Error(rt, Error::Object_Not_Created));
      case Ui::Print_Outcome::Wrong_Kind:
        return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
    }
  }
  if (stay_on_line) {
    print.X += width;
  } else {
    print.X = 0;
    print.Y += kPrintLineStep + static_cast<double>(kPrintLineStep);
  }
}

}  // namespace mvx
