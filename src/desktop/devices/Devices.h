// The device and system-service families, bound at desktop start-up.
#pragma once

#include "interpreter/StatementDispatch.h"

class QString;

namespace mvx {

struct Runtime;

// Their statement families (listed in desktop/DesktopFamilies.cpp); each
// Install_* adds the rest: functions, run-start resets, sources of events.
Statement_Family System_Service_Statements();
Statement_Family Serial_Port_Statements();
Statement_Family Parallel_Port_Statements();
Statement_Family Midi_Statements();
Statement_Family Spreadsheet_Statements();
void Install_System_Services(Runtime& rt);
void Install_Serial_Ports(Runtime& rt);
void Install_Parallel_Port(Runtime& rt);
void Install_Midi_Output(Runtime& rt);
void Install_Spreadsheet(Runtime& rt);

// Filled by the media module when it loads (SOUND and MOVIE objects exist
// only then).
struct Media_Module_Hooks {
  // FILE_LOAD of a SOUND or MOVIE: the clip it plays. False for other objects.
  bool (*Load_File)(int n, const QString& path) = nullptr;
};
Media_Module_Hooks& Media_Hooks();

}  // namespace mvx
