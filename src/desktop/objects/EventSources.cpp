#include "objects/EventSources.h"

#include <QTimer>
#include <vector>

#include "host/RunLoop.h"
#include "host/Runtime.h"
#include "objects/ObjectRegistry.h"

namespace mvx {

namespace {

std::vector<std::function<bool()>>& Event_Sources() {
  static std::vector<std::function<bool()>> sources;
  return sources;
}

}  // namespace

bool Events_May_Arrive(const Runtime& rt) {
  // A program starting (a CHAIN's, inside the message processing of one of
  // its statements) may yet ask for the next start.
  if (rt.Host.Start_Request || rt.Stacks.Queue_Running || Program_Starting()) return true;
  // A timer bound to a label raises events of its own.
  const Object_Registry& objects = Objects();
  for (int n = 1; n <= objects.Capacity(); ++n) {
    const Object_Record& r = objects.Records[static_cast<std::size_t>(n)];
    if (r.Number == n && r.Kind == kTimer && r.Labels[kTimerLabel] != -1) {
      const auto* timer = qobject_cast<const QTimer*>(r.Control.data());
      if (timer != nullptr && timer->isActive()) return true;
    }
  }
  for (const auto& source : Event_Sources()) {
    if (source()) return true;
  }
  return false;
}

void Register_Event_Source(std::function<bool()> may_raise_events) {
  Event_Sources().push_back(std::move(may_raise_events));
}

}  // namespace mvx
