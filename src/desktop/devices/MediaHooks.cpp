/*
 * One shared hook table, made on first use; Load_File stays null until set.
 */
#include "devices/Devices.h"

namespace mvx {

Media_Module_Hooks& Media_Hooks() {
  static Media_Module_Hooks hooks;
  return hooks;
}

}  // namespace mvx
