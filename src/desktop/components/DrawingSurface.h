// A surface the 2D statements draw on: an image that stays, with its own pen,
// brush and pen position (the canvas of a window's client area or of a
// picture's bitmap).
#pragma once

#include <QBrush>
#include <QImage>
#include <QPen>
#include <QPoint>

class QWidget;

namespace mvx {

struct Canvas_State {
  QPen Pen{QColor(Qt::black), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin};
  QBrush Brush{QColor(Qt::white), Qt::SolidPattern};
  QPoint Pen_Position;
};

class Drawing_Surface {
 public:
  virtual ~Drawing_Surface() = default;
  virtual QImage& Image() = 0;
  virtual Canvas_State& Canvas() = 0;
  // The control that shows the surface; repainted after drawing.
  virtual QWidget* Control() = 0;
};

}  // namespace mvx
