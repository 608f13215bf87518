/*
 * Applies one of three per-pixel colour rules to a picture. It draws the picture onto a white
 * 24-bit work image of the given area, changes each pixel that is not pure black, and draws the
 * result back at the origin, so only the covered part changes.
 */
#include "drawing/ColourAdjust.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace mvx {

void Adjust_Colours(QImage& picture, QSize area, Adjustment kind, int strength) {
  // Strength becomes a factor in 256ths. For example, 50 gives k = 128, so Brightness on grey
  // (100, 100, 100) adds 100 * 128 / 256 = 50 to each channel. Only strength 0 gives k = 0.
  const int k = strength * 256 / 100;
  if (k == 0) return;
  int table[256];
  for (int i = 0; i < 256; ++i)
    table[i] = static_cast<int>(std::nearbyint(255.0 * std::pow(i / 255.0, 0.5)));
  // A 24-bit work copy, drawn back at (0, 0).
  QImage work(area, QImage::Format_RGB888);
  work.fill(Qt::white);
  {
    QPainter painter(&work);
    painter.drawImage(0, 0, picture);
  }
  for (int y = 0; y < work.height(); ++y) {
    uchar* row = work.scanLine(y);
    for (int x = 0; x < work.width(); ++x) {
      uchar* p = row + 3 * x;
      const int r = p[0], g = p[1], b = p[2];
      if (r == 0 && g == 0 && b == 0) continue;
      for (int c = 0; c < 3; ++c) {
        int add = 0;
        if (kind == Adjustment::Brightness) add = (r + g + b + 2) / 3 * k / 256;
        if (kind == Adjustment::Gamma) add = table[(r + g + b) / 3] * k / 256;
        if (kind == Adjustment::Contrast) add = (p[c] - 127) * k / 256;
        p[c] = static_cast<uchar>(std::clamp(p[c] + add, 0, 255));
      }
    }
  }
  QPainter painter(&picture);
  painter.drawImage(0, 0, work);
}

}  // namespace mvx
