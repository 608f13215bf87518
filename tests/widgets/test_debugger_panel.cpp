// The editor's debugger on a real window and a real run-time: a breakpoint
// set in the margin stops the program with its variables shown, steps go
// over and into a GOSUB, SUB locals and the return stack show.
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
#include <QTreeWidget>
#include <functional>

#include "EditorDriving.h"
#include "editor/DebugClient.h"
#include "editor/DebugPanel.h"
#include "editor/EditorWindow.h"
#include "host/Debugger.h"

namespace mvx {
namespace {

// The value column of the variable shown as name under scope ("Program" or
// "SUB NAME"); elements are found under their array.
QString Shown(QTreeWidget* tree, const QString& scope, const QString& name) {
  for (int k = 0; k < tree->topLevelItemCount(); ++k) {
    QTreeWidgetItem* top = tree->topLevelItem(k);
    if (top->text(0) != scope) continue;
    for (int c = 0; c < top->childCount(); ++c) {
      QTreeWidgetItem* item = top->child(c);
      if (item->text(0) == name) return item->text(1);
      for (int e = 0; e < item->childCount(); ++e) {
        if (item->child(e)->text(0) == name) return item->child(e)->text(1);
      }
    }
  }
  return QStringLiteral("(none)");
}

QStringList Stack_Rows(QTreeWidget* stack) {
  QStringList rows;
  for (int k = 0; k < stack->topLevelItemCount(); ++k) {
    QTreeWidgetItem* item = stack->topLevelItem(k);
    rows << item->text(0) + QLatin1Char(' ') + item->text(1);
  }
  return rows;
}

// Clicks the breakpoint margin beside a line (0-based), as the user does.
void Click_Margin(QsciScintilla* text, int line) {
  const int x = text->marginWidth(0) + text->marginWidth(1) / 2;
  const long position = text->positionFromLineIndex(line, 0);
  const int y =
      static_cast<int>(text->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, position)) +
      text->textHeight(line) / 2;
  const QPointF at(x, y);
  const QPointF global = text->viewport()->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(text->viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(text->viewport(), &release);
}

class Debugger_Panel : public ::testing::Test {
 protected:
  void SetUp() override {
    // A link folder of the test's own: no other editor hears its runs.
    ASSERT_TRUE(links_.isValid());
    QFile::setPermissions(links_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    saved_runtime_dir_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", links_.path().toLocal8Bit());
    window_ = std::make_unique<Editor_Window>(QStringLiteral(MORVANTEX_APP_DIR));
    window_->resize(1000, 640);
    window_->show();
    panel_ = window_->Debugger();
  }
  void TearDown() override {
    window_->Text()->setModified(false);
    window_.reset();  // its run-time ends with it
    if (saved_runtime_dir_.isNull()) {
      qunsetenv("XDG_RUNTIME_DIR");
    } else {
      qputenv("XDG_RUNTIME_DIR", saved_runtime_dir_);
    }
  }

  void Trigger(const char* action) {
    QAction* a = panel_->Action(QString::fromLatin1(action));
    ASSERT_NE(a, nullptr) << action;
    ASSERT_TRUE(a->isEnabled()) << action;
    a->trigger();
  }
  bool Paused_At(int line) {
    return Wait_Until([this, line] { return panel_->Paused_Line() == line; });
  }

  QTemporaryDir links_;
  QByteArray saved_runtime_dir_;
  std::unique_ptr<Editor_Window> window_;
  Debug_Panel* panel_ = nullptr;
};

TEST_F(Debugger_Panel, ABreakpointStopsTheRunWithAVariablesValueShown) {
  window_->Text()->setText(
      QStringLiteral("DIM TOTAL, NAME$, T%(2)\nTOTAL = 6\nNAME$ = \"Ada\"\nT%(1) = 4\n"
                     "PRINT TOTAL\nEND\n"));
  QApplication::processEvents();
  Click_Margin(window_->Text(), 4);
  ASSERT_EQ(panel_->Breakpoints(), QList<int>{5});
  Trigger("debug");
  ASSERT_TRUE(Paused_At(5)) << panel_->State()->text().toStdString();
  EXPECT_TRUE(panel_->State()->text().contains(QStringLiteral("breakpoint")));
  QTreeWidget* variables = panel_->Variables();
  EXPECT_EQ(Shown(variables, QStringLiteral("Program"), QStringLiteral("TOTAL")),
            QStringLiteral("6"));
  EXPECT_EQ(Shown(variables, QStringLiteral("Program"), QStringLiteral("NAME$")),
            QStringLiteral("\"Ada\""));
  EXPECT_EQ(Shown(variables, QStringLiteral("Program"), QStringLiteral("T%(1)")),
            QStringLiteral("4"));
  // The line is marked in the margin and the cursor is on it.
  EXPECT_NE(window_->Text()->markersAtLine(4) & (1 << 21), 0u);
  int line = 0, index = 0;
  window_->Text()->getCursorPosition(&line, &index);
  EXPECT_EQ(line, 4);
  // Continue: the program runs on and waits for events after END.
  Trigger("debug");
  ASSERT_TRUE(
      Wait_Until([this] { return !panel_->Client()->Paused() && panel_->Paused_Line() == 0; }));
  EXPECT_EQ(window_->Text()->markersAtLine(4) & (1 << 21), 0u);
  // A second click takes the breakpoint away.
  Click_Margin(window_->Text(), 4);
  EXPECT_TRUE(panel_->Breakpoints().isEmpty());
}

TEST_F(Debugger_Panel, ALongTextShowsItsFirstCharactersAndItsLength) {
  window_->Text()->setText(
      QStringLiteral("DIM LONG$\nLONG$ = STRING$(5000, \"x\")\nPRINT 1\nEND\n"));
  QApplication::processEvents();
  Click_Margin(window_->Text(), 2);
  Trigger("debug");
  ASSERT_TRUE(Paused_At(3)) << panel_->State()->text().toStdString();
  EXPECT_EQ(Shown(panel_->Variables(), QStringLiteral("Program"), QStringLiteral("LONG$")),
            QLatin1Char('"') + QString(static_cast<int>(kMostPreviewCharacters), QLatin1Char('x')) +
                QStringLiteral("\" ... (5000 characters)"));
}

TEST_F(Debugger_Panel, StepsGoOverAndIntoAGosub) {
  window_->Text()->setText(QStringLiteral(
      "LABEL ADD\nDIM N\nN = 1\nGOSUB ADD\nPRINT N\nEND\nADD:\nN = N + 10\nRETURN\n"));
  // F8 on the cursor's line sets the breakpoint.
  window_->Text()->setCursorPosition(3, 0);
  Trigger("toggleBreakpoint");
  ASSERT_EQ(panel_->Breakpoints(), QList<int>{4});

  Trigger("debug");
  ASSERT_TRUE(Paused_At(4));
  EXPECT_EQ(Shown(panel_->Variables(), QStringLiteral("Program"), QStringLiteral("N")),
            QStringLiteral("1"));
  Trigger("stepOver");
  ASSERT_TRUE(Paused_At(5)) << panel_->State()->text().toStdString();
  EXPECT_EQ(Shown(panel_->Variables(), QStringLiteral("Program"), QStringLiteral("N")),
            QStringLiteral("11"));
  EXPECT_EQ(Stack_Rows(panel_->Stack()), QStringList{QStringLiteral("5 stopped here")});

  // Again from the start, into the GOSUB this time: the return stack shows it.
  panel_->Start(false);
  ASSERT_TRUE(Paused_At(4));
  Trigger("stepInto");
  ASSERT_TRUE(Paused_At(8));
  EXPECT_EQ(Stack_Rows(panel_->Stack()),
            (QStringList{QStringLiteral("8 stopped here"), QStringLiteral("4 GOSUB ADD")}));
  Trigger("stepOut");
  ASSERT_TRUE(Paused_At(5));
}

TEST_F(Debugger_Panel, SubLocalsShowWhileTheSubRuns) {
  window_->Text()->setText(
      QStringLiteral("DIM R\nTWICE(4)\nPRINT R\nEND\nSUB TWICE(X)\n  DIM_LOCAL T\n"
                     "  T = X * 2\n  R = T\nEND_SUB\n"));
  // Stepping from the start stops before the first statement.
  Trigger("stepOver");
  ASSERT_TRUE(Paused_At(1));
  panel_->Toggle_Breakpoint(7);
  Trigger("debug");
  ASSERT_TRUE(Paused_At(8));
  EXPECT_EQ(Shown(panel_->Variables(), QStringLiteral("SUB TWICE"), QStringLiteral("T")),
            QStringLiteral("8"));
  EXPECT_EQ(Shown(panel_->Variables(), QStringLiteral("SUB TWICE"), QStringLiteral("X")),
            QStringLiteral("4"));
  EXPECT_EQ(Stack_Rows(panel_->Stack()),
            (QStringList{QStringLiteral("8 stopped here"), QStringLiteral("2 SUB TWICE")}));
}

// The picture of the documentation (docs/editor-debugger.png), taken when
// MORVANTEX_SCREENSHOTS names a folder: an example stopped inside a SUB.
TEST_F(Debugger_Panel, Screenshot) {
  const QByteArray folder = qgetenv("MORVANTEX_SCREENSHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "MORVANTEX_SCREENSHOTS is not set";
  ASSERT_TRUE(window_->Open_File(QStringLiteral(MORVANTEX_SOURCE_DIR "/examples/subs.bas")));
  panel_->Toggle_Breakpoint(19);  // RESULT = S
  Trigger("debug");
  ASSERT_TRUE(Paused_At(20));
  Wait_Until([] { return false; }, 300);  // the panes settle
  ASSERT_TRUE(window_->grab().save(QString::fromLocal8Bit(folder) +
                                   QStringLiteral("/editor-debugger.png")));
}

}  // namespace
}  // namespace mvx
