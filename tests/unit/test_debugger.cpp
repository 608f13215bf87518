// The debugger's run-time side over a scripted editor: where a program
// stops, what it sends while stopped, and how steps move over calls.
#include <gtest/gtest.h>

#include <deque>

#include "Test_Runtime.h"
#include "host/Debugger.h"
#include "host/EditorLink.h"
#include "values/Text.h"

using namespace mvx;

namespace {

// One stop as the editor sees it: the line and reason from the paused frame, with the variables
// and stack texts received last before it.
struct Stop {
  int Line = 0;
  std::string Reason;
  std::string Variables;
  std::string Stack;
};

// The editor's side: each wait takes the next command; with none left the
// link closes, as when the editor goes away.
class Scripted_Editor : public Debug_Channel {
 public:
  // The runtime is held by reference and must outlive the editor.
  explicit Scripted_Editor(Runtime& rt) : rt_(rt) {}
  // Command tags answered in order, one for each wait while the program is stopped.
  std::deque<std::int32_t> Commands;
  std::vector<Stop> Stops;
  int Running_Count = 0;

  void Send(std::int32_t kind, const std::string& payload) override {
    if (kind == kDebugVariablesTag) variables_ = payload;
    if (kind == kDebugStackTag) stack_ = payload;
    if (kind == kDebugRunningTag) ++Running_Count;
    if (kind == kDebugPausedTag) {
      const std::size_t tab = payload.find('\t');
      Stops.push_back(
          {std::stoi(payload.substr(0, tab)), payload.substr(tab + 1), variables_, stack_});
    }
  }
  void Wait_For_Message() override {
    // Running out of commands ends the session; the closed-link test shows that the program then
    // runs to its end.
    if (Commands.empty()) return End_Debug_Session();
    const std::int32_t command = Commands.front();
    Commands.pop_front();
    // The command is handed to Debug_Message with an empty payload, as though the editor had sent
    // it.
    Debug_Message(rt_, command, "");
  }
  // Nothing reaches this editor while the program runs; Pausing_Editor overrides this to send a
  // pause.
  void Poll_Messages() override {}

 protected:
  Runtime& rt_;

 private:
  std::string variables_, stack_;
};

class Debugger : public ::testing::Test {
 protected:
  // The session is ended through a call that takes no runtime, so without this it would stay open
  // into the next test.
  void TearDown() override { End_Debug_Session(); }

  // Runs lines under a session with breakpoints; the commands answer the stops in turn.
  std::vector<Stop> Debug(const std::vector<std::string>& lines, const std::string& breakpoints,
                          std::deque<std::int32_t> commands, const std::string& start = "") {
    // The commands are in place before the session starts, and the breakpoints go as a message
    // before the run, so the first stop already has its answers.
    editor_.Commands = std::move(commands);
    Start_Debug_Session(t_.Rt, editor_, start);
    Debug_Message(t_.Rt, kDebugBreakpointsTag, breakpoints);
    t_.Run(lines);
    return editor_.Stops;
  }

  test::Test_Runtime t_;
  // Declared after t_, so t_.Rt is built before the editor binds to it, since members are
  // initialised in declaration order.
  Scripted_Editor editor_{t_.Rt};
};

std::vector<int> Lines_Of(const std::vector<Stop>& stops) {
  std::vector<int> lines;
  for (const Stop& s : stops) lines.push_back(s.Line);
  return lines;
}

// The numbers in the comments are the 1-based lines that breakpoints and stops use; breakpoint "4"
// is the GOSUB.
const std::vector<std::string> kGosubProgram = {
    "LABEL ADD",  // 1
    "DIM N",      // 2
    "N = 1",      // 3
    "GOSUB ADD",  // 4
    "PRINT N",    // 5
    "END",        // 6
    "ADD:",       // 7
    "N = N + 1",  // 8
    "RETURN",     // 9
};

const std::vector<std::string> kSubProgram = {
    "DIM R",          // 1
    "LABEL TWO",      // 2
    "TWICE(4)",       // 3
    "PRINT R",        // 4
    "END",            // 5
    "SUB TWICE(X)",   // 6
    "  DIM_LOCAL T",  // 7
    "  T = X * 2",    // 8
    "  GOSUB TWO",    // 9
    "END_SUB",        // 10
    "TWO:",           // 11
    "  R = T",        // 12
    "RETURN",         // 13
};

}  // namespace

// Variable records are tab-separated: kind, SUB name (empty for the program's own), name, type and
// value; N, having no suffix, is real.
TEST_F(Debugger, ABreakpointStopsWithTheVariablesValues) {
  const auto stops = Debug({"DIM N, T$", "N = 5", "T$ = \"a\" + CHR$(9) + \"b\"", "PRINT N", "END"},
                           "4", {kDebugContinueTag});
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].Line, 4);
  EXPECT_EQ(stops[0].Reason, "breakpoint");
  EXPECT_NE(stops[0].Variables.find("scalar\t\tN\treal\t5\n"), std::string::npos)
      << stops[0].Variables;
  // A tab inside a value is written so that fields stay apart.
  EXPECT_NE(stops[0].Variables.find("scalar\t\tT$\tstring\ta\\tb\n"), std::string::npos);
  // The single continue lets the program finish; the running frame is sent once, on that continue.
  EXPECT_EQ(t_.Ui.Printed.at(0).first, "5");
  EXPECT_EQ(editor_.Running_Count, 1);
}

TEST_F(Debugger, StepsGoOverIntoAndOutOfAGosub) {
  const struct {
    const char* Name;
    std::deque<std::int32_t> Commands;
    std::vector<int> Lines;
  } cases[] = {
      {"over", {kDebugStepOverTag, kDebugContinueTag}, {4, 5}},
      {"into", {kDebugStepIntoTag, kDebugStepIntoTag, kDebugStepIntoTag}, {4, 8, 9, 5}},
      {"into then out", {kDebugStepIntoTag, kDebugStepOutTag, kDebugContinueTag}, {4, 8, 5}},
  };
  for (const auto& c : cases) {
    // Each case starts a new session and clears the stops, because Debug returns the editor's
    // whole list; t_ is shared, so Printed grows and only its last entry is checked.
    End_Debug_Session();
    editor_.Stops.clear();
    const auto stops = Debug(kGosubProgram, "4", c.Commands);
    EXPECT_EQ(Lines_Of(stops), c.Lines) << c.Name;
    EXPECT_EQ(t_.Ui.Printed.back().first, "2") << c.Name;
  }
}

// The stop at the GOSUB shows N as 1, the stop after it shows 2, and the return stack is empty
// again.
TEST_F(Debugger, StepOverAGosubShowsItsEffect) {
  const auto stops = Debug(kGosubProgram, "4", {kDebugStepOverTag, kDebugContinueTag});
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_NE(stops[0].Variables.find("\tN\treal\t1\n"), std::string::npos);
  EXPECT_NE(stops[1].Variables.find("\tN\treal\t2\n"), std::string::npos);
  EXPECT_EQ(stops[1].Stack, "");
}

TEST_F(Debugger, InsideCallsTheLocalsAndTheReturnStackShow) {
  const auto stops = Debug(kSubProgram, "12", {kDebugStepOutTag, kDebugStepOutTag});
  ASSERT_EQ(Lines_Of(stops), (std::vector<int>{12, 10, 4}));
  // In the GOSUB called from the SUB: both calls, outermost first.
  EXPECT_EQ(stops[0].Stack, "sub\t3\tTWICE\tTWICE(4)\ngosub\t9\tTWO\tGOSUB TWO\n");
  EXPECT_NE(stops[0].Variables.find("scalar\tTWICE\tX\treal\t4\n"), std::string::npos)
      << stops[0].Variables;
  EXPECT_NE(stops[0].Variables.find("scalar\tTWICE\tT\treal\t8\n"), std::string::npos);
  // The program's own variables come before those of the SUB.
  EXPECT_LT(stops[0].Variables.find("\tR\t"), stops[0].Variables.find("\tX\t"));
  EXPECT_EQ(stops[1].Stack, "sub\t3\tTWICE\tTWICE(4)\n");
  // Back in the program the local is gone, the parameter stays.
  EXPECT_EQ(stops[2].Stack, "");
  EXPECT_EQ(stops[2].Variables.find("\tTWICE\tT\t"), std::string::npos);
  EXPECT_NE(stops[2].Variables.find("\tTWICE\tX\t"), std::string::npos);
  EXPECT_NE(stops[2].Variables.find("scalar\t\tR\treal\t8\n"), std::string::npos);
}

TEST_F(Debugger, StepOverASubCallStopsAfterIt) {
  const auto stops = Debug(kSubProgram, "3", {kDebugStepOverTag, kDebugContinueTag});
  EXPECT_EQ(Lines_Of(stops), (std::vector<int>{3, 4}));
}

TEST_F(Debugger, AStartInStepsStopsBeforeTheFirstStatement) {
  const auto stops =
      Debug({"DIM A", "A = 1 : A = 2", "PRINT A"}, "",
            {kDebugStepIntoTag, kDebugStepIntoTag, kDebugStepIntoTag, kDebugContinueTag}, "step");
  // Statement by statement: the two of line 2 each stop.
  EXPECT_EQ(Lines_Of(stops), (std::vector<int>{1, 2, 2, 3}));
  EXPECT_EQ(stops[0].Reason, "step");
}

// Each continue answers one of three stops, one for each pass of the loop, whether the loop spans
// lines or sits within one line.
TEST_F(Debugger, ABreakpointStopsAtEachEntryOfItsLine) {
  const struct {
    const char* Name;
    std::vector<std::string> Lines;
    const char* Breakpoint;
    std::vector<int> Stops;
  } cases[] = {
      {"a loop over lines", {"DIM I", "FOR I = 1 TO 3", "PRINT I", "NEXT I"}, "3", {3, 3, 3}},
      {"a loop on one line", {"DIM I", "FOR I = 1 TO 3 : PRINT I : NEXT I", "REM"}, "2", {2, 2, 2}},
  };
  for (const auto& c : cases) {
    End_Debug_Session();
    editor_.Stops.clear();
    const auto stops =
        Debug(c.Lines, c.Breakpoint, {kDebugContinueTag, kDebugContinueTag, kDebugContinueTag});
    EXPECT_EQ(Lines_Of(stops), c.Stops) << c.Name;
  }
}

// Array records give kind, SUB, name, type, two bounds and the element count: A%(3) gives 3, -1
// and 4 elements (0..3); B$(1, 2) gives 1, 2 and (1+1)*(2+1) = 6. Element records give the index,
// "1,2" for two dimensions, and the value.
TEST_F(Debugger, ArraysShowTheirBoundsAndElements) {
  const auto stops = Debug({"DIM A%(3), B$(1, 2)", "A%(2) = 7", "B$(1, 2) = \"x\"", "PRINT 1"}, "4",
                           {kDebugContinueTag});
  ASSERT_EQ(stops.size(), 1u);
  const std::string& v = stops[0].Variables;
  EXPECT_NE(v.find("array\t\tA%\tinteger\t3\t-1\t4\nelement\t0\t0\nelement\t1\t0\nelement\t2\t7\n"),
            std::string::npos)
      << v;
  EXPECT_NE(v.find("array\t\tB$\tstring\t1\t2\t6\n"), std::string::npos) << v;
  EXPECT_NE(v.find("element\t1,2\tx\n"), std::string::npos);
}

// A(5000) holds 5001 elements, but the count field shows kMostElementsShown, and elements are sent
// up to 999 and none from 1000 on.
TEST_F(Debugger, ALargeArrayShowsItsFirstElements) {
  const auto stops = Debug({"DIM A(5000)", "PRINT 1"}, "2", {kDebugContinueTag});
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_NE(
      stops[0].Variables.find("array\t\tA\treal\t5000\t-1\t" + std::to_string(kMostElementsShown)),
      std::string::npos);
  EXPECT_NE(stops[0].Variables.find("element\t999\t0\n"), std::string::npos);
  EXPECT_EQ(stops[0].Variables.find("element\t1000\t"), std::string::npos);
}

// A long text goes as its first characters and its length; the rest comes
// in parts on request (a text of 10^8 characters made frames of 100 MB).
TEST_F(Debugger, LongTextsGoCutAndTheRestOnRequest) {
  // S$ has 1500000 + 1 = 1500001 characters; its record carries kMostPreviewCharacters of them and
  // then the full length, and the whole variables text stays under 10000 bytes.
  const auto stops = Debug({"DIM S$, A$(2, 1), N", "S$ = STRING$(1500000, \"a\") + \"z\"",
                            "A$(2, 1) = STRING$(1200, \"b\")", "N = 5", "PRINT 1"},
                           "5", {kDebugContinueTag});
  ASSERT_EQ(stops.size(), 1u);
  const std::string& v = stops[0].Variables;
  EXPECT_NE(
      v.find("scalar\t\tS$\tstring\t" + std::string(kMostPreviewCharacters, 'a') + "\t1500001\n"),
      std::string::npos);
  EXPECT_NE(v.find("element\t2,1\t" + std::string(kMostPreviewCharacters, 'b') + "\t1200\n"),
            std::string::npos);
  EXPECT_NE(v.find("scalar\t\tN\treal\t5\n"), std::string::npos);
  EXPECT_LT(v.size(), 10000u);

  // A request is a tab, the name, a tab, the element index (empty for a scalar), a tab and a
  // 1-based start; the answer repeats the request, then the total length and at most
  // kMostValuePart characters. From 1000001 the 500001 characters left come back, the last being
  // 'z'; from 1001 the last 200 of A$(2, 1)'s 1200 come back.
  const struct {
    std::string Request, Answer;
  } cases[] = {
      {"\tS$\t\t1001", "\tS$\t\t1001\t1500001\t" + std::string(kMostValuePart, 'a')},
      {"\tS$\t\t1000001", "\tS$\t\t1000001\t1500001\t" + std::string(500000, 'a') + "z"},
      {"\tA$\t2,1\t1001", "\tA$\t2,1\t1001\t1200\t" + std::string(200, 'b')},
      {"\tA$\t3,1\t1", ""},
      {"\tN\t\t1", ""},
      {"\tMISSING$\t\t1", ""},
      {"\tS$", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Debug_Value_Part(t_.Rt, c.Request), c.Answer) << c.Request;
  }
}

// The editor's pause, taken while the program runs, stops it at once.
class Pausing_Editor : public Scripted_Editor {
 public:
  using Scripted_Editor::Scripted_Editor;
  // The pause is sent on the first poll only, so exactly one stop follows.
  void Poll_Messages() override {
    if (!sent_) Debug_Message(rt_, kDebugPauseTag, "");
    sent_ = true;
  }

 private:
  bool sent_ = false;
};

TEST_F(Debugger, APauseStopsARunningProgram) {
  Pausing_Editor editor(t_.Rt);
  editor.Commands = {kDebugContinueTag};
  Start_Debug_Session(t_.Rt, editor, "");
  t_.Run({"DIM I", "FOR I = 1 TO 3", "NEXT I", "PRINT I"});
  ASSERT_EQ(editor.Stops.size(), 1u);
  EXPECT_EQ(editor.Stops[0].Reason, "pause");
  EXPECT_EQ(t_.Ui.Printed.back().first, "4");
}

TEST_F(Debugger, AClosedLinkLetsTheProgramRunOn) {
  // No command comes: the link closes at the first stop.
  const auto stops = Debug({"DIM I", "FOR I = 1 TO 3", "PRINT I", "NEXT I", "PRINT 9"}, "3", {});
  EXPECT_EQ(stops.size(), 1u);
  EXPECT_FALSE(Debug_Session_Active());
  EXPECT_EQ(t_.Ui.Printed.back().first, "9");
}

// An event that comes while the program is stopped runs first, as in a
// statement that lets events run; the statement that waited runs after it.
class Event_Editor : public Scripted_Editor {
 public:
  using Scripted_Editor::Scripted_Editor;
  void Wait_For_Message() override {
    // The event is entered before the first command is taken, so its handler runs while the FOR is
    // waiting.
    if (!entered_) Enter_Event(rt_, 6);  // the label line of H
    entered_ = true;
    Scripted_Editor::Wait_For_Message();
  }

 private:
  bool entered_ = false;
};

// The handler runs once (HITS 1) and the loop ends with N at 3, printing "3 1"; of the two
// continues only the first is used.
TEST_F(Debugger, AnEventWhileStoppedRunsBeforeTheWaitingStatement) {
  Event_Editor editor(t_.Rt);
  editor.Commands = {kDebugContinueTag, kDebugContinueTag};
  Start_Debug_Session(t_.Rt, editor, "");
  Debug_Message(t_.Rt, kDebugBreakpointsTag, "3");
  t_.Run({"LABEL H", "DIM N, HITS", "FOR N = 1 TO 2", "NEXT N", "PRINT N; \" \"; HITS", "END",
          "H:", "HITS = HITS + 1", "RETURN"});
  EXPECT_EQ(t_.Ui.Last_Error_Box, "");
  ASSERT_FALSE(t_.Ui.Printed.empty());
  EXPECT_EQ(t_.Ui.Printed.back().first, "3 1");
  // The FOR stopped once: after the handler it ran without stopping again.
  EXPECT_EQ(editor.Stops.size(), 1u);
}

// Escaping then unescaping gives back each text, including the empty one, lone backslashes and an
// escaped "\t"; an escaped tab does not split fields, so two escaped copies joined by a tab give
// exactly two fields.
TEST(DebuggerFields, EscapedFieldsComeBackWhole) {
  const std::string texts[] = {"", "plain", "tab\there", "line\nfeed\r", "back\\slash\\t", "\\"};
  for (const std::string& text : texts) {
    EXPECT_EQ(Unescape_Field(Escape_Field(text)), text);
    const auto fields = Split_Debug_Fields(Escape_Field(text) + "\t" + Escape_Field(text));
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[1], text);
  }
}
