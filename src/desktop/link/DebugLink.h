// The run-time's end of a debug session: the connection of the editor that
// opened it carries the debugger's frames both ways (host/Debugger.h).
#pragma once

#include "host/EditorLink.h"

class QLocalSocket;

namespace mvx {

struct Runtime;

// A frame of the debugger's kinds that arrived on socket. The start frame
// opens a session only while the run-time waits for a program from the
// editor, before it arrives: a stand-alone run is never stopped from outside.
void Debug_Frame_Received(Runtime& rt, QLocalSocket* socket, const Frame& frame);

}  // namespace mvx
