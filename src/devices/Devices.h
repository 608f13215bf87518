// The device and system-service families, bound at desktop start-up.
#pragma once

namespace mvx {

struct Runtime;

void Install_System_Services(Runtime& rt);
void Install_Serial_Ports(Runtime& rt);
void Install_Parallel_Port(Runtime& rt);
void Install_Midi_Output(Runtime& rt);

}  // namespace mvx
