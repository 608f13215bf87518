/*
 * Tests the run loop: the GOSUB return stack and its limit, error trapping with ON_ERROR_GOTO, how
 * errors are reported in stand-alone and editor modes, and entry into event handlers before and
 * after END. It also tests the statement executor hook with the re-execute flag, and the trace
 * file. Test_Runtime::Run prepares and runs a whole program, while Enter_Event and Run_Loop are
 * called directly on the runtime it holds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Test_Runtime.h"

using namespace mvx;

namespace {

// Every GOSUB targets the label on the next line and no RETURN is reached, so the stack grows by
// one per call. With depth 2 the lines are: LABEL L1, LABEL L2, GOSUB L1, L1:, GOSUB L2, L2:, END.
std::vector<std::string> Nested_Gosubs(int depth) {
  // depth nested calls: each label calls the next; the last one ends the program.
  std::vector<std::string> lines;
  for (int i = 1; i <= depth; ++i) lines.push_back("LABEL L" + std::to_string(i));
  for (int i = 1; i <= depth; ++i) {
    lines.push_back("GOSUB L" + std::to_string(i));
    lines.push_back("L" + std::to_string(i) + ":");
  }
  lines.push_back("END");
  return lines;
}

}  // namespace

// 999 nested calls fit; the 1000th reports error 27 and asks the interface to terminate.
TEST(ReturnStack, HoldsNineHundredNinetyNineEntries) {
  test::Test_Runtime ok;
  ok.Run(Nested_Gosubs(999));
  EXPECT_EQ(ok.Ui.Last_Error_Box, "");
  EXPECT_EQ(ok.Rt.Stacks.Return_Count, 999);

  test::Test_Runtime over;
  over.Run(Nested_Gosubs(1000));
  EXPECT_EQ(over.Ui.Last_Error_Box, "(27) Too much nested GOSUB or EVENTS (more than 1000)");
  EXPECT_TRUE(over.Ui.Terminate_Requested);
}

// The trap catches the overflow, but the recorded line is "-1" rather than a program line.
TEST(ReturnStack, TheNestingErrorCanBeTrapped) {
  auto lines = Nested_Gosubs(1000);
  lines.insert(lines.begin(), {"LABEL TRAP", "ON_ERROR_GOTO TRAP"});
  lines.push_back("TRAP:");
  lines.push_back("END");
  test::Test_Runtime t;
  t.Run(lines);
  EXPECT_EQ(t.Ui.Last_Error_Box, "");
  EXPECT_EQ(t.Rt.Errors.Last_Error_Number, 27);
  EXPECT_EQ(t.Rt.Errors.Last_Error_Line, "-1");
}

// Program_Counter is 0-based, so 2 is END, while the message's line is 1-based, so the lone RETURN
// is "Line : 2".
TEST(ReturnStack, ReturnPopsAndAnEmptyStackIsAnError) {
  test::Test_Runtime t;
  t.Run({"LABEL SUBR", "GOSUB SUBR", "END", "SUBR:", "RETURN"});
  EXPECT_EQ(t.Ui.Last_Error_Box, "");
  EXPECT_EQ(t.Rt.Stacks.Return_Count, 0);
  EXPECT_EQ(t.Rt.Host.Program_Counter, 2);  // stopped at END

  test::Test_Runtime empty;
  empty.Run({"REM", "RETURN"});
  EXPECT_EQ(empty.Ui.Last_Error_Box, "(83) RETURN without GOSUB. Line : 2");
}

// The recorded line "4" is the 1-based line of the bare GOTO. Execution resumes after TRAP: and
// stops at END.
TEST(ErrorTrap, ContinuesAfterTheLabelAndRecordsTheError) {
  test::Test_Runtime u;
  u.Run({"LABEL TRAP", "ON_ERROR_GOTO TRAP", "REM", "GOTO", "TRAP:", "END"});
  EXPECT_EQ(u.Ui.Last_Error_Box, "");
  EXPECT_EQ(u.Rt.Errors.Last_Error_Number, 32);
  EXPECT_EQ(u.Rt.Errors.Last_Error_Line, "4");
  EXPECT_EQ(u.Rt.Errors.Last_Error_Message, "Illegal instruction");
  EXPECT_TRUE(u.Rt.Host.Stopped_Flag);  // reached END

  test::Test_Runtime off;
  // The first GOTO is trapped. After OFF_ERROR_GOTO the second GOTO reaches the error box with its
  // line, and the recorded number ends at 0.
  off.Run({"LABEL TRAP", "ON_ERROR_GOTO TRAP", "GOTO", "TRAP:", "OFF_ERROR_GOTO", "GOTO"});
  EXPECT_EQ(off.Rt.Errors.Last_Error_Number, 0);
  EXPECT_EQ(off.Ui.Last_Error_Box, "(32) Illegal instruction. Line : 6");
}

// In editor mode errors go to the editor as "line/message" instead of the box. A structure error
// found before running has line -1 and also requests termination.
TEST(ErrorReporting, EditorModeSendsLineSlashMessage) {
  test::Test_Runtime t;
  t.Rt.Host.Stand_Alone_Mode = false;
  t.Run({"REM", "GOTO"});
  EXPECT_EQ(t.Ui.Last_Editor_Text, "2/(32) Illegal instruction");
  EXPECT_TRUE(t.Ui.Last_Error_Box.empty());
  test::Test_Runtime s;
  s.Rt.Host.Stand_Alone_Mode = false;
  s.Run({"END_IF"});
  EXPECT_EQ(s.Ui.Last_Editor_Text, "-1/(5) More END_IF than IF");
  EXPECT_TRUE(s.Ui.Terminate_Requested);
}

// ERROR_FRENCH stays in effect for later runs on the same runtime. A run error still gets the ".
// Line :" suffix, a structure error does not.
TEST(ErrorReporting, FrenchMessagesLastAcrossRuns) {
  test::Test_Runtime t;
  t.Run({"ERROR_FRENCH", "END"});
  t.Run({"END_IF"});
  EXPECT_EQ(t.Ui.Last_Error_Box, "(5) Plus de END_IF que de IF");
  t.Run({"GOTO X"});
  EXPECT_EQ(t.Ui.Last_Error_Box, "(56) Label non valide. Line : 1");
}

TEST(EventEntry, AfterEndAHandlerRunsFromTheQueueAndEndsAtReturn) {
  test::Test_Runtime t;
  t.Run({"LABEL CLICK", "END", "CLICK:", "LABEL X", "RETURN", "X:"});
  ASSERT_TRUE(t.Rt.Host.Stopped_Flag);
  const int label = Is_Label(t.Rt, "CLICK");
  Enter_Event(t.Rt, label);
  EXPECT_GE(Is_Label(t.Rt, "X"), 0);  // the handler ran
  EXPECT_TRUE(t.Rt.Host.Stopped_Flag);
  EXPECT_FALSE(t.Rt.Stacks.Queue_Running);
  EXPECT_EQ(t.Rt.Stacks.Pending_Event_Count, 0);
  // A second event runs it again: the label is now declared twice.
  Enter_Event(t.Rt, label);
  EXPECT_EQ(t.Ui.Last_Error_Box, "(68) Label defined twice. Line : 4");
}

// While the program runs, entering an event pushes the current counter 0 onto the 1-based stack
// and jumps to the label's statement index 1.
TEST(EventEntry, WhileRunningAnEventActsLikeGosub) {
  test::Test_Runtime t;
  t.Prepare({"LABEL H", "H:", "RETURN"});
  t.Rt.Host.Program_Counter = 0;
  t.Rt.Host.Stopped_Flag = false;
  Enter_Event(t.Rt, 1);
  EXPECT_EQ(t.Rt.Stacks.Return_Count, 1);
  EXPECT_EQ(t.Rt.Stacks.Return_Stack[1], 0);
  EXPECT_EQ(t.Rt.Host.Program_Counter, 1);
}

// The external error must not leave Queue_Running set, otherwise the second event would not run
// and report again.
TEST(EventEntry, AnExternalErrorInAHandlerDoesNotBlockLaterEvents) {
  test::Test_Runtime t;
  t.Run({"LABEL H", "END", "H:", "BUTTON 1", "RETURN"});
  Enter_Event(t.Rt, Is_Label(t.Rt, "H"));
  EXPECT_NE(t.Ui.Last_External_Error.find("BUTTON"), std::string::npos);
  EXPECT_FALSE(t.Rt.Stacks.Queue_Running);
  t.Ui.Last_External_Error.clear();
  Enter_Event(t.Rt, Is_Label(t.Rt, "H"));
  EXPECT_NE(t.Ui.Last_External_Error.find("BUTTON"), std::string::npos);
}

// The program declares no user-event label, so the event's parameters are not stored.
TEST(EventEntry, UserEventsNeedALabel) {
  test::Test_Runtime t;
  t.Run({"END"});
  Enter_User_Event(t.Rt, 1, 2);
  EXPECT_EQ(t.Rt.Stacks.User_Event_WParam, 0);  // ignored
}

namespace {

int g_executions = 0;
// Counts each execution and asks for re-execution every time, so any count above 2 would mean a
// re-execution was itself re-executed.
void Replace_Once_More(Runtime& rt) {
  ++g_executions;
  rt.Host.Reexecute_Flag = true;  // a replacement asking again is not run again
}

}  // namespace

TEST(RunLoop, TheReexecuteFlagIsAppliedOnce) {
  test::Test_Runtime t;
  t.Prepare({"X"});
  t.Rt.Host.Last_Statement_Index = 0;
  t.Rt.Host.Current_Statement = "X";
  // The executor is a global hook, so it is put back before the assertions can end the test.
  Set_Statement_Executor(Replace_Once_More);
  Run_Loop(t.Rt);
  Set_Statement_Executor(Execute_Statement);
  EXPECT_EQ(g_executions, 2);
}

// Each executed statement writes a line ending in its 1-based line number, and leaving the loop
// writes "*** TRACE OFF ***" and clears Active. The run starts at index 1, so the lines are 2
// ("A:") and 3 (END). Each line begins with a date and time whose '/' and '|' sit at fixed
// offsets.
TEST(Trace, OneLinePerStatementAndAClosingLine) {
  const auto path = std::filesystem::temp_directory_path() / "mvx_trace.txt";
  test::Test_Runtime t;
  t.Prepare({"REM", "A:", "END"});
  t.Rt.Trace.File.open(path);
  t.Rt.Trace.Active = true;
  t.Rt.Host.Last_Statement_Index = 1;
  t.Rt.Host.Current_Statement = t.Rt.Host.Statement_List[0];
  Insere_Label(t.Rt, "A", 0);
  Run_Loop(t.Rt);
  EXPECT_FALSE(t.Rt.Trace.Active);
  std::ifstream in(path);
  std::string first, second, third;
  std::getline(in, first);
  std::getline(in, second);
  std::getline(in, third);
  EXPECT_TRUE(first.ends_with("->line=2")) << first;
  EXPECT_TRUE(second.ends_with("->line=3")) << second;
  EXPECT_TRUE(third.ends_with("*** TRACE OFF ***")) << third;
  EXPECT_EQ(third.find("->"), std::string::npos);
  EXPECT_EQ(first[2], '/');  // dd/mm/yyyy|hh:mm:ss
  EXPECT_EQ(first[10], '|');
}
