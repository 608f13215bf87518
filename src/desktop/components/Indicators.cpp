/*
 * Draws three instrument-panel controls with QPainter and direct pixel writes. The lamp builds two
 * 22 x 22 pictures from a table of hex-digit palette indices and flood-fills the glass from its
 * centre in the lit or unlit colour; painting only stretches one of them. The digit scales seven
 * segment polygons and a point from a 50 x 80 design to its size, lighting those whose bit is in
 * the character's mask. The switch renders a fresh image on every paint: black outlines for its
 * orientation and state, regions flood-filled up to the black, then its text.
 */
#include "components/Indicators.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <vector>

namespace mvx {

namespace {

// The lamp picture, one palette index per pixel, top row first.
constexpr const char* kLampRows[22] = {
    "fffffffffffffffffffff2", "f777777700000077777772", "f7777700ffffff00777772",
    "f77700ff00000077007772", "f770ff00aaaaaa00770772", "f770f0aaaaaaaaaa070772",
    "f70f0aaaffaaaaaaa07072", "f70f0aaffaaaaaaaa07072", "f0f0aaffaaaaaaaaaa0802",
    "f0f0aafaaaaaaaaaaa0802", "f0f0aaaaaaaaaaaaaa0802", "f0f0affaaaaaaaaaaa0802",
    "f0f0affaaaaaaaaaaa0802", "f0f0aaaaaaaaaaaaaa0802", "f7070aaaaaaaaaaaa08072",
    "f7070aaaaaaaaaaaa08072", "f77070aaaaaaaaaa080772", "f7707700aaaaaa00880772",
    "f777007700000088007772", "f777770088888800777772", "f777777700000077777772",
    "2222222222222222222222",
};

constexpr QRgb kPalette16[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                 0x008080, 0xc0c0c0, 0x808080, 0xff0000, 0x00ff00, 0xffff00,
                                 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};

// Fills the 4-connected area around start whose pixels have start's colour.
void Surface_Fill(QImage& image, QPoint start, QRgb colour) {
  if (!image.rect().contains(start)) return;
  const QRgb target = image.pixel(start);
  // When the fill colour already equals the target, every filled pixel would still match and the
  // loop would never end, so it returns here.
  if (target == colour) return;
  // An explicit stack rather than recursion, so a large area cannot exhaust the call stack;
  // neighbours are pushed unchecked and tested when popped.
  std::vector<QPoint> pending{start};
  while (!pending.empty()) {
    const QPoint p = pending.back();
    pending.pop_back();
    if (!image.rect().contains(p) || image.pixel(p) != target) continue;
    image.setPixel(p, colour);
    pending.insert(pending.end(),
                   {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
  }
}

// Fills the 4-connected area around start up to pixels of the border colour.
void Border_Fill(QImage& image, QPoint start, QRgb border, QRgb colour) {
  if (!image.rect().contains(start)) return;
  // Filling stops only at border pixels, so seen marks each painted pixel; without it, pixels
  // already in the fill colour would be pushed and painted forever. One flag per pixel, row by
  // row.
  std::vector<bool> seen(static_cast<std::size_t>(image.width()) * image.height(), false);
  std::vector<QPoint> pending{start};
  while (!pending.empty()) {
    const QPoint p = pending.back();
    pending.pop_back();
    if (!image.rect().contains(p)) continue;
    const std::size_t index = static_cast<std::size_t>(p.y()) * image.width() + p.x();
    // Only the RGB bits are compared, so alpha does not matter; border pixels are never painted,
    // and a start on the border fills nothing.
    if (seen[index] || (image.pixel(p) & 0xffffff) == (border & 0xffffff)) continue;
    seen[index] = true;
    image.setPixel(p, colour);
    pending.insert(pending.end(),
                   {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
  }
}

// Rounds halves to even, as the display's geometry asks.
int Round_Even(double v) {
  // Under the default rounding mode nearbyint sends halves to the even neighbour: 2.5 gives 2 and
  // 3.5 gives 4.
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace

// ---- the lamp ----

Led_Widget::Led_Widget(QWidget* parent) : QWidget(parent) {
  Prepare_Pictures();
  resize(22, 22);
}

QImage Led_Widget::Lamp_Picture(const QColor& glass) {
  QImage picture(22, 22, QImage::Format_RGB32);
  for (int y = 0; y < 22; ++y) {
    for (int x = 0; x < 22; ++x) {
      const char digit = kLampRows[y][x];
      // Digits '0'..'9' give 0..9 and 'a'..'f' give 10..15; the 0xff000000 makes each pixel
      // opaque.
      const int index = digit <= '9' ? digit - '0' : digit - 'a' + 10;
      picture.setPixel(x, y, 0xff000000u | kPalette16[index]);
    }
  }
  // Recolours only the area connected to the centre pixel that shares its colour.
  Surface_Fill(picture, QPoint(11, 11), glass.rgb());
  return picture;
}

void Led_Widget::Prepare_Pictures() {
  lit_picture_ = Lamp_Picture(true_colour_);
  unlit_picture_ = Lamp_Picture(false_colour_);
}

void Led_Widget::Set_Lit(bool lit) {
  lit_ = lit;
  update();
}

void Led_Widget::Set_True_Colour(const QColor& colour) {
  // Comparing rgb() skips the rebuild for the same colour; a new one rebuilds both pictures and
  // leaves the lamp unlit.
  if (colour.rgb() == true_colour_.rgb()) return;
  true_colour_ = colour;
  Prepare_Pictures();
  Set_Lit(false);
}

void Led_Widget::Set_False_Colour(const QColor& colour) {
  if (colour.rgb() == false_colour_.rgb()) return;
  false_colour_ = colour;
  Prepare_Pictures();
  update();
}

void Led_Widget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(rect(), lit_ ? lit_picture_ : unlit_picture_);
}

// ---- the seven-segment digit ----

Digit_Widget::Digit_Widget(QWidget* parent) : QWidget(parent) {
  resize(50, 80);
}

int Digit_Widget::Segment_Mask(QChar c) {
  // Sums of the header's bits: '0' is 95 = 1 + 2 + 4 + 8 + 16 + 64, all but the middle; '1' is 10
  // = 2 + 8, both right verticals; '8' is 127, all seven. '-' lights the middle, '_' the bottom,
  // and any other character lights none.
  static constexpr int kDigits[10] = {95, 10, 118, 122, 43, 121, 125, 26, 127, 123};
  if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return kDigits[c.unicode() - '0'];
  if (c == QLatin1Char('-')) return 32;
  if (c == QLatin1Char('_')) return 64;
  return 0;
}

void Digit_Widget::Set_Segment(const QString& text) {
  segment_ = text;
  // An empty text shows a blank; segment_ keeps the text either way, but a repaint follows only
  // when the shown character or the point changes.
  const QChar shown = text.isEmpty() ? QLatin1Char(' ') : text.at(0);
  const bool point = text.size() == 2;
  if (shown == shown_ && point == point_) return;
  shown_ = shown;
  point_ = point;
  update();
}

void Digit_Widget::Set_Pen_On(const QColor& colour) {
  pen_on_ = colour;
  update();
}

void Digit_Widget::paintEvent(QPaintEvent*) {
  double sx = width() / 50.0, sy = height() / 80.0;
  // A zero width or height would give a scale of 0, so 1 is used instead.
  if (sx == 0) sx = 1;
  if (sy == 0) sy = 1;
  // Maps a design point: the corner's offset plus the segment's origin, moved 2 down, scaled and
  // rounded.
  const auto at = [&](QPoint corner, QPoint origin) {
    return QPoint(Round_Even(sx * (corner.x() + origin.x())),
                  Round_Even(sy * (corner.y() + origin.y() + 2)));
  };
  QPainter painter(this);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::black);
  painter.drawRoundedRect(QRect(0, 0, Round_Even(50 * sx) - 1, Round_Even(80 * sy) - 1), 4, 4);

  const int mask = Segment_Mask(shown_);
  const auto segment = [&](const QPoint(&corners)[6], QPoint origin, int bit, bool black_outline) {
    // A segment is lit when its bit is set in the mask; vertical segments get a black outline,
    // horizontal ones are outlined in their own fill colour.
    const QColor fill = (mask & bit) != 0 ? pen_on_ : pen_off_;
    painter.setBrush(fill);
    painter.setPen(black_outline ? QColor(Qt::black) : fill);
    QPolygon polygon;
    for (const QPoint& corner : corners) polygon << at(corner, origin);
    painter.drawPolygon(polygon);
  };
  static constexpr QPoint kVertical[6] = {{5, 0}, {10, 5}, {10, 25}, {5, 30}, {0, 25}, {0, 5}};
  static constexpr QPoint kHorizontal[6] = {{5, 0}, {25, 0}, {30, 5}, {25, 10}, {5, 10}, {0, 5}};
  static constexpr QPoint kVerticalOrigins[4] = {{0, 6}, {34, 6}, {0, 38}, {34, 38}};
  static constexpr QPoint kHorizontalOrigins[3] = {{7, 0}, {7, 32}, {7, 64}};
  // The vertical origins run upper left, upper right, lower left, lower right, giving bits 1, 2,
  // 4, 8; the horizontal ones at y 0, 32 and 64 give top 16, middle 32, bottom 64.
  for (int i = 0; i < 4; ++i) segment(kVertical, kVerticalOrigins[i], 1 << i, true);
  for (int i = 0; i < 3; ++i) segment(kHorizontal, kHorizontalOrigins[i], 16 << i, false);

  const QColor point = point_ ? pen_on_ : pen_off_;
  painter.setBrush(point);
  painter.setPen(point);
  painter.drawEllipse(QRect(QPoint(Round_Even(45 * sx), Round_Even(70 * sy)),
                            QPoint(Round_Even(50 * sx) - 1, Round_Even(75 * sy) - 1)));
}

// ---- the rocker switch ----

Switch_Widget::Switch_Widget(QWidget* parent) : QWidget(parent) {
  Fit_Size();
}

void Switch_Widget::Set_On(bool on) {
  if (on == on_) return;
  on_ = on;
  // A call that changes nothing returns above, so Changed fires only on a real toggle; repaint
  // draws at once, before the signal goes out.
  repaint();
  Q_EMIT Changed(on);
}

void Switch_Widget::Set_Breadth(int value) {
  breadth_ = std::clamp(value, 1, 100);
  Fit_Size();
}

void Switch_Widget::Set_Length(int value) {
  length_ = std::clamp(value, 1, 100);
  Fit_Size();
}

void Switch_Widget::Set_Horizontal(bool horizontal) {
  horizontal_ = horizontal;
  Fit_Size();
}

void Switch_Widget::Set_Text_On(const QString& text) {
  text_on_ = text;
  update();
}

void Switch_Widget::Set_Text_Off(const QString& text) {
  text_off_ = text;
  update();
}

// The drawing decides the size; it is applied here rather than while painting.
void Switch_Widget::Fit_Size() {
  // a and b turn breadth and length into pixels: the defaults 3 and 3 give a = 14 and b = 8, so a
  // vertical switch is 25 x 54 and a horizontal one 56 x 24. Render builds its image from the same
  // formulas.
  const int a = 2 * breadth_ + 8, b = 2 * length_ + 2;
  if (horizontal_) {
    resize(2 * b + 40, a + 10);
  } else {
    resize(a + 11, 2 * b + 38);
  }
  update();
}

QRect Switch_Widget::Upper_Area() const {
  const int a = 2 * breadth_ + 8, b = 2 * length_ + 2;
  // With the defaults a vertical switch's upper area runs from (4, 3) to (19, 25); in a horizontal
  // switch it is the left half.
  return horizontal_ ? QRect(QPoint(2, 3), QPoint(b + 17, a + 8))
                     : QRect(QPoint(4, 3), QPoint(a + 5, b + 17));
}

QRect Switch_Widget::Lower_Area() const {
  const int a = 2 * breadth_ + 8, b = 2 * length_ + 2;
  return horizontal_ ? QRect(QPoint(b + 18, 5), QPoint(2 * b + 35, a + 8))
                     : QRect(QPoint(0, b + 18), QPoint(a + 3, 2 * b + 34));
}

void Switch_Widget::mousePressEvent(QMouseEvent* event) {
  if (!isEnabled()) return;
  const QPoint p = event->position().toPoint();
  // A press only changes a switch that shows the other state; a press on the half that already
  // matches, or outside both areas, does nothing.
  if (Upper_Area().contains(p) && on_) {
    Set_On(false);
  } else if (Lower_Area().contains(p) && !on_) {
    Set_On(true);
  }
}

QImage Switch_Widget::Render() const {
  const int a = 2 * breadth_ + 8, b = 2 * length_ + 2;
  struct Fill {
    QColor Colour;
    QPoint At;
  };
  std::vector<std::vector<QPoint>> outlines;
  std::vector<Fill> fills;
  QRect text_box;
  QPoint centre;
  QString text;
  const QColor on = on_colour_, off = off_colour_, rim = rim_colour_;
  // Four layouts, by orientation and state. In each, the half holding the text is filled with
  // on_colour_, the other with off_colour_, and the rim seeds with rim_colour_; an off switch
  // shows text_off_, an on one text_on_.
  if (!horizontal_ && !on_) {
    outlines = {{{6, 3}, {4, 5}, {a + 4, 5}, {a + 6, 3}, {6, 3}},
                {{4, 5}, {4, b + 18}, {a + 4, b + 18}, {a + 4, 5}, {4, 5}},
                {{4, b + 18}, {0, 2 * b + 28}, {a, 2 * b + 28}, {a + 4, b + 18}},
                {{0, 2 * b + 28}, {6, 2 * b + 35}, {a + 6, 2 * b + 35}, {a, 2 * b + 28}},
                {{a + 6, 2 * b + 35}, {a + 6, 3}}};
    fills = {{on, {a / 2 + 4, (b + 13) / 2 + 5}},
             {off, {a / 2 + 4, (b + 17) / 2 + b + 18}},
             {rim, {a + 3, 2 * b + 28}},
             {rim, {a / 2 + 4, 2 * b + 31}},
             {rim, {8, 4}}};
    text_box = QRect(QPoint(5, 5), QPoint(a + 3, b + 17));
    centre = {a / 2 + 4, (b + 13) / 2 + 5};
    text = text_off_;
  } else if (!horizontal_) {
    outlines = {{{6, 3}, {0, 8}, {a, 8}, {a + 6, 3}, {6, 3}},
                {{0, 8}, {4, b + 18}, {a + 4, b + 18}, {a, 8}},
                {{4, b + 18}, {4, 2 * b + 33}, {a + 4, 2 * b + 33}, {a + 4, b + 18}},
                {{4, 2 * b + 33}, {6, 2 * b + 35}, {a + 6, 2 * b + 35}, {a + 4, 2 * b + 33}},
                {{a + 6, 3}, {a + 6, 2 * b + 35}}};
    fills = {{off, {a / 2 + 3, (b + 10) / 2 + 8}},
             {on, {a / 2 + 3, (b + 10) / 2 + b + 18}},
             {rim, {a + 3, 8}},
             {rim, {a / 2 + 4, 5}},
             {rim, {8, 2 * b + 34}}};
    text_box = QRect(QPoint(5, b + 19), QPoint(a + 3, 2 * b + 32));
    centre = {a / 2 + 4, (b + 15) / 2 + b + 19};
    text = text_on_;
  } else if (!on_) {
    const int m = (b + 16) / 2 + b + 18;
    outlines = {{{2, 3}, {4, 5}, {4, a + 5}, {2, a + 3}, {2, 3}},
                {{4, 5}, {b + 18, 5}, {b + 18, a + 5}, {4, a + 5}},
                {{b + 18, 5}, {2 * b + 29, 9}, {2 * b + 29, a + 9}, {b + 18, a + 5}},
                {{2 * b + 29, 9}, {2 * b + 36, 3}, {2 * b + 36, a + 3}, {2 * b + 29, a + 9}},
                {{2 * b + 36, 3}, {2, 3}}};
    fills = {{on, {(b + 14) / 2 + 4, a / 2 + 5}},
             {off, {(b + 11) / 2 + b + 18, a / 2 + 5}},
             {rim, {2 * b + 32, 9}},
             {rim, {m, 6}},
             {rim, {3, 7}}};
    text_box = QRect(QPoint(5, 6), QPoint(b + 17, a + 3));
    centre = {(b + 14) / 2 + 4, a / 2 + 5};
    text = text_off_;
  } else {
    const int m = (b + 16) / 2 + b + 18;
    outlines = {{{2, 3}, {8, 9}, {8, a + 9}, {2, a + 3}, {2, 3}},
                {{8, 9}, {b + 18, 5}, {b + 18, a + 5}, {8, a + 9}},
                {{b + 18, 5}, {2 * b + 34, 5}, {2 * b + 34, a + 5}, {b + 18, a + 5}},
                {{2 * b + 34, 5}, {2 * b + 36, 3}, {2 * b + 36, a + 3}, {2 * b + 34, a + 5}},
                {{2, 3}, {2 * b + 36, 3}}};
    fills = {{off, {(b + 10) / 2 + 8, a / 2 + 3}},
             {on, {m, a / 2 + 3}},
             {rim, {5, a / 2 + 3}},
             {rim, {8, 6}},
             {rim, {2 * b + 35, 9}}};
    text_box = QRect(QPoint(b + 19, 6), QPoint(2 * b + 33, a + 3));
    centre = {m, a / 2 + 5};
    text = text_on_;
  }

  const QSize size = horizontal_ ? QSize(2 * b + 40, a + 10) : QSize(a + 11, 2 * b + 38);
  QImage image(size, QImage::Format_RGB32);
  image.fill(back_);
  {
    // The scope ends this painter, so its strokes are finished in the image before Border_Fill
    // reads and writes pixels directly.
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.setBrush(back_);
    painter.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
    for (const auto& line : outlines)
      painter.drawPolyline(line.data(), static_cast<int>(line.size()));
  }
  const QRgb black = QColor(Qt::black).rgb();
  // Each seed fills outward up to the black outline pixels drawn above, so the outlines bound
  // every region.
  for (const Fill& fill : fills) Border_Fill(image, fill.At, black, fill.Colour.rgb());
  QPainter painter(&image);
  painter.setFont(font());
  const QFontMetrics metrics(font());
  // The text's box is centred on centre and sized by the font metrics; the clip keeps text wider
  // than text_box inside it.
  const QRect area(centre.x() - metrics.horizontalAdvance(text) / 2,
                   centre.y() - metrics.height() / 2, metrics.horizontalAdvance(text),
                   metrics.height());
  painter.setClipRect(text_box);
  painter.fillRect(area, on_colour_);
  painter.setPen(isEnabled() ? QColor(Qt::black) : QColor(Qt::gray));
  painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, text);
  return image;
}

void Switch_Widget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The image is rebuilt on every paint, so a setter only has to ask for one.
  painter.drawImage(0, 0, Render());
}

}  // namespace mvx
