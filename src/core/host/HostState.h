// The run-time state that the language defines and that lives as long as the
// process: sources, statement list, program counter, flags of the run and the
// fields that recognition fills for the statement handlers.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace mvx {

inline constexpr const char* kApplicationCaption = "MORVANTEX V 0.9.28i12";
inline constexpr const char* kVersionText = "0.9.28i12";

struct HostState {
  // Program text.
  std::vector<std::string> Source_Lines;
  std::vector<std::string> Statement_List;
  std::vector<int> Line_Map;                   // 1-based source line of each statement
  std::vector<std::string> Program_Arguments;  // the program's own parameters
  std::string Executable_Path;

  // Modes and requests.
  bool Stand_Alone_Mode = false;
  bool Start_Request = false;
  bool Terminate_Request = false;
  bool Editor_Program_Flag = false;
  bool Decimal_Point_Flag = true;

  // Stepping.
  int Program_Counter = 0;
  int Last_Statement_Index = -1;
  std::string Current_Statement;
  bool Reexecute_Flag = false;
  bool Stopped_Flag = true;

  // Filled by recognition for the handler of the current statement.
  std::string Statement_Own_Case;
  int Statement_Length = 0;
  int Command_Code = 0;
  bool Recognised = false;
  std::array<std::string, 7> Parameter{};  // 1..6 used
  std::string For_Variable;                // loop variable text of a FOR statement
  int Library_Command_Index = 0;           // set for a library keyword (code 99999)

  // Moves the program counter to the next statement; false past the last.
  bool Advance() {
    ++Program_Counter;
    if (Program_Counter > Last_Statement_Index) return false;
    if (Program_Counter < 0) Program_Counter = 0;
    return true;
  }

  // The source line of the statement at the program counter, "-1" when none.
  std::string Line_Text_At_Program_Counter() const {
    if (Program_Counter >= 0 && Program_Counter < static_cast<int>(Line_Map.size())) {
      return std::to_string(Line_Map[static_cast<std::size_t>(Program_Counter)]);
    }
    return "-1";
  }
};

}  // namespace mvx
