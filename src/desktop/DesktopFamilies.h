// The one list of the desktop's statement families, like the core's
// (interpreter/StatementFamilies.h): each family is a file ending in a table
// of {keyword, handler} rows. What a family installs besides its statements
// (function families, run-start resets, hooks) stays with its Install_*,
// which Install_Desktop (platform/qt/Desktop.cpp) calls.
#pragma once

#include <span>

#include "interpreter/StatementDispatch.h"

namespace mvx {

std::span<const Statement_Family> Desktop_Statement_Families();

}  // namespace mvx
