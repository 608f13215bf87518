// The device and system-service families, bound at desktop start-up.
#pragma once

class QString;

namespace mvx {

struct Runtime;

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
