/*
 * Builds the one-line --version text from the program name, kVersionText and Build_Commit().
 */
#include "host/Provenance.h"

#include "host/HostState.h"

namespace mvx {

std::string Version_Line(const char* program) {
  return std::string(program) + " " + kVersionText + " (commit " + Build_Commit() + ")";
}

}  // namespace mvx
