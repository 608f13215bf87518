// The main window (object 0): it owns the run-time and Timer1, which starts a
// program whenever a start is requested (an editor program, CHAIN).
#pragma once

#include <QTimer>
#include <QWidget>

namespace mvx {

struct Runtime;

class Main_Window : public QWidget {
  Q_OBJECT

 public:
  explicit Main_Window(Runtime& rt);

  // Visible with the run shape: 600 by 480 at (0,0), sizeable.
  void Show_For_Run();

 private:
  void On_Timer1();

  Runtime& rt_;
  QTimer timer1_;
};

}  // namespace mvx
