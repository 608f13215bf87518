#include "interpreter/StatementFamilies.h"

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

void Install_Core_Fallbacks(Statement_Fallbacks& fallbacks) {
  fallbacks.Assignment = Assignment_Statement;
  fallbacks.Known_Statement = [](Runtime& rt) {
    return Run_Known_Assignment(rt) || Run_Known_Next(rt) || Run_Known_Sub_Call(rt) ||
           Run_Known_While(rt) || Run_Known_End_Sub(rt) || Run_Known_Jump(rt);
  };
  Set_Known_Statement_Runner([](Runtime& rt) {
    switch (rt.Host.Known_Family_Here()) {
      case Known_Family::None:
        return false;
      case Known_Family::Assignment:
        return Run_Known_Assignment(rt, true);
      case Known_Family::Next:
        return Run_Known_Next(rt, true);
      case Known_Family::Sub_Call:
        return Run_Known_Sub_Call(rt, true);
      case Known_Family::While:
        return Run_Known_While(rt, true);
      case Known_Family::End_Sub:
        return Run_Known_End_Sub(rt, true);
      case Known_Family::Jump:
        return Run_Known_Jump(rt, true);
    }
    return false;
  });
  fallbacks.Sub_Call = Call_Sub;
  fallbacks.Library_Keyword = Library_Keyword;
  Library_Function_Hook = Library_Function;
}

}  // namespace mvx
