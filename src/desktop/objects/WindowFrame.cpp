#include "objects/WindowFrame.h"

#include <QMargins>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace mvx {

namespace {

QMargins Frame_Margins(const QWidget* window) {
  const QWindow* handle = window->windowHandle();
  return handle != nullptr ? handle->frameMargins() : QMargins();
}

}  // namespace

void Resize_Frame(QWidget* window, int width, int height) {
  QMargins m;
  if (window->parentWidget() == nullptr) {
    // The frame's margins are the platform window's: it is made now, so
    // that they are known before the window is first shown.
    window->winId();
    m = Frame_Margins(window);
  } else {
    // A window owned by another (a FORM) is made when shown; making it
    // earlier upsets some platforms. Its frame is like its owner's.
    m = Frame_Margins(window->parentWidget()->window());
  }
  window->resize(std::max(width - m.left() - m.right(), 0),
                 std::max(height - m.top() - m.bottom(), 0));
}

}  // namespace mvx
