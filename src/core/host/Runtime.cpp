#include "host/Runtime.h"

#include "host/EditorLink.h"
#include "values/Text.h"

#include <cstdlib>
#include <new>
#include <string_view>

namespace mvx {

Runtime::Runtime(Ui& platform) : Platform(platform) {
  Dimensionne_Tableaux_Dynamiques(*this);
}

void Dimensionne_Tableaux_Dynamiques(Runtime& rt) {
  rt.Capacities = Table_Capacities{};
  const Table_Capacities& c = rt.Capacities;
  Size_Table(rt.Labels.Entries, c.Labels);
  Size_Table(rt.Blocks.If_Table, c.If_Table);
  Size_Table(rt.Blocks.For_Table, c.For_Table);
  Size_Table(rt.Blocks.While_Table, c.While_Table);
  Size_Table(rt.Blocks.Repeat_Table, c.Repeat_Table);
  Size_Table(rt.Blocks.Select_Table, c.Select_Table);
  Size_Table(rt.Blocks.Sub_Table, c.Subs);
  Size_Table(rt.Stacks.Return_Stack, c.Return_Stack);
  Size_Table(rt.Variables.Entries, c.Variables);
}

void Init_Analyseur_De_Ligne(Runtime& rt) {
  Dimensionne_Tableaux_Dynamiques(rt);

  // Host and source preparation.
  rt.Host.Program_Counter = 0;
  rt.Host.Reexecute_Flag = false;
  rt.Host.Terminate_Request = false;

  // Block tables are refilled by the structure passes.
  Reset_Block_Lookup(rt);

  // Labels.
  rt.Labels.Count = 1;
  rt.Labels.Index_By_Name.clear();
  rt.Labels.Label_Lines.clear();
  rt.Labels.Label_Lines_Built = false;

  // Variables (the system variables first) and SUB calls.
  rt.Sub = Sub_Context{};
  rt.Sub_Calls = Sub_Call_Stack{};
  Clear_Variable_Table(rt);

  // Plans of expressions start afresh; MORVANTEX_PLAIN_ENGINE=1 evaluates
  // every expression by the rules alone (the reference for comparisons).
  const char* plain = std::getenv("MORVANTEX_PLAIN_ENGINE");
  rt.Fast.Start(plain == nullptr || std::string_view(plain) != "1");

  // Return stack and event entry.
  rt.Stacks.Return_Count = 0;
  rt.Stacks.Event_Queue.clear();
  rt.Stacks.Pending_Event_Count = 0;
  rt.Stacks.Queue_Running = false;
  rt.Stacks.Handler_Running = false;
  rt.Stacks.User_Event_Label = -1;

  // Selections, printing, event records, counts, directory search.
  rt.Select = Selections{};
  rt.Print = Print_State{};
  rt.Events = Event_Record{};
  rt.File_Search.Iterator = {};
  rt.File_Search.Started = false;
  rt.Angle_Radians = true;

  // Files: whatever the last run left open is flushed and closed.
  Reset_File_Tables(rt);

  // Declared libraries, commands and functions.
  Reset_Library_Declarations(rt.Libraries);
  rt.Library_Function_Names.clear();

  // Errors and trace.
  Reset_Error_State(rt);
  Close_Trace(rt, "*** TRACE OFF ***");

  for (const auto& reset : rt.Desktop_Resets) reset(rt);
}

namespace {

// The failed statement and what its last evaluation left unreduced, for the
// hints the editor writes beside the catalogue's text.
std::string Error_Context(const Runtime& rt) {
  const HostState& host = rt.Host;
  std::string context;
  if (host.Program_Counter >= 0 &&
      host.Program_Counter < static_cast<int>(host.Statement_List.size())) {
    context = host.Statement_List[static_cast<std::size_t>(host.Program_Counter)];
  }
  context += '\n';
  if (rt.Errors.Evaluation_Error && rt.Errors.Evaluation_Message.empty()) {
    for (std::size_t k = 0; k < rt.Evaluator.Tokens.size(); ++k) {
      if (k > 0) context += ' ';
      context += rt.Evaluator.Tokens[k];
    }
  }
  return context;
}

}  // namespace

void Report_Error_Text(Runtime& rt, const std::string& message, const std::string& line) {
  if (rt.Host.Stand_Alone_Mode) {
    rt.Platform.Show_Error_Box(line == "-1" ? message : message + ". Line : " + line);
  } else {
    rt.Platform.Send_Frame_To_Editor(kEditorErrorContextTag, Error_Context(rt));
    rt.Platform.Send_To_Editor(line + "/" + message);
  }
  rt.Platform.Request_Application_Terminate();
}

External_Error::External_Error(std::string_view what)
    : std::runtime_error(Escape_Control_Bytes(what)) {}

void Show_External_Error(Runtime& rt, const std::string& what) {
  std::string text = "Erreur Externe \r\n";
  if (!rt.Host.Line_Map.empty()) text += "Ligne = " + rt.Host.Line_Text_At_Program_Counter();
  text += "\r\n" + what;
  // Only a program from the editor has statements in editor mode; a failure
  // before one came (a program file that cannot be read) keeps its box.
  if (rt.Host.Stand_Alone_Mode || rt.Host.Line_Map.empty()) {
    return rt.Platform.Show_External_Error_Box(text);
  }
  // A run from the editor: the editor shows the report and marks its line,
  // and the run ends as it does on a numbered error.
  rt.Platform.Send_Frame_To_Editor(kEditorExternalErrorTag,
                                   rt.Host.Line_Text_At_Program_Counter() + "/" + text);
  rt.Host.Stopped_Flag = true;
  rt.Platform.Request_Application_Terminate();
}

void Run_Guarded(Runtime& rt, const std::function<void()>& work) {
  try {
    work();
  } catch (const std::bad_alloc&) {
    Show_External_Error(rt, "Out of memory");
  } catch (const std::exception& failure) {
    Show_External_Error(rt, failure.what());
  }
}

}  // namespace mvx
