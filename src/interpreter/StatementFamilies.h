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
// Runs the SUB call at the program counter without reading it, when it is
// known from an earlier call there; false when it must be read.
bool Run_Known_Sub_Call(Runtime& rt, bool by_place = false);

std::span<const Statement_Family> Core_Statement_Families();
void Install_Core_Fallbacks(Statement_Fallbacks& fallbacks);
// A NEXT run at this place before, run again without being read; false when
// it must be read (and nothing was changed).
bool Run_Known_Next(Runtime& rt, bool by_place = false);
// The same for WHILE and END_WHILE (a WHILE whose plan cannot be replayed is
// evaluated by the rules: it has begun by letting messages run).
bool Run_Known_While(Runtime& rt, bool by_place = false);
// The same for GOTO, GOSUB and RETURN.
bool Run_Known_Jump(Runtime& rt, bool by_place = false);
// The same for END_SUB and EXIT_SUB.
bool Run_Known_End_Sub(Runtime& rt, bool by_place = false);
// The same for a one-line IF: its condition, then the statement after THEN
// when it holds.
bool Run_Known_If(Runtime& rt, bool by_place = false);

}  // namespace mvx
