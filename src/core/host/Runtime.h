// The run-time: everything the running program's statements read and write.
// One instance lives for the whole process; each family keeps its state in a
// struct of its own here and brings it back to its start value in
// Init_Analyseur_De_Ligne.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "fast/FastPath.h"
#include "files/FileTables.h"
#include "host/BlockTables.h"
#include "host/ControlStacks.h"
#include "host/DataPointer.h"
#include "host/HostState.h"
#include "host/Labels.h"
#include "host/LibraryTables.h"
#include "host/Selections.h"
#include "host/TableSizing.h"
#include "host/Trace.h"
#include "ui/Ui.h"
#include "values/ErrorReporting.h"
#include "values/Evaluator.h"
#include "values/VariableTable.h"

namespace mvx {

// A failure of the platform inside a statement: shown as "Erreur Externe",
// the run is abandoned, the process stays up.
class External_Error : public std::runtime_error {
 public:
  // Control bytes of the message are shown escaped (see Escape_Control_Bytes).
  explicit External_Error(std::string_view what);
};

inline constexpr int kMaxSubCallDepth = 1000;

// Active SUB calls: where each was called from and which SUB it runs.
struct Sub_Call_Stack {
  int Depth = 0;
  std::vector<int> Return_Statements;  // slots 1..depth
  std::vector<int> Subs;               // SUB table entries, in call order
  // The SUB whose END_SUB last found no locals of its own, and the variable
  // table generation then: while both hold there are none to look for.
  int No_Locals_Sub = 0;
  std::uint64_t No_Locals_Generation = 0;
};

struct Runtime {
  explicit Runtime(Ui& platform);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Ui& Platform;
  HostState Host;
  Table_Capacities Capacities;
  Block_Tables Blocks;
  Label_Table Labels;
  Control_Stacks Stacks;
  Error_State Errors;
  Trace_State Trace;
  Variable_Table Variables;
  Sub_Context Sub;
  Sub_Call_Stack Sub_Calls;
  Data_Pointer Data;
  File_Tables Files;
  Evaluator_State Evaluator;
  Fast_Path Fast;
  Selections Select;
  Print_State Print;
  Event_Record Events;
  Live_Counts Counts;
  struct {
    std::filesystem::directory_iterator Iterator;
    bool Started = false;
  } File_Search;
  std::string Message_Text;  // the answer of the last MESSAGE_INPUT dialog
  bool Angle_Radians = true;
  bool Archiver_On = false;
  // Names of functions declared from libraries: the tokeniser counts them in the F list.
  std::unordered_set<std::string> Library_Function_Names;
  Library_Declarations Libraries;

  // What CHAIN frees before loading the next program (libraries, the port
  // library); families register here.
  std::vector<std::function<void(Runtime&)>> Chain_Releases;

  // Resets of families that live outside the core (windowed objects, drawing,
  // devices): they register here and run after the core's own resets.
  std::vector<std::function<void(Runtime&)>> Desktop_Resets;
};

inline Variable_Entry& Variable_At(Runtime& rt, int entry) {
  return rt.Variables.Entries[static_cast<std::size_t>(entry)];
}
inline const Variable_Entry& Variable_At(const Runtime& rt, int entry) {
  return rt.Variables.Entries[static_cast<std::size_t>(entry)];
}

// Sizes every dynamic table at its initial capacity.
void Dimensionne_Tableaux_Dynamiques(Runtime& rt);
// Brings every family's run-time state to its start value.
void Init_Analyseur_De_Ligne(Runtime& rt);

// The single exit of errors that stop the program: a box in stand-alone mode,
// a text for the editor otherwise; the application then terminates.
void Report_Error_Text(Runtime& rt, const std::string& message, const std::string& line);
// The application's exception handler.
void Show_External_Error(Runtime& rt, const std::string& what);
// Runs work from the platform (a start, an event) so that nothing escapes it.
void Run_Guarded(Runtime& rt, const std::function<void()>& work);

}  // namespace mvx
