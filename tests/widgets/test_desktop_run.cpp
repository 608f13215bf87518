// The windowed run-time's end: a closed main window ends the run whoever
// started it, and the exit code says whether the run failed, after an
// external error as after a numbered one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <ostream>

#include "host/RunLoop.h"
#include "host/Runtime.h"
#include "objects/MainWindow.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/QtUi.h"

namespace mvx {
namespace {

TEST(DesktopRun, ClosingTheWindowEndsTheRunWhoeverStartedIt) {
  // A program waiting in a loop of WAITs; the window is closed at its first look at events.
  for (const bool stand_alone : {false, true}) {
    Qt_Ui ui;
    Runtime rt(ui);
    Main_Window window(rt);
    ui.Set_Main_Window(&window);
    Install_Desktop(rt, window);
    rt.Host.Stand_Alone_Mode = stand_alone;
    rt.Host.Source_Lines = {"DIM K, DONE", "FOR K = 1 TO 40", "WAIT 50", "NEXT K", "DONE = 1"};
    window.Show_For_Run();
    QTimer::singleShot(0, &window, &QWidget::close);
    Run_Guarded(rt, [&rt] { Run_Program(rt); });
    EXPECT_TRUE(rt.Host.Stopped_Flag) << "stand alone: " << stand_alone;
    EXPECT_TRUE(ui.Terminate_Requested()) << "stand alone: " << stand_alone;
  }
}

struct Exit_Case {
  const char* Name;
  const char* Program;
  bool Box;  // a message box comes before the window can be closed
  int Code;
};

// Named in the tests' list by its name alone.
void PrintTo(const Exit_Case& c, std::ostream* out) {
  *out << c.Name;
}

class DesktopExit : public ::testing::TestWithParam<Exit_Case> {};

// The boxes are answered, then the main window is closed, as a user would.
TEST_P(DesktopExit, CodeSaysWhetherTheRunFailed) {
  const Exit_Case& c = GetParam();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("program.bas"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(c.Program);
  file.close();
  bool box_closed = false;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      box->close();
      box_closed = true;
      return;
    }
    if (c.Box && !box_closed) return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible()) window->close();
    }
  });
  closer.start(50);
  const int code = Run_Desktop(MORVANTEX_APP_DIR "/morvantex", {path.toStdString()});
  EXPECT_EQ(code, c.Code) << c.Program;
  EXPECT_EQ(box_closed, c.Box) << c.Program;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DesktopExit,
    ::testing::Values(Exit_Case{"ExternalError",
                                "PRINT 1\nTRACE_ON \"/no/such/folder/trace.txt\"\n", true, 1},
                      Exit_Case{"NumberedError", "PRINT 1\nPRNT 2\n", true, 1},
                      Exit_Case{"WindowClosed", "PRINT 1\n", false, 0},
                      Exit_Case{"Terminated", "PRINT 1\nTERMINATE\n", false, 0}),
    [](const ::testing::TestParamInfo<Exit_Case>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace mvx
