// What an executable says with --version: the version of the language's
// run-time and the commit it was built from.
#pragma once

#include <string>

namespace mvx {

// The source commit (git describe), "unknown" when the build had no history.
const char* Build_Commit();
// "PROGRAM VERSION (commit COMMIT)", the first line of every --version.
std::string Version_Line(const char* program);

}  // namespace mvx
