// The main window (object 0): it owns the run-time and Timer1, which starts a
// program whenever a start is requested (an editor program, CHAIN).
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <set>

namespace mvx {

struct Runtime;

class Main_Window : public QWidget {
  Q_OBJECT

 public:
  explicit Main_Window(Runtime& rt);

  // Visible with the run shape: 600 by 480 at (0,0), sizeable.
  void Show_For_Run();

  // Draws text on the window's surface with its top left corner at (x, y);
  // answers the text's width with the window's font.
  int Draw_Text(const QString& text, int x, int y);
  // Clears the surface to the window colour.
  void Clear_Surface();
  // The highest key code held or pressed since the last call, 0 if none.
  int Take_Scan_Code();
  const QImage& Surface() const { return surface_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void On_Timer1();
  void Ensure_Surface(const QSize& size);

  Runtime& rt_;
  QTimer timer1_;
  // What the program drew stays on this surface, so that repaints keep it.
  QImage surface_;
  std::set<int> keys_down_;
  int key_pressed_since_query_ = 0;
};

}  // namespace mvx
