// The trace file of TRACE_ON: one line per executed statement, error lines,
// and the closing line.
#pragma once

#include <fstream>
#include <string>

namespace mvx {

struct Runtime;

struct Trace_State {
  bool Active = false;
  std::ofstream File;
};

// Short date, "|", long time: the prefix of every trace line.
std::string Trace_Time_Prefix();
void Write_Trace_Line(Runtime& rt, const std::string& text);
// Writes the prefix and closing text, closes the file and stops tracing.
void Close_Trace(Runtime& rt, const std::string& closing_text);

}  // namespace mvx
