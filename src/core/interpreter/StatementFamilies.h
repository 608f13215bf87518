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
Statement_Family If_Statements();
Statement_Family Loop_Statements();
Statement_Family Select_Statements();
Statement_Family Sub_Statements();
Statement_Family Data_Statements();
Statement_Family Trace_Statements();
Statement_Family Angle_Statements();
Statement_Family Text_File_Statements();
Statement_Family Binary_File_Statements();
Statement_Family File_Management_Statements();
Statement_Family Archive_Statements();
Statement_Family Memory_Statements();
Statement_Family Library_Statements();
// Declared library commands (the recogniser's last fallback) and functions
// (the evaluator's rule 29).
bool Library_Keyword(Runtime& rt);
void Library_Function(Runtime& rt);

// The SUB call of the recogniser's fallbacks.
bool Call_Sub(Runtime& rt, int sub_entry, const std::string& arguments);

std::span<const Statement_Family> Core_Statement_Families();
void Install_Core_Fallbacks(Statement_Fallbacks& fallbacks);

}  // namespace mvx
