/*
 * Writes the TRACE_ON file: a local-time prefix, lines flushed one by one, and a closing line that
 * ends tracing.
 */
#include "host/Trace.h"

#include <ctime>

#include "host/Runtime.h"

namespace mvx {

std::string Trace_Time_Prefix() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char buffer[64];
  std::strftime(buffer, sizeof buffer, "%d/%m/%Y|%H:%M:%S", &parts);
  return buffer;
}

void Write_Trace_Line(Runtime& rt, const std::string& text) {
  if (!rt.Trace.Active) return;
  rt.Trace.File << text << '\n';
  // Flushed after each line so the file is current up to the last statement written.
  rt.Trace.File.flush();
}

void Close_Trace(Runtime& rt, const std::string& closing_text) {
  if (!rt.Trace.Active) return;
  rt.Trace.File << Trace_Time_Prefix() << closing_text << '\n';
  rt.Trace.File.close();
  rt.Trace.Active = false;
}

}  // namespace mvx
