// 2D drawing on the 2D target (the main window, a FORM or a PICTURE) with its
// own pen and brush; picture colours; DISPLAY.
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

#include "components/DrawingSurface.h"
#include "components/PictureWidget.h"
#include "drawing/ColourAdjust.h"
#include "drawing/TextTargets.h"
#include "host/Runtime.h"
#include "objects/ObjectRegistry.h"
#include "objects/ObjectStatements.h"
#include "objects/StatementFrame.h"
#include "values/NumberText.h"

namespace mvx {

// The surface of the 2D target, null after error 50 or 51.
Drawing_Surface* Surface_Of_Target(Runtime& rt, int target) {
  // Target 0 is the main window and is never looked up; any other number must name an existing
  // object before its kind is checked.
  Object_Registry& objects = Objects();
  if (target != 0 && !objects.Exists(target))
    return Report_Runtime_Error(rt, Error::Object_Not_Created), nullptr;
  const int kind = target == 0 ? kForm0 : objects.Kind_Of(target);
  if (kind != kForm0 && kind != kForm && kind != kPicture)
    return Report_Runtime_Error(rt, Error::Not_For_This_Object), nullptr;
  // A PICTURE draws on its own widget and a form on its client area. The cast below yields null,
  // with no error reported, when that widget is not a drawing surface.
  QWidget* widget = kind == kPicture ? objects.Widget_Of(target) : objects.Client_Of(target);
  return dynamic_cast<Drawing_Surface*>(widget);
}

namespace {

// The 2D target is read again on each call, so 2D_TARGET_IS affects every later statement.
Drawing_Surface* Surface(Runtime& rt) {
  return Surface_Of_Target(rt, rt.Select.Target_2D);
}

// Coordinates far outside any surface are clipped to this, so that sums of
// coordinates stay in range.
constexpr int kCoordinateLimit = 10'000'000;

// Numbers of a drawing statement, rounded; false after error 29.
bool Coordinates(Runtime& rt, std::initializer_list<int> parameters, int* values) {
  // Parameters are read in the order given into consecutive slots of values. A failing parameter
  // stops the reading and leaves later slots unset. A coordinate of 20,000,000 is stored as
  // 10,000,000, so Circle's x + r stays in range.
  for (int p : parameters) {
    double value = 0;
    if (!Number_Parameter(rt, rt.Host.Parameter[static_cast<std::size_t>(p)], value)) return false;
    *values++ = std::clamp(Integer_From_Real(value), -kCoordinateLimit, kCoordinateLimit);
  }
  return true;
}

// Three colour parts from parameter first on, each tested at once (75).
bool Colour_Parts(Runtime& rt, int first, QColor& colour) {
  int parts[3];
  for (int k = 0; k < 3; ++k) {
    double value = 0;
    if (!Number_Parameter(rt, rt.Host.Parameter[static_cast<std::size_t>(first + k)], value))
      return false;
    // The negated test also rejects NaN. A part of 256 fails here before the remaining parts are
    // read.
    if (!(value >= 0 && value <= 255))
      return Report_Runtime_Error(rt, Error::Value_Not_0_To_255), false;
    parts[k] = Integer_From_Real(value);
  }
  // colour is set only once all three parts pass, so the caller's colour is untouched on error.
  colour = QColor(parts[0], parts[1], parts[2]);
  return true;
}

// A painter over the surface's image that starts with the canvas pen and brush. Its destructor
// ends painting before asking the control to repaint, so the widget shows the finished strokes.
// Used as a temporary, it repaints at the end of the full expression.
class Canvas_Painter : public QPainter {
 public:
  explicit Canvas_Painter(Drawing_Surface& surface)
      : QPainter(&surface.Image()), surface_(surface) {
    setPen(surface.Canvas().Pen);
    setBrush(surface.Canvas().Brush);
  }
  ~Canvas_Painter() {
    end();
    surface_.Control()->update();
  }

 private:
  Drawing_Surface& surface_;
};

void Target_Is(Runtime& rt) {
  int n = 0;
  // The kind is checked and the target stored here; each drawing statement resolves its surface
  // again later.
  if (!Check_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  const int kind = n == 0 ? kForm0 : Objects().Kind_Of(n);
  if (kind != kForm0 && kind != kForm && kind != kPicture)
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  rt.Select.Target_2D = n;
}

void Point(Runtime& rt) {
  int v[2];
  if (!Coordinates(rt, {1, 2}, v)) return;
  Drawing_Surface* s = Surface(rt);
  if (s == nullptr) return;
  QImage& image = s->Image();
  // Only the pen colour is used, not its width. A point off the image is dropped, but a repaint is
  // still requested.
  if (image.rect().contains(v[0], v[1])) image.setPixelColor(v[0], v[1], s->Canvas().Pen.color());
  s->Control()->update();
}

void Line(Runtime& rt) {
  int v[4];
  if (!Coordinates(rt, {1, 2, 3, 4}, v)) return;
  Drawing_Surface* s = Surface(rt);
  if (s == nullptr) return;
  Canvas_Painter(*s).drawLine(v[0], v[1], v[2], v[3]);
  // The line's end becomes the pen position, so 2D_POLY_TO continues from it.
  s->Canvas().Pen_Position = QPoint(v[2], v[3]);
}

void Poly_From(Runtime& rt) {
  int v[2];
  if (!Coordinates(rt, {1, 2}, v)) return;
  // Moves the pen position without drawing; with no surface, nothing changes.
  if (Drawing_Surface* s = Surface(rt)) s->Canvas().Pen_Position = QPoint(v[0], v[1]);
}

void Poly_To(Runtime& rt) {
  int v[2];
  if (!Coordinates(rt, {1, 2}, v)) return;
  Drawing_Surface* s = Surface(rt);
  if (s == nullptr) return;
  // Draws from the stored pen position, where the last LINE, POLY_FROM or POLY_TO left it.
  Canvas_Painter(*s).drawLine(s->Canvas().Pen_Position, QPoint(v[0], v[1]));
  s->Canvas().Pen_Position = QPoint(v[0], v[1]);
}

// The box from (x1, y1) to (x2, y2), the far corner excluded.
QRect Box(int x1, int y1, int x2, int y2) {
  // Corners in any order are sorted with min and max. For example, Box(20, 15, 10, 10) gives the
  // 10 by 5 pixels from (10, 10) to (19, 14).
  return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
               QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

void Rectangle(Runtime& rt) {
  int v[4];
  if (!Coordinates(rt, {1, 2, 3, 4}, v)) return;
  Drawing_Surface* s = Surface(rt);
  if (s == nullptr) return;
  const QRect box = Box(v[0], v[1], v[2], v[3]);
  Canvas_Painter painter(*s);
  // The box is first filled with the brush. The outline is then drawn with no brush and one pixel
  // smaller, because QPainter strokes a QRect one pixel past its right and bottom edges.
  painter.fillRect(box, s->Canvas().Brush);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(box.adjusted(0, 0, -1, -1));
}

void Circle(Runtime& rt) {
  int v[3];
  if (!Coordinates(rt, {1, 2, 3}, v)) return;
  Drawing_Surface* s = Surface(rt);
  if (s == nullptr) return;
  // The parameters are centre (x, y) and radius r. For example, (50, 50, 10) gives Box (40, 40) to
  // (59, 59), which is shrunk to (58, 58) for the same stroking reason as in Rectangle.
  Canvas_Painter(*s).drawEllipse(
      Box(v[0] - v[2], v[1] - v[2], v[0] + v[2], v[1] + v[2]).adjusted(0, 0, -1, -1));
}

// Fills the connected area (4-connected) of pixels of exactly the colour at (x, y).
void Flood_Fill(QImage& image, int x, int y, const QColor& colour) {
  if (!image.rect().contains(x, y)) return;
  const QRgb target = image.pixel(x, y);
  const QRgb fill = colour.rgb();
  // Filling with the colour already there would leave every pixel matching target, and the loop
  // would never end.
  if (target == fill) return;
  const int width = image.width();
  const int height = image.height();
  std::vector<QPoint> stack{QPoint(x, y)};
  while (!stack.empty()) {
    const QPoint p = stack.back();
    stack.pop_back();
    // A seed may have been filled by another run since it was pushed.
    if (image.pixel(p) != target) continue;
    // The run is widened left and right along the row while pixels match, then filled in one pass.
    int left = p.x();
    while (left > 0 && image.pixel(left - 1, p.y()) == target) --left;
    int right = p.x();
    while (right + 1 < width && image.pixel(right + 1, p.y()) == target) ++right;
    for (int i = left; i <= right; ++i) image.setPixel(i, p.y(), fill);
    for (int dy : {-1, 1}) {
      const int ny = p.y() + dy;
      if (ny < 0 || ny >= height) continue;
      // One seed for each run of target pixels next to the filled run.
      bool in_run = false;
      for (int i = left; i <= right; ++i) {
        const bool matches = image.pixel(i, ny) == target;
        // For example, if the row below holds target, target, other, target under the run, seeds
        // go at the first and fourth pixel. Pixels beyond left..right on that row are reached from
        // later runs.
        if (matches && !in_run) stack.emplace_back(i, ny);
        in_run = matches;
      }
    }
  }
}

void Flood(Runtime& rt) {
  int v[2];
  QColor colour;
  if (!Coordinates(rt, {1, 2}, v) || !Colour_Parts(rt, 3, colour)) return;
  Drawing_Surface* s = Surface(rt);
  if (s == nullptr) return;
  // The brush takes the flood colour too, so later filled shapes use it.
  s->Canvas().Brush.setColor(colour);
  Flood_Fill(s->Image(), v[0], v[1], colour);
  s->Control()->update();
  // Pending messages are processed before the statement returns, as in DISPLAY.
  rt.Platform.Process_Pending_Messages();
}

void Pen_Colour(Runtime& rt) {
  QColor colour;
  if (!Colour_Parts(rt, 1, colour)) return;
  if (Drawing_Surface* s = Surface(rt)) s->Canvas().Pen.setColor(colour);
}

void Fill_Colour(Runtime& rt) {
  QColor colour;
  if (!Colour_Parts(rt, 1, colour)) return;
  if (Drawing_Surface* s = Surface(rt)) s->Canvas().Brush.setColor(colour);
}

void Pen_Width(Runtime& rt) {
  double value = 0;
  if (!Number_Parameter(rt, rt.Host.Parameter[1], value)) return;
  // The negated test also rejects NaN. The width is rounded only after the range check, and before
  // the target is resolved.
  if (!(value >= 1 && value <= 20)) return void(Report_Runtime_Error(rt, Error::Value_Not_1_To_20));
  if (Drawing_Surface* s = Surface(rt)) s->Canvas().Pen.setWidth(Integer_From_Real(value));
}

// There is one instance per style, each bound separately in kBindings.
template <Qt::PenStyle Style>
void Pen_Style(Runtime& rt) {
  if (Drawing_Surface* s = Surface(rt)) s->Canvas().Pen.setStyle(Style);
}

template <Qt::BrushStyle Style>
void Brush_Style(Runtime& rt) {
  if (Drawing_Surface* s = Surface(rt)) s->Canvas().Brush.setStyle(Style);
}

void Clear(Runtime& rt) {
  Drawing_Surface* s = Surface(rt);
  if (s == nullptr) return;
  // Clearing also puts the print position back at the top-left.
  rt.Print.X = 0;
  rt.Print.Y = 0;
  const bool picture = dynamic_cast<Picture_Widget*>(s) != nullptr;
  // Pictures clear to white, and forms clear to their window background colour.
  s->Image().fill(picture ? QColor(Qt::white) : s->Control()->palette().color(QPalette::Window));
  s->Control()->update();
}

QImage* Image_Object(Runtime& rt, int n) {
  // Object 0, the main window, is never an image. The bitmap returned stays owned by the object's
  // record.
  if (!Objects().Exists(n)) return Report_Runtime_Error(rt, Error::Object_Not_Created), nullptr;
  if (n == 0 || Objects().Kind_Of(n) != kImage)
    return Report_Runtime_Error(rt, Error::Not_For_This_Object), nullptr;
  return Objects().Record(n).Bitmap.get();
}

// The object number of the image statements: error 29, then the range (47).
bool Image_Number(Runtime& rt, int& n) {
  double value = 0;
  if (!Number_Parameter(rt, rt.Host.Parameter[1], value)) return false;
  // The negated test rejects NaN; Capacity itself is accepted.
  if (!(value >= 0 && value <= Objects().Capacity()))
    return Report_Runtime_Error(rt, Error::Object_Out_Of_Range), false;
  n = Integer_From_Real(value);
  return true;
}

void Image_Copy(Runtime& rt) {
  int n = 0;
  int v[4];
  if (!Image_Number(rt, n)) return;
  // Existence is reported before coordinates are read, so a missing image is reported even when
  // the coordinates are also bad.
  if (!Objects().Exists(n)) return void(Report_Runtime_Error(rt, Error::Object_Not_Created));
  if (!Coordinates(rt, {2, 3, 4, 5}, v)) return;
  Drawing_Surface* s = Surface(rt);
  // The image object is looked up only once a surface is found, so at most one error is reported.
  QImage* image = s != nullptr ? Image_Object(rt, n) : nullptr;
  if (image == nullptr) return;
  // The far corner is excluded, as in Box. For example, (10, 10, 30, 20) copies 20 by 10 pixels
  // starting at (10, 10).
  const QRect source = QRect(QPoint(v[0], v[1]), QPoint(v[2] - 1, v[3] - 1)).normalized();
  // A copy larger than any screen is refused rather than allocated.
  if (source.width() > 16384 || source.height() > 16384)
    return void(Report_Runtime_Error(rt, Error::Object_Size_Overflow));
  *image = s->Image().copy(source).convertToFormat(QImage::Format_RGB888);
  rt.Platform.Process_Pending_Messages();
}

void Image_Paste(Runtime& rt) {
  int n = 0;
  int v[2];
  if (!Image_Number(rt, n) || !Coordinates(rt, {2, 3}, v)) return;
  QImage* image = Image_Object(rt, n);
  if (image == nullptr) return;
  Drawing_Surface* s = Surface(rt);
  if (s == nullptr) return;
  // The temporary painter repaints the surface when it is destroyed at the end of this statement.
  Canvas_Painter(*s).drawImage(v[0], v[1], *image);
  rt.Platform.Process_Pending_Messages();
}

template <Adjustment A>
void Adjust_Picture(Runtime& rt) {
  int n = 0;
  double value = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) ||
      !Number_Parameter(rt, rt.Host.Parameter[2], value)) {
    return;
  }
  // The negated test rejects NaN. Existence and kind are checked only after the range.
  if (!(value >= -128 && value <= 127))
    return void(Report_Runtime_Error(rt, Error::Value_Not_Minus_128_To_127));
  if (!Objects().Exists(n)) return void(Report_Runtime_Error(rt, Error::Object_Not_Created));
  if (n == 0 || Objects().Kind_Of(n) != kPicture)
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  // The kind checked above matches this cast to the widget.
  auto* picture = static_cast<Picture_Widget*>(Objects().Widget_Of(n));
  // The widget's size is the work area, so only the part of the bitmap the widget covers is
  // adjusted.
  Adjust_Colours(picture->Bitmap(), picture->size(), A, Integer_From_Real(value));
  picture->update();
}

// DISPLAY only processes pending messages.
void Display(Runtime& rt) {
  rt.Platform.Process_Pending_Messages();
}

// Maps statement names to their handlers. 2D_CLEAR and CLS share Clear, and each style template
// instance is a separate handler.
constexpr Statement_Binding kBindings[] = {
    {"2D_TARGET_IS", Target_Is},
    {"2D_POINT", Point},
    {"2D_LINE", Line},
    {"2D_POLY_FROM", Poly_From},
    {"2D_POLY_TO", Poly_To},
    {"2D_RECTANGLE", Rectangle},
    {"2D_CIRCLE", Circle},
    {"2D_FLOOD", Flood},
    {"2D_PEN_COLOR", Pen_Colour},
    {"2D_FILL_COLOR", Fill_Colour},
    {"2D_PEN_WIDTH", Pen_Width},
    {"2D_PEN_SOLID", Pen_Style<Qt::SolidLine>},
    {"2D_PEN_DASH", Pen_Style<Qt::DashLine>},
    {"2D_PEN_DOT", Pen_Style<Qt::DotLine>},
    {"2D_PEN_DASH_DOT", Pen_Style<Qt::DashDotLine>},
    {"2D_PEN_DASH_DOT_DOT", Pen_Style<Qt::DashDotDotLine>},
    {"2D_FILL_ON", Brush_Style<Qt::SolidPattern>},
    {"2D_FILL_OFF", Brush_Style<Qt::NoBrush>},
    {"2D_FILL_HORIZONTAL", Brush_Style<Qt::HorPattern>},
    {"2D_FILL_VERTICAL", Brush_Style<Qt::VerPattern>},
    {"2D_FILL_DIAGONAL_UP", Brush_Style<Qt::BDiagPattern>},
    {"2D_FILL_DIAGONAL_DOWN", Brush_Style<Qt::FDiagPattern>},
    {"2D_FILL_CROSS", Brush_Style<Qt::CrossPattern>},
    {"2D_FILL_DIAGONAL_CROSS", Brush_Style<Qt::DiagCrossPattern>},
    {"2D_CLEAR", Clear},
    {"CLS", Clear},
    {"2D_IMAGE_COPY", Image_Copy},
    {"2D_IMAGE_PASTE", Image_Paste},
    {"GAMMA", Adjust_Picture<Adjustment::Gamma>},
    {"CONTRAST", Adjust_Picture<Adjustment::Contrast>},
    {"BRIGHTNESS", Adjust_Picture<Adjustment::Brightness>},
    {"DISPLAY", Display},
};

}  // namespace

// The table is returned as one named family for registration.
Statement_Family Drawing_Statements() {
  return {"2D drawing", kBindings};
}

}  // namespace mvx
