// A window's size as the language gives it: that of its outer frame.
#pragma once

class QWidget;

namespace mvx {

// Sizes the window so that its frame, border and caption included, is
// width x height (its inner area is what the frame leaves).
void Resize_Frame(QWidget* window, int width, int height);

}  // namespace mvx
