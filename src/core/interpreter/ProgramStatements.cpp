// Program-level statements: END, STOP, TERMINATE, WAIT, PAUSE, LABEL, CHAIN,
// TESTIII / TESTRRR / TESTSSS, JJD.
#include <algorithm>
#include <filesystem>

#include "files/Paths.h"
#include "host/ProgramText.h"
#include "host/RunLoop.h"
#include "host/Runtime.h"
#include "interpreter/StatementFamilies.h"
#include "values/Evaluator.h"
#include "values/NumberText.h"
#include "values/Text.h"

namespace mvx {

namespace {

// END only raises the stop flag; the run is ended elsewhere when that flag is read.
void End_Program(Runtime& rt) {
  rt.Host.Stopped_Flag = true;
}

void Stop(Runtime& rt) {
  const std::string line = rt.Host.Line_Text_At_Program_Counter();
  const std::string text = rt.Errors.Language == Message_Language::French
                               ? "STOP en ligne " + line + ". Continue ou Non ?"
                               : "STOP at line " + line + ". Continue or Not ?";
  // Only a No answer ends the run, through the Stop error; any other answer lets the run continue.
  if (rt.Platform.Ask_Yes_No(text) == Ui::Answer::No) Report_Runtime_Error(rt, Error::Stop);
}

// Sets stand-alone mode with a terminate request. The counter is set far past the statements and
// Start_Request is cleared, so nothing starts again.
void Terminate(Runtime& rt) {
  HostState& host = rt.Host;
  host.Stand_Alone_Mode = true;
  host.Terminate_Request = true;
  host.Last_Statement_Index = 0;
  host.Program_Counter = 9999999;
  host.Start_Request = false;
}

// The milliseconds of WAIT and PAUSE, truncated; 0 after an error.
int Wait_Time(Runtime& rt) {
  const double value = Evaluate_Numeric(rt, rt.Host.Parameter[1]);
  if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_Arithmetic), 0;
  // The range is written negated so that NaN is refused too. Accepted values run from 1 to below
  // 30001 milliseconds, and 2500.9 gives 2500.
  if (!(value >= 1 && value < 30001)) return Report_Runtime_Error(rt, Error::Wait_Out_Of_Range), 0;
  return static_cast<int>(value);
}

void Wait(Runtime& rt) {
  // Pending messages are handled before the time is read, even when the time then fails.
  Set_Waiting_For_Events(true);
  rt.Platform.Process_Pending_Messages();
  const int milliseconds = Wait_Time(rt);
  if (milliseconds <= 0) return;
  // The program's handlers wait for the end of the WAIT, but the window
  // lives: closing it ends the run at once.
  Held_Events held(rt);
  // Sleeps in slices of at most 10 ms and handles messages between them, so a terminate request
  // ends the wait within about one slice.
  const long long start = rt.Platform.Tick_Count();
  for (;;) {
    const long long left = milliseconds - (rt.Platform.Tick_Count() - start);
    if (left <= 0 || rt.Host.Terminate_Request) break;
    rt.Platform.Sleep_Milliseconds(static_cast<int>(std::min(left, 10LL)));
    rt.Platform.Process_Pending_Messages();
  }
  // The held events are let in once the wait is over.
  held.Enter();
}

void Pause(Runtime& rt) {
  const int milliseconds = Wait_Time(rt);
  if (milliseconds <= 0) return;
  // Unlike WAIT, no events are held here, and the loop runs at least once; it stops only when more
  // than the asked time has passed.
  Set_Waiting_For_Events(true);
  const long long start = rt.Platform.Tick_Count();
  do {
    rt.Platform.Process_Pending_Messages();
    rt.Platform.Sleep_Milliseconds(1);
  } while (rt.Platform.Tick_Count() - start <= milliseconds && !rt.Host.Terminate_Request);
}

// LABEL A, B, ...: each label becomes known from here on; its line must be a
// statement of its own, the name followed by ":".
void Label(Runtime& rt) {
  // The list is copied because Extrait_Gauche_LABEL takes names off its front.
  std::string list = rt.Host.Parameter[1];
  std::string name;
  while (Extrait_Gauche_LABEL(list, name)) {
    // Each name is checked and inserted before the next is read, so an error midway leaves the
    // earlier labels known.
    if (Is_Label(rt, name) >= 0) return void(Report_Runtime_Error(rt, Error::Label_Defined_Twice));
    if (!Syntaxe_Label(name)) return void(Report_Runtime_Error(rt, Error::Label_Not_Defined));
    // The result is -2 when the name appears as a label line more than once and -1 when it does
    // not appear at all.
    const int line = Cherche_Label_Dans_Source(rt, name);
    if (line == -2) return void(Report_Runtime_Error(rt, Error::Label_Found_Several_Times));
    if (line == -1) return void(Report_Runtime_Error(rt, Error::Label_Not_Defined));
    Insere_Label(rt, name, line);
  }
}

void Chain(Runtime& rt) {
  std::string name = Evaluate_String(rt, rt.Host.Parameter[1]);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_String));
  // ".BAS" is compared upper-cased, so "game" becomes "game.bas" and "GAME.Bas" stays as it is.
  if (name.size() < 4 || Upper_Case(name.substr(name.size() - 4)) != ".BAS") name += ".bas";
  // The release hooks and libraries run before the file is checked, so a CHAIN to a missing file
  // has already released them.
  for (const auto& release : rt.Chain_Releases) release(rt);
  Release_Libraries(rt.Libraries, 1, 10);
  const std::string path = Native_Path(name);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    return void(Report_Runtime_Error(rt, Error::Cannot_Load_File));
  HostState& host = rt.Host;
  // The new program replaces the source lines, and Start_Request true starts it, where TERMINATE
  // leaves the flag false.
  host.Source_Lines = Load_Program_File(path);
  rt.Platform.Show_Main_Window_For_Run();
  host.Stand_Alone_Mode = true;
  host.Last_Statement_Index = 0;
  host.Program_Counter = 9999999;
  host.Start_Request = true;
}

template <int Kind>
void Test_Statement(Runtime& rt) {
  // kNames is indexed by the kind constant, so its order must follow the values of kIntegerScalar,
  // kStringScalar and kRealScalar.
  static constexpr const char* kNames[] = {"", "TESTIII", "TESTSSS", "TESTRRR"};
  std::string values[3];
  for (int k = 0; k < 3; ++k) {
    const std::string& text = rt.Host.Parameter[static_cast<std::size_t>(k + 1)];
    if (Kind == kStringScalar) {
      values[k] = Evaluate_String(rt, text);
      if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_String));
    } else {
      const double number = Evaluate_Numeric(rt, text);
      if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_Arithmetic));
      // Integers are shown whole, and reals with the run's decimal separator.
      values[k] = Kind == kIntegerScalar
                      ? std::to_string(Integer_From_Real(number))
                      : Number_To_Text(number, rt.Evaluator.Conversion_Separator);
    }
  }
  rt.Platform.Message_Box(std::string(kNames[Kind]) + "\n\rP1=" + values[0] +
                          "\n\rP2=" + values[1] + "\n\rP3=" + values[2]);
}

// Recognised statements that do nothing.
void Nothing(Runtime&) {}

// JJD, DLL_PROCEDURE and 2D_FILL_SOLID are recognised but do nothing.
constexpr Statement_Binding kBindings[] = {
    {"END", End_Program},
    {"STOP", Stop},
    {"TERMINATE", Terminate},
    {"WAIT", Wait},
    {"PAUSE", Pause},
    {"LABEL", Label},
    {"CHAIN", Chain},
    {"TESTIII", Test_Statement<kIntegerScalar>},
    {"TESTRRR", Test_Statement<kRealScalar>},
    {"TESTSSS", Test_Statement<kStringScalar>},
    {"JJD", Nothing},
    {"DLL_PROCEDURE", Nothing},
    {"2D_FILL_SOLID", Nothing},
};

}  // namespace

Statement_Family Program_Statements() {
  return {"program", kBindings};
}

}  // namespace mvx
