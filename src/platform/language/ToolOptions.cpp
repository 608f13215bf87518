/*
 * Reads a protocol server's command line: --help and --version print and end with exit code 0,
 * --stdio is passed over, and any other argument prints an error and ends with 2. No value means
 * the server should run.
 */
#include "platform/language/ToolOptions.h"

#include <cstdio>
#include <string>

#include "host/Provenance.h"

namespace mvx {

std::optional<int> Read_Tool_Options(int argc, char** argv, const char* name, const char* help) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::fputs(help, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::puts(Version_Line(name).c_str());
      return 0;
    }
    if (arg == "--stdio") continue;
    std::fprintf(stderr, "%s: unknown option %s\nTry '%s --help'.\n", name, arg.c_str(), name);
    return 2;
  }
  return std::nullopt;
}

}  // namespace mvx
