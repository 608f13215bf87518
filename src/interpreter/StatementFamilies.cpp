/*
 * Gathers the core statement families into one list and wires the recogniser's fallbacks,
 * including two ways of replaying remembered statements through one table of runners indexed by
 * Known_Family.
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

namespace {

// By family, in Known_Family's order: what runs a statement it keeps.
using Known_Runner = bool (*)(Runtime&, bool);
// Slot 0 has no runner, so a place with no recorded family is always read.
constexpr Known_Runner kKnownRunners[] = {
    nullptr,         Run_Known_Assignment, Run_Known_Next, Run_Known_Sub_Call,
    Run_Known_While, Run_Known_End_Sub,    Run_Known_Jump, Run_Known_If,
};
// Compiles only while the table has one row per Known_Family value up to If.
static_assert(std::size(kKnownRunners) == static_cast<std::size_t>(Known_Family::If) + 1);

}  // namespace

void Install_Core_Fallbacks(Statement_Fallbacks& fallbacks) {
  fallbacks.Assignment = Assignment_Statement;
  // By text, each family is asked in turn.
  fallbacks.Known_Statement = [](Runtime& rt) {
    // Every runner is tried with by_place false, in table order; the first to take the statement
    // ends the search.
    for (const Known_Runner run : kKnownRunners) {
      if (run != nullptr && run(rt, false)) return true;
    }
    return false;
  };
  Set_Known_Statement_Runner([](Runtime& rt) {
    // Only the family recorded at this place is asked; its value indexes the table directly.
    const Known_Runner run = kKnownRunners[static_cast<std::size_t>(rt.Host.Known_Family_Here())];
    return run != nullptr && run(rt, true);
  });
  fallbacks.Sub_Call = Call_Sub;
  fallbacks.Library_Keyword = Library_Keyword;
  Library_Function_Hook = Library_Function;
}

}  // namespace mvx
