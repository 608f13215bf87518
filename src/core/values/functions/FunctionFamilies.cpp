/*
 * Registers each core function family by calling that family's own registration function once, in
 * a fixed order.
 */
#include "values/functions/FunctionFamilies.h"

namespace mvx {

void Register_Core_Functions() {
  Register_Math_Functions();
  Register_Text_Number_Functions();
  Register_Text_Functions();
  Register_Dialog_Functions();
  Register_Disk_Functions();
  Register_File_Functions();
}

}  // namespace mvx
