#include "drawing/Imprime.h"

#include <cmath>

#include "host/Runtime.h"
#include "values/NumberText.h"

namespace mvx {

void Imprime(Runtime& rt, const std::string& text, bool stay_on_line) {
  // Only the main window is a print target until the object families exist.
  Print_State& print = rt.Print;
  rt.Platform.Process_Pending_Messages();
  const int width = rt.Platform.Print_On_Main_Window(text, Integer_From_Real(print.X),
                                                     Integer_From_Real(print.Y), stay_on_line);
  if (stay_on_line) {
    print.X += width;
  } else {
    print.X = 0;
    print.Y += kPrintLineStep + static_cast<double>(kPrintLineStep);
  }
}

}  // namespace mvx
