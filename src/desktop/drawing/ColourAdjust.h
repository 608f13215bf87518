// GAMMA, CONTRAST and BRIGHTNESS of pictures and sprites: one per-pixel rule.
#pragma once

#include <QImage>

namespace mvx {

enum class Adjustment { Gamma, Contrast, Brightness };

// Applies the adjustment of strength -128..127 to the part of picture that a
// work area of the given size covers; pure black pixels are left alone, so
// what is transparent stays so.
void Adjust_Colours(QImage& picture, QSize area, Adjustment kind, int strength);

}  // namespace mvx
