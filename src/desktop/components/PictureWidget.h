// A control that shows a bitmap it owns: what is drawn into the bitmap stays
// there when the window repaints.
#pragma once

#include <QImage>
#include <QWidget>

#include "components/DrawingSurface.h"

namespace mvx {

class Picture_Widget : public QWidget, public Drawing_Surface {
  Q_OBJECT

 public:
  explicit Picture_Widget(QWidget* parent);
  QImage& Bitmap() { return bitmap_; }
  QImage& Image() override { return bitmap_; }
  Canvas_State& Canvas() override { return canvas_; }
  QWidget* Control() override { return this; }
  // The bitmap follows a new size of the control, keeping what it holds.
  void Resize_Bitmap(int width, int height);
  // Shows the bitmap scaled to the control rather than at its own size.
  void Set_Stretch(bool on) {
    stretch_ = on;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage bitmap_;
  Canvas_State canvas_;
  bool stretch_ = false;
};

// A shape drawn with a pen and a brush; a circle at creation.
class Shape_Widget : public QWidget {
  Q_OBJECT

 public:
  enum class Form { Rectangle, Square, Rounded_Rectangle, Rounded_Square, Ellipse, Circle };
  explicit Shape_Widget(QWidget* parent) : QWidget(parent) {}
  void Set_Form(Form form) {
    form_ = form;
    update();
  }
  void Set_Brush(const QColor& colour) {
    brush_ = colour;
    update();
  }
  void Set_Pen(const QColor& colour) {
    pen_ = colour;
    update();
  }
  void Set_Pen_Width(int width) {
    pen_width_ = width;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Form form_ = Form::Circle;
  QColor brush_ = Qt::white;
  QColor pen_ = Qt::black;
  int pen_width_ = 1;
};

}  // namespace mvx
