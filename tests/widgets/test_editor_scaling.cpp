// The editor on a small or scaled screen: the window, its least size and
// the line numbers' margin fit. Run also at 150% and 200% on a 1280x800
// screen (tests/CMakeLists.txt).
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QFontMetrics>
#include <QScreen>

#include "editor/DebugPanel.h"
#include "editor/EditorWindow.h"

namespace mvx {
namespace {

TEST(EditorScaling, TheWindowFitsItsScreen) {
  Editor_Window window(QCoreApplication::applicationDirPath());
  window.show();
  QCoreApplication::processEvents();
  const QRect free = window.screen()->availableGeometry();
  const QString where = QStringLiteral("%1x%2 at %3")
                            .arg(free.width())
                            .arg(free.height())
                            .arg(window.devicePixelRatioF());
  EXPECT_LE(window.width(), free.width()) << where.toStdString();
  EXPECT_LE(window.height(), free.height()) << where.toStdString();
  // With the debugger's pane shown as a debugged run shows it, too.
  window.Debugger()->Dock()->show();
  window.resizeDocks({window.Debugger()->Dock()}, {380}, Qt::Horizontal);
  QCoreApplication::processEvents();
  EXPECT_LE(window.minimumSizeHint().width(), free.width()) << where.toStdString();
  EXPECT_LE(window.minimumSizeHint().height(), free.height()) << where.toStdString();
  // Five digits of line numbers in the margin, in the font as drawn.
  const QFontMetrics digits(window.Text()->lexer()->font(0));
  EXPECT_GE(window.Text()->marginWidth(0), digits.horizontalAdvance(QStringLiteral("00000")))
      << where.toStdString();
}

}  // namespace
}  // namespace mvx
