// The main window (object 0): it owns the run-time and Timer1, which starts a
// program whenever a start is requested (an editor program, CHAIN).
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <set>
#include <vector>

#include "components/DrawingSurface.h"

namespace mvx {

struct Runtime;

// The client area of a window: below its menu bar, where child objects sit
// and where PRINT and the drawing statements paint. What is painted stays on
// its surface image, so repaints keep it.
class Client_Area : public QWidget, public Drawing_Surface {
  Q_OBJECT

 public:
  explicit Client_Area(QWidget* window);
  QImage& Surface() {
    Draw_Pending_Texts();
    return surface_;
  }
  QImage& Image() override {
    Ensure_Surface(size());
    return surface_;
  }
  Canvas_State& Canvas() override { return canvas_; }
  QWidget* Control() override { return this; }
  // Draws text with its top left corner at (x, y); answers its width when
  // asked for it, else 0.
  int Draw_Text(const QString& text, int x, int y, bool width_wanted = true);
  void Clear_Surface();
  // The window's colour (COLOR): the background of what is drawn and printed,
  // kept to this area so that the controls on it keep their own colours.
  void Set_Background(const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Ensure_Surface(const QSize& size);  // draws the pending texts, then grows
  void Grow_Surface(const QSize& size);
  void Draw_Text_Now(const QString& text, int x, int y, const QFont& font, const QSize& size);
  void Draw_Pending_Texts();
  QImage surface_;
  QColor background_;
  Canvas_State canvas_;
  // Texts printed but not drawn yet, with the font and size of the moment:
  // drawn before anything else reads or changes the surface. Printing many
  // lines then costs one drawing, and a run that never shows the window
  // never loads a font.
  struct Pending_Text {
    QString Text;
    int X, Y;
    QFont Font;
    QSize Size;
  };
  std::vector<Pending_Text> pending_;
};

// A top-level window with a menu-bar slot and a client area (FORM0, FORM).
Client_Area* Add_Client_Area(QWidget* window);

class Main_Window : public QWidget {
  Q_OBJECT

 public:
  explicit Main_Window(Runtime& rt);
  Client_Area* Client() { return client_; }

  // Visible with the run shape: 600 by 480 at (0,0), sizeable.
  void Show_For_Run();

  int Draw_Text(const QString& text, int x, int y, bool width_wanted) {
    return client_->Draw_Text(text, x, y, width_wanted);
  }
  // The highest key code held or pressed since the last call, 0 if none.
  int Take_Scan_Code();
  // The character kept by the key-press sink, taken once; -1 if none.
  int Take_Key();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void On_Timer1();

  Runtime& rt_;
  QTimer timer1_;
  Client_Area* client_;
  std::set<int> keys_down_;
  int key_pressed_since_query_ = 0;
};

}  // namespace mvx
