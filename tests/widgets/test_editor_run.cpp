// The editor as the place where programs run: F9 runs the text in a real
// run-time, the output pane keeps what it printed and asked, Stop ends it
// whatever it does, and every kind of error marks its line.
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolBar>
#include <functional>

#include "EditorDriving.h"
#include "editor/DebugPanel.h"
#include "editor/EditorWindow.h"
#include "editor/OutputPane.h"
#include "editor/RunControl.h"

namespace mvx {
namespace {

// The whole text of the output pane, with printed lines, dialog texts and error lines together.
QString Output_Of(Editor_Window& window) {
  return window.Output()->toPlainText();
}

// Finds a run bar action by its object name, not its shown text. Returns null when none has that
// name.
QAction* Bar_Action(Editor_Window& window, const char* name) {
  for (QAction* action : window.Run_Bar()->actions()) {
    if (action->objectName() == QLatin1String(name)) return action;
  }
  return nullptr;
}

// Each test's window is built with the folder the build names in MORVANTEX_TOOLS_FOLDER, and is
// shown from the start.
struct Run_Window {
  Editor_Window Window{QStringLiteral(MORVANTEX_TOOLS_FOLDER)};
  Run_Window() { Window.show(); }
  // Replaces the text and starts a run. It returns true only if the runner is then Running or
  // Failed, that is, the run started or ended at once on an error. Any other state means F9 did
  // nothing.
  bool Run(const char* program) {
    Window.Text()->setText(QString::fromUtf8(program));
    Window.Run();
    return Window.Runner()->Current_State() == Run_Control::State::Running ||
           Window.Runner()->Current_State() == Run_Control::State::Failed;
  }
};

// The MESSAGE holds the program in its dialog, so Stop arrives before "after" can print. The pane
// must keep what came before the stop.
TEST(EditorRun, KeepsWhatTheProgramPrintedAndAskedAndStops) {
  Run_Window w;
  ASSERT_TRUE(
      w.Run("PRINT \"hello\"\nPRINT \"sum \"; 1 + 2\nMESSAGE \"Ready?\"\nPRINT \"after\"\n"));
  EXPECT_EQ(w.Window.Run_State()->text(), QStringLiteral("Running"));
  // The program waits in its dialog: the pane has the printed lines and the dialog's text.
  ASSERT_TRUE(Wait_Until([&] { return Output_Of(w.Window).contains(QLatin1String("Ready?")); }))
      << Output_Of(w.Window).toStdString();
  QAction* stop = Bar_Action(w.Window, "stop");
  ASSERT_NE(stop, nullptr);
  // Shift+F9, next to F9 which runs.
  EXPECT_EQ(stop->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F9));
  EXPECT_TRUE(stop->isEnabled());
  stop->trigger();
  // Stopping by the action may end the run later, so the state is polled.
  ASSERT_TRUE(Wait_Until([&] { return !w.Window.Runner()->Running(); }));
  EXPECT_EQ(w.Window.Run_State()->text(), QStringLiteral("Stopped"));
  // Once the run has ended there is nothing to stop.
  EXPECT_FALSE(stop->isEnabled());
  const QString output = Output_Of(w.Window);
  EXPECT_TRUE(output.contains(QLatin1String("hello\nsum 3\n"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QLatin1String("[dialog] Ready?"))) << output.toStdString();
  EXPECT_FALSE(output.contains(QLatin1String("after"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QLatin1String("--- stopped ---"))) << output.toStdString();
}

// Each program stops in a different place: a busy loop, WAIT 30000 or PAUSE 30000. Stop must end
// all three without waiting out the 30000.
TEST(EditorRun, StopEndsTheRunWhateverItDoes) {
  // What the program does when stopped: a loop, a WAIT (no messages), a PAUSE.
  const struct {
    const char* Program;
  } cases[] = {
      {"PRINT \"looping\"\nDIM A\nWHILE 1 = 1\nA = A + 1\nEND_WHILE\n"},
      {"PRINT \"waiting\"\nWHILE 1 = 1\nWAIT 30000\nEND_WHILE\n"},
      {"PRINT \"paused\"\nWHILE 1 = 1\nPAUSE 30000\nEND_WHILE\n"},
  };
  Run_Window w;
  for (const auto& c : cases) {
    ASSERT_TRUE(w.Run(c.Program)) << c.Program;
    // More than three characters means the first PRINT is done, so the program is inside its loop
    // when stopped.
    ASSERT_TRUE(Wait_Until([&] { return w.Window.Output()->toPlainText().size() > 3; }))
        << c.Program;
    // No waiting follows, so Stop must return only once the runner is no longer running.
    w.Window.Stop();
    EXPECT_FALSE(w.Window.Runner()->Running()) << c.Program;
    EXPECT_EQ(w.Window.Run_State()->text(), QStringLiteral("Stopped")) << c.Program;
  }
  // F9 after a stop runs again.
  ASSERT_TRUE(w.Run("PRINT \"again\"\nPRNT\n"));
  // The second program ends on PRNT. An error line proves the new run really went through the
  // text.
  ASSERT_TRUE(Wait_Until([&] { return w.Window.Error_Line() != 0; }));
  // The output must begin with the new run's line, so nothing of the stopped runs is left in the
  // pane.
  EXPECT_TRUE(Output_Of(w.Window).startsWith(QLatin1String("again\n")));
}

// An empty Hint makes the contains check at the hint always pass. Only the run-time errors check a
// hint.
TEST(EditorRun, EveryKindOfErrorMarksItsLine) {
  // (program, the line marked, the pane's text of the error, the hint beside it)
  const struct {
    const char* Program;
    int Line;
    const char* Error;
    const char* Hint;
  } cases[] = {
      // Run-time errors, with the hints where the catalogue's text says little.
      {"PRINT 1\nPRNT 2\n", 2, "Line 2: (32) Illegal instruction", "\"PRNT\" is not a statement"},
      {"LABEL THERE\nPRINT 1\nGOTO NOWHERE\nTHERE:\n", 3, "Line 3: (56) Not a legal label",
       "the label \"NOWHERE\" has no line NOWHERE:"},
      {"DIM A\nPRINT 1\nA = 3 4\n", 3, "Line 3: (", "could not reduce \"3 4\""},
      // Structure errors: the editor finds the statement.
      {"PRINT 1\nIF 1 = 1\nPRINT 2\n", 2, "Line 2: (6) More IF than END_IF", ""},
      {"PRINT 1\nPRINT 2\nEND_IF\n", 3, "Line 3: (5) More END_IF than IF", ""},
      {"FOR K = 1 TO 2\n  PRINT K\n", 1, "Line 1: (10) More FOR than NEXT", ""},
      {"DIM K\nWHILE K < 2\nK = K + 1\nEND_WHILE\nEND_WHILE\n", 5,
       "Line 5: (12) More END_WHILE than WHILE", ""},
      // External errors, in the main flow and inside an event's handler.
      {"PRINT 1\nTRACE_ON \"/no/such/folder/trace.txt\"\n", 2,
       "Line 2: Erreur Externe  | Ligne = 2 | Cannot create the trace file", ""},
      {"LABEL TICK\nTIMER 2\nTIMER_INTERVAL 2, 50\nON_TIMER 2, TICK\nEND\nTICK:\nTIMER_OFF 2\n"
       "TRACE_ON \"/no/such/folder/trace.txt\"\nRETURN\n",
       8, "Line 8: Erreur Externe  | Ligne = 8 | Cannot create the trace file", ""},
  };
  Run_Window w;
  for (const auto& c : cases) {
    // One window serves every case, so each run must start even after the last one failed.
    ASSERT_TRUE(w.Run(c.Program)) << c.Program;
    ASSERT_TRUE(Wait_Until([&] { return w.Window.Error_Line() != 0; })) << c.Program;
    EXPECT_EQ(w.Window.Error_Line(), c.Line) << c.Program;
    int line = 0, index = 0;
    w.Window.Text()->getCursorPosition(&line, &index);
    EXPECT_EQ(line + 1, c.Line) << c.Program;
    const QString output = Output_Of(w.Window);
    EXPECT_TRUE(output.contains(QString::fromUtf8(c.Error))) << output.toStdString();
    EXPECT_TRUE(output.contains(QString::fromUtf8(c.Hint))) << output.toStdString();
    EXPECT_TRUE(w.Window.Run_State()->text().contains(QString::number(c.Line)))
        << w.Window.Run_State()->text().toStdString();
    // Waits for the run to end, so the next case does not start over a live one.
    ASSERT_TRUE(Wait_Until([&] { return !w.Window.Runner()->Running(); })) << c.Program;
  }
}

TEST(EditorRun, ANewFileOrRunStartsClean) {
  Run_Window w;
  ASSERT_TRUE(w.Run("PRINT 1\nPRINT 2\nPRNT 3\n"));
  ASSERT_TRUE(Wait_Until([&] { return w.Window.Error_Line() == 3; }));
  ASSERT_TRUE(Wait_Until([&] { return !w.Window.Runner()->Running(); }));
  // The exact status after a run ends on an error.
  ASSERT_EQ(w.Window.Run_State()->text(), QStringLiteral("Error at line 3"));
  // Another program opened: nothing of the failed run is left.
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("fine.bas"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("PRINT \"fine\"\nMESSAGE \"done\"\n");
  file.close();
  // Opening a file must clear the pane, the status and the error mark of the failed run.
  ASSERT_TRUE(w.Window.Open_File(path));
  EXPECT_EQ(Output_Of(w.Window), QString());
  EXPECT_EQ(w.Window.Run_State()->text(), QStringLiteral("Ready"));
  EXPECT_EQ(w.Window.Error_Line(), 0);
  // A debugged run (F5) of it starts as clean as one from F9.
  ASSERT_TRUE(w.Run("PRINT 1\nPRNT 2\n"));
  ASSERT_TRUE(Wait_Until([&] { return w.Window.Error_Line() == 2; }));
  ASSERT_TRUE(Wait_Until([&] { return !w.Window.Runner()->Running(); }));
  w.Window.Text()->setText(QStringLiteral("PRINT \"fine\"\nMESSAGE \"done\"\n"));
  // Starts the debugged run through the debugger's "debug" action, not F9.
  w.Window.Debugger()->Action(QStringLiteral("debug"))->trigger();
  ASSERT_TRUE(Wait_Until([&] {
    return Output_Of(w.Window).contains(QLatin1String("[dialog] done"));
  })) << Output_Of(w.Window).toStdString();
  // "(32)" comes from the error of the run before. It must not reach the new run's output.
  EXPECT_FALSE(Output_Of(w.Window).contains(QLatin1String("(32)")))
      << Output_Of(w.Window).toStdString();
  EXPECT_EQ(w.Window.Run_State()->text(), QStringLiteral("Running"));
  // The debugged run takes the text as it stands now, not the text of the failed run.
  EXPECT_EQ(w.Window.Program_Run(), w.Window.Text()->text());
  w.Window.Stop();
  EXPECT_EQ(w.Window.Run_State()->text(), QStringLiteral("Stopped"));
}

TEST(EditorRun, AClickOnAnErrorInTheOutputMovesTheCursor) {
  Run_Window w;
  ASSERT_TRUE(w.Run("PRINT \"one\"\nPRINT \"two\"\nPRINT 3\nPRNT 4\n"));
  ASSERT_TRUE(Wait_Until([&] { return w.Window.Error_Line() == 4; }));
  w.Window.Text()->setCursorPosition(0, 0);
  Output_Pane* pane = w.Window.Output();
  QTextBlock error = pane->document()->firstBlock();
  while (error.isValid() && !error.text().contains(QLatin1String("(32)"))) error = error.next();
  ASSERT_TRUE(error.isValid()) << pane->toPlainText().toStdString();
  EXPECT_EQ(pane->Program_Line_Of(error.blockNumber()), 4);
  // A printed line names no program line: a click there moves nothing.
  EXPECT_EQ(pane->Program_Line_Of(0), 0);
  QTextCursor at(error);
  // The click point is the centre of the cursor's rectangle at the start of the error block, in
  // viewport coordinates.
  const QPoint point = pane->cursorRect(at).center();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // A press with the left button held, then a release with no buttons held, sent straight to the
    // viewport.
    QMouseEvent click(type, point, pane->viewport()->mapToGlobal(point), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(pane->viewport(), &click);
  }
  int line = 0, index = 0;
  w.Window.Text()->getCursorPosition(&line, &index);
  EXPECT_EQ(line, 3);
}

}  // namespace
}  // namespace mvx

namespace mvx {
namespace {

// The pictures of the README, taken when MORVANTEX_SCREENSHOTS names a folder:
// MORVANTEX_SCREENSHOTS=docs ctest -R EditorScreenshots
TEST(EditorScreenshots, RunningAndAnErrorMarked) {
  // With the variable unset or empty, the test is skipped and no picture is written.
  const QString folder = qEnvironmentVariable("MORVANTEX_SCREENSHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "MORVANTEX_SCREENSHOTS names no folder";
  Run_Window w;
  // A fixed size, so both pictures have the same dimensions.
  w.Window.resize(760, 560);
  ASSERT_TRUE(
      w.Run("' Squares, then a wait for the window's events.\nDIM K%\n"
            "FOR K% = 1 TO 5\n  PRINT K%; \" squared is \"; K% * K%\nNEXT K%\n"
            "MESSAGE \"Done: \" + STR$(K% - 1) + \" lines\"\nEND\n"));
  // The MESSAGE dialog's text in the pane shows that the loop has finished and the program is
  // waiting.
  ASSERT_TRUE(Wait_Until([&] { return Output_Of(w.Window).contains(QLatin1String("[dialog]")); }));
  w.Window.Text()->setCursorPosition(3, 0);
  EXPECT_TRUE(w.Window.grab().save(folder + QStringLiteral("/editor-running.png")));
  // Stops the first run before the second starts in the same window.
  w.Window.Stop();
  // The IF has no END_IF, so the run ends on a structure error and marks a line.
  ASSERT_TRUE(
      w.Run("' Prices with their tax.\nDIM K%, PRICE\nFOR K% = 1 TO 3\n"
            "  PRICE = K% * 10\n  IF PRICE > 15\n    PRINT \"dear: \"; PRICE\n"
            "  PRINT \"with tax: \"; PRICE * 1.2\nNEXT K%\n"));
  ASSERT_TRUE(Wait_Until([&] { return w.Window.Error_Line() != 0; }));
  // Waits for the run to end, so the picture shows the finished state.
  ASSERT_TRUE(Wait_Until([&] { return !w.Window.Runner()->Running(); }));
  EXPECT_TRUE(w.Window.grab().save(folder + QStringLiteral("/editor-error.png")));
}

}  // namespace
}  // namespace mvx
