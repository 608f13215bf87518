// The one list of the core's function families.
#pragma once

namespace mvx {

void Register_Math_Functions();
void Register_Text_Number_Functions();
void Register_Text_Functions();
void Register_Dialog_Functions();
void Register_Disk_Functions();
void Register_File_Functions();

// Registers all of them; called once at start-up.
void Register_Core_Functions();

}  // namespace mvx
