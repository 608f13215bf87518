// The one list of the core's statement families, like a library index: each
// family is a file ending in a table of {keyword, handler} rows.
#pragma once

#include <span>

#include "interpreter/StatementDispatch.h"

namespace mvx {

// Each family file exposes its table through one of these.
Statement_Family Error_Statements();
Statement_Family Program_Statements();
Statement_Family Jump_Statements();
Statement_Family Declaration_Statements();
Statement_Family Print_Statements();

std::span<const Statement_Family> Core_Statement_Families();
void Install_Core_Fallbacks(Statement_Fallbacks& fallbacks);

}  // namespace mvx
