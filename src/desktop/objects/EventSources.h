// What may still raise an event once a run's start has ended: the run-time
// waits for events (the message loop, the terminal run-time's wait) while
// anything here answers true.
#pragma once

#include <functional>

namespace mvx {

struct Runtime;

// Whether anything may still raise an event (a start request, a queue, an
// active timer bound to a label, a registered source).
bool Events_May_Arrive(const Runtime& rt);

// Something that may still raise an event (an open port, media, a script of
// events): the run-time waits while any of these answers true.
void Register_Event_Source(std::function<bool()> may_raise_events);

}  // namespace mvx
