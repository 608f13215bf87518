/*
 * Builds the desktop's statement families once, grouped into windowed objects, devices and system
 * services, and 3D views, and lends them out as a read-only span.
 */
#include "DesktopFamilies.h"

#include <vector>

#include "devices/Devices.h"
#include "objects/ObjectStatements.h"
#include "objects/Sprites.h"
#include "scene3d/Scene3dFrame.h"

namespace mvx {

std::span<const Statement_Family> Desktop_Statement_Families() {
  // A function-local static is built on the first call only; the returned span views it, so it
  // stays valid for the rest of the program.
  static const std::vector<Statement_Family> families = {
      // Windowed objects.
      Registry_Statements(),
      Creation_Statements(),
      Event_Statements(),
      Geometry_Statements(),
      Text_Statements(),
      Window_Statements(),
      Appearance_Statements(),
      List_Statements(),
      Menu_Statements(),
      Drawing_Statements(),
      Text_Target_Statements(),
      File_Object_Statements(),
      Grid_Statements(),
      Value_Statements(),
      Synedit_Statements(),
      Sprite_Statements(),
      // Devices and system services.
      System_Service_Statements(),
      Serial_Port_Statements(),
      Parallel_Port_Statements(),
      Midi_Statements(),
      Spreadsheet_Statements(),
      // 3D views.
      Scene_3D_Statements(),
      Transform_3D_Statements(),
      Camera_3D_Statements(),
      Behaviour_3D_Statements(),
  };
  return families;
}

}  // namespace mvx
