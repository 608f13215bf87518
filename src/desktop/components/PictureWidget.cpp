/*
 * Picture_Widget keeps a white RGB32 bitmap that drawing goes into and paintEvent copies to the
 * screen, at its own size or scaled; Shape_Widget paints one filled, outlined form fitted to its
 * rectangle.
 */
#include "components/PictureWidget.h"

#include <QPainter>

namespace mvx {

Picture_Widget::Picture_Widget(QWidget* parent) : QWidget(parent) {
  bitmap_ = QImage(105, 105, QImage::Format_RGB32);
  bitmap_.fill(Qt::white);
}

void Picture_Widget::Resize_Bitmap(int width, int height) {
  // Negative sizes become zero; the old picture is copied at the top-left, so growing leaves white
  // at the right and bottom, and shrinking crops.
  QImage resized(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  resized.fill(Qt::white);
  QPainter painter(&resized);
  painter.drawImage(0, 0, bitmap_);
  painter.end();
  bitmap_ = std::move(resized);
  update();
}

void Picture_Widget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (stretch_) {
    painter.drawImage(rect(), bitmap_);
  } else {
    painter.drawImage(0, 0, bitmap_);
  }
}

void Shape_Widget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(pen_width_ > 0 ? QPen(pen_, pen_width_) : QPen(Qt::NoPen));
  painter.setBrush(brush_);
  // The half-pixel inset keeps a one-pixel pen inside the control; square forms then take the
  // shorter side, centred: 100 by 60 gives a 59 by 59 square.
  QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const bool square =
      form_ == Form::Square || form_ == Form::Rounded_Square || form_ == Form::Circle;
  if (square) {
    const double side = std::min(area.width(), area.height());
    area = QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
  }
  switch (form_) {
    case Form::Rectangle:
    case Form::Square:
      painter.drawRect(area);
      break;
    case Form::Rounded_Rectangle:
    case Form::Rounded_Square:
      painter.drawRoundedRect(area, area.width() / 4, area.height() / 4);
      break;
    case Form::Ellipse:
    case Form::Circle:
      painter.drawEllipse(area);
      break;
  }
}

}  // namespace mvx
