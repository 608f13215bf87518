/*
 * Sets up and runs the windowed run-time. Run_Desktop builds the Qt user interface, the runtime
 * and its main window, has Install_Desktop bind the windowed statement families and the window's
 * event sinks, and loads the program from the arguments. It then runs a stand-alone program once,
 * or goes straight to the Qt event loop while a Link_Server lives. The exit code comes from a
 * requested termination when there was one, and from the event loop otherwise.
 */
#include "platform/qt/Desktop.h"

#include <QApplication>

#include "DesktopFamilies.h"
#include "devices/Devices.h"
#include "host/Modules.h"
#include "host/RunLoop.h"
#include "host/Runtime.h"
#include "host/Startup.h"
#include "interpreter/StatementDispatch.h"
#include "link/LinkServer.h"
#include "objects/EventSinks.h"
#include "objects/EventSources.h"
#include "objects/MainWindow.h"
#include "objects/ObjectRegistry.h"
#include "objects/ObjectStatements.h"
#include "platform/qt/QtUi.h"
#include "scene3d/Registry3D.h"

namespace mvx {

namespace {

// The modules loaded on first use; their keywords have no handler until then.
constexpr const char* kDeferredModules[] = {"media"};

// Loads each deferred module that is not loaded yet. Returns false when none needed loading, and
// true when at least one was loaded.
bool Load_Deferred_Modules(Runtime& rt) {
  bool loaded = false;
  for (const char* name : kDeferredModules) {
    if (Module_Loaded(name)) continue;
    Load_Module(rt, name);
    loaded = true;
  }
  return loaded;
}

}  // namespace

void Install_Desktop(Runtime& rt, Main_Window& window) {
  // The statement interpreter is installed before any family is bound to it.
  Install_Statement_Interpreter();
  for (const Statement_Family& family : Desktop_Statement_Families()) Bind_Statement_Family(family);
  Install_Object_Families(rt, &window);
  Install_System_Services(rt);
  Install_Serial_Ports(rt);
  Install_Parallel_Port(rt);
  Install_Midi_Output(rt);
  // The hook is given the loader, so a deferred module is loaded from the fallback path when it is
  // needed, not at start.
  Fallbacks().Load_Deferred = Load_Deferred_Modules;
  Install_Spreadsheet(rt);
  Install_Scene3d(rt);
  Objects().Main_Client = window.Client();
  // The main window's clicks, mouse, keys, close, activation, showing, resizing and moves are
  // delivered through its client, the same one registered as Objects().Main_Client.
  Sinks().Attach(&window,
                 kSinkClick | kSinkDoubleClick | kSinkMouse | kSinkClose | kSinkKeys |
                     kSinkActivate | kSinkShow | kSinkResize | kSinkMove,
                 window.Client());
}

int Run_Desktop(const std::string& executable_path, const std::vector<std::string>& arguments) {
  Qt_Ui ui;
  Runtime rt(ui);
  // The user interface asks the runtime whether events may still arrive, through a callback bound
  // to rt.
  ui.Set_Events_Pending([&rt] { return Events_May_Arrive(rt); });
  Main_Window window(rt);
  ui.Set_Main_Window(&window);
  Install_Desktop(rt, window);
  Probe_Decimal_Point(rt);
  rt.Errors.Language = Message_Language::English;
  Load_Program_Sources(rt, executable_path, arguments);
  // Loading the sources can ask to end the run, in which case the process ends with 1 before any
  // window is shown.
  if (rt.Host.Terminate_Request) return 1;

  // Programs from the editor and user events from other programs.
  Link_Server link(rt, window);

  // The one start of a stand-alone program, before the message loop.
  if (rt.Host.Stand_Alone_Mode) {
    window.Show_For_Run();
    Run_Guarded(rt, [&rt] { Run_Program(rt); });
  }
  // A stand-alone run that ended the process skips the event loop. The exit code is 1 only when an
  // error was shown.
  if (ui.Terminate_Requested()) return ui.Error_Shown() ? 1 : 0;
  // The flag is set only while QApplication::exec runs, so the user interface can tell whether the
  // event loop is running.
  ui.Set_Event_Loop_Running(true);
  const int code = QApplication::exec();
  ui.Set_Event_Loop_Running(false);
  // A termination requested during the loop decides the exit code over the one exec returned.
  if (ui.Terminate_Requested()) return ui.Error_Shown() ? 1 : 0;
  return code;
}

}  // namespace mvx
