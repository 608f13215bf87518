/*
 * Sets up the main window and its Timer1, and shows the window in the run's shape; each tick of
 * Timer1 starts a program once a start has been requested.
 */
#include "platform/qt/MainWindow.h"

#include <QGuiApplication>

#include "host/RunLoop.h"
#include "host/Runtime.h"

namespace mvx {

Main_Window::Main_Window(Runtime& rt) : rt_(rt) {
  setWindowTitle(QString::fromLatin1(kApplicationCaption));
  move(0, 0);
  resize(370, 90);
  timer1_.setInterval(300);
  connect(&timer1_, &QTimer::timeout, this, &Main_Window::On_Timer1);
  timer1_.start();
}

void Main_Window::Show_For_Run() {
  setWindowTitle(QString::fromLatin1(kApplicationCaption));
  move(0, 0);
  resize(600, 480);
  show();
  // Skipped on the offscreen platform.
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
}

void Main_Window::On_Timer1() {
  // The flag is cleared before the run, so a request made during the run starts a new one on a
  // later tick.
  if (!rt_.Host.Start_Request) return;
  rt_.Host.Start_Request = false;
  Run_Guarded(rt_, [this] { Run_Program(rt_); });
}

}  // namespace mvx
