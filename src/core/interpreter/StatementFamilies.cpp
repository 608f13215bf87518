/*
 * Lists the core's statement families once and wires the core's fallbacks: assignment, SUB call
 * and library keyword for the recogniser, and library functions for the evaluator's hook.
 * Load_Deferred is left untouched.
 */
#include "interpreter/StatementFamilies.h"

#include <iterator>
#include <vector>

#include "host/RunLoop.h"
#include "host/Runtime.h"
#include "values/Assignment.h"
#include "values/Evaluator.h"

namespace mvx {

std::span<const Statement_Family> Core_Statement_Families() {
  // Static, so the family tables are gathered on the first call only and the returned span stays
  // valid afterwards.
  static const std::vector<Statement_Family> families = {
      Error_Statements(),       Program_Statements(),     Jump_Statements(),
      Declaration_Statements(), Print_Statements(),       If_Statements(),
      Loop_Statements(),        Select_Statements(),      Sub_Statements(),
      Data_Statements(),        Trace_Statements(),       Angle_Statements(),
      Text_File_Statements(),   Binary_File_Statements(), File_Management_Statements(),
      Archive_Statements(),     Memory_Statements(),      Library_Statements(),
  };
  return families;
}

void Install_Core_Fallbacks(Statement_Fallbacks& fallbacks) {
  fallbacks.Assignment = Assignment_Statement;
  fallbacks.Sub_Call = Call_Sub;
  fallbacks.Library_Keyword = Library_Keyword;
  Library_Function_Hook = Library_Function;
}

}  // namespace mvx
