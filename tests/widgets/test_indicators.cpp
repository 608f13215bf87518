/*
 * Tests three indicator widgets (a lamp, a seven-segment digit and a rocker switch) by grabbing
 * each widget's rendering and sampling pixels at known points. At and Expect_Segments read those
 * pixels with the alpha byte masked off, so expectations are plain RGB values. Press sends a
 * synthetic left-button press, which drives the switch's state and its Changed signal.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include "components/Indicators.h"

namespace mvx {
namespace {

// Renders the whole widget afresh on every call, so each sample reflects the state set just before
// it.
QRgb At(QWidget& widget, int x, int y) {
  return widget.grab().toImage().pixel(x, y) & 0xffffff;
}

TEST(Lamp, GlassTakesTheColourAndTheRimStays) {
  const QImage red = Led_Widget::Lamp_Picture(QColor(255, 0, 0));
  EXPECT_EQ(red.pixel(11, 11) & 0xffffff, 0xff0000u);
  EXPECT_EQ(red.pixel(6, 5) & 0xffffff, 0xff0000u);  // glass reached from the centre
  EXPECT_EQ(red.pixel(8, 6) & 0xffffff, 0xffffffu);  // highlight kept
  EXPECT_EQ(red.pixel(0, 0) & 0xffffff, 0xffffffu);
  EXPECT_EQ(red.pixel(1, 1) & 0xffffff, 0xc0c0c0u);
  EXPECT_EQ(red.pixel(21, 21) & 0xffffff, 0x008000u);
}

TEST(Lamp, UnlitSilverLitLimeNewColourShowsUnlitUntilLit) {
  Led_Widget led(nullptr);
  EXPECT_EQ(At(led, 11, 11), 0xc0c0c0u);
  led.Set_Lit(true);
  EXPECT_EQ(At(led, 11, 11), 0x00ff00u);
  led.Set_True_Colour(QColor(255, 0, 0));
  EXPECT_FALSE(led.Lit());
  led.Set_Lit(true);
  EXPECT_EQ(At(led, 11, 11), 0xff0000u);
  led.resize(44, 44);  // stretched
  EXPECT_EQ(At(led, 22, 22), 0xff0000u);
}

// The middle of each segment in design units, bits 1 to 64, and the point.
constexpr QPoint kSegmentMiddles[7] = {{5, 23}, {39, 23}, {5, 55}, {39, 55},
                                       {22, 7}, {22, 39}, {22, 71}};

// Bit n of mask selects kSegmentMiddles[n]: a lit segment must read 0x00ff00 and an unlit one
// 0x001800. Points are multiplied by scale, so at scale 2 the design point (22, 39) is sampled at
// (44, 78).
void Expect_Segments(Digit_Widget& digit, int mask, bool point, double scale) {
  const QImage image = digit.grab().toImage();
  for (int bit = 0; bit < 7; ++bit) {
    const QPoint p = kSegmentMiddles[bit] * scale;
    const QRgb expected = (mask >> bit) & 1 ? 0x00ff00u : 0x001800u;
    EXPECT_EQ(image.pixel(p) & 0xffffff, expected)
        << "segment bit " << (1 << bit) << " of " << digit.Shown().toLatin1();
  }
  // The decimal point is sampled separately at design point (47, 74).
  EXPECT_EQ(image.pixel(QPoint(47, 74) * scale) & 0xffffff, point ? 0x00ff00u : 0x001800u);
  EXPECT_EQ(image.pixel(QPoint(25, 1) * scale) & 0xffffff, 0u);  // the black face
}

TEST(Digit, EveryValueLightsItsSegments) {
  Digit_Widget digit(nullptr);
  // A freshly built digit is expected to show "0" with its point lit.
  Expect_Segments(digit, 95, true, 1);  // "0" with its point at creation
  // Masks sum the segment bits. For example, "1" is 10 = 2 + 8, which lights indices 1 and 3, the
  // right-hand segments at (39, 23) and (39, 55). "12" is expected to show only the "1" with the
  // point lit, while "123" shows the "1" with no point.
  const struct {
    const char* Text;
    int Mask;
    bool Point;
  } cases[] = {{"0", 95, false},  {"1", 10, false},  {"2", 118, false}, {"3", 122, false},
               {"4", 43, false},  {"5", 121, false}, {"6", 125, false}, {"7", 26, false},
               {"8", 127, false}, {"9", 123, false}, {"-", 32, false},  {"_", 64, false},
               {"A", 0, false},   {"7.", 26, true},  {"5,", 121, true}, {"", 0, false},
               {"12", 10, true},  {"123", 10, false}};
  for (const auto& c : cases) {
    digit.Set_Segment(QString::fromLatin1(c.Text));
    Expect_Segments(digit, c.Mask, c.Point, 1);
  }
}

TEST(Digit, DrawsToScale) {
  Digit_Widget digit(nullptr);
  digit.resize(100, 160);
  digit.Set_Segment(QStringLiteral("8."));
  Expect_Segments(digit, 127, true, 2);
  digit.Set_Segment(QStringLiteral("1"));
  Expect_Segments(digit, 10, false, 2);
}

void Press(QWidget& widget, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
}

TEST(Switch, VerticalFacesFollowTheState) {
  Switch_Widget rocker(nullptr);
  // The default switch is 25 by 54 and starts on.
  EXPECT_EQ(rocker.size(), QSize(25, 54));
  EXPECT_TRUE(rocker.On());
  EXPECT_EQ(At(rocker, 10, 17), 0x008080u);  // upper face slanted: teal
  EXPECT_EQ(At(rocker, 6, 28), 0x00ffffu);   // lower face shows the text: aqua
  EXPECT_EQ(At(rocker, 0, 0), 0u);           // outline
  EXPECT_EQ(At(rocker, 22, 1), 0x808080u);   // background

  int changes = 0;
  QObject::connect(&rocker, &Switch_Widget::Changed, [&](bool) { ++changes; });
  Press(rocker, {10, 10});
  EXPECT_FALSE(rocker.On());
  EXPECT_EQ(At(rocker, 6, 7), 0x00ffffu);    // upper face now shows the text
  EXPECT_EQ(At(rocker, 10, 38), 0x008080u);  // lower face slanted
  // Pressing the half that matches the current state emits no Changed, which is why only two
  // changes are counted.
  Press(rocker, {10, 10});                   // already off: nothing
  Press(rocker, {10, 40});
  EXPECT_TRUE(rocker.On());
  EXPECT_EQ(changes, 2);
  // While the switch is disabled, presses leave its state unchanged.
  rocker.setEnabled(false);
  Press(rocker, {10, 10});
  EXPECT_TRUE(rocker.On());
}

TEST(Switch, SettingsAreLimitedAndSizeTheControl) {
  Switch_Widget rocker(nullptr);
  rocker.Set_Breadth(20);
  // A breadth of 20 is expected to give a width of 59.
  EXPECT_EQ(rocker.width(), 59);
  rocker.Set_Breadth(140);
  // Breadth is expected to be capped at 100 and length raised to at least 1.
  EXPECT_EQ(rocker.Breadth(), 100);
  rocker.Set_Length(0);
  EXPECT_EQ(rocker.Length(), 1);
  rocker.Set_Horizontal(true);
  // In the horizontal layout, the expected size is 48 by 218.
  EXPECT_EQ(rocker.size(), QSize(2 * 4 + 40, 208 + 10));
  // Horizontal: a press in the first part turns it off, in the second on.
  Press(rocker, {5, 50});
  EXPECT_FALSE(rocker.On());
  Press(rocker, {30, 50});
  EXPECT_TRUE(rocker.On());
}

}  // namespace
}  // namespace mvx
