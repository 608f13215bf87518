/*
 * Update_Background paints the colour and image into background_ whenever those or the size
 * change, and Frame lays every attached sprite over a copy of it only when Changed has marked it
 * stale, so many changes between repaints cost one composition. Sprites are held by pointer, not
 * owned: Detach must come before one is destroyed.
 */
#include "components/SpriteBox.h"

#include <QPainter>
#include <algorithm>

namespace mvx {

void Sprite::Build_Mask() {
  Mask = Picture.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < Mask.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(Mask.scanLine(y));
    for (int x = 0; x < Mask.width(); ++x) {
      // Pure black, alpha ignored, becomes white in the mask; every other colour becomes black.
      row[x] = (row[x] & 0xffffff) == 0 ? 0xffffffffu : 0xff000000u;
    }
  }
}

Sprite_Box::Sprite_Box(QWidget* parent) : QWidget(parent) {
  // Opaque painting holds because each repaint covers the widget with a frame of its own size.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);  // it has key events of its own
  resize(200, 200);
  Update_Background();
}

void Sprite_Box::Set_Image(const QImage& image) {
  image_ = image;
  Update_Background();
}

void Sprite_Box::Set_Colour(const QColor& colour) {
  if (colour == colour_) return;
  colour_ = colour;
  Update_Background();
}

void Sprite_Box::Set_Stretch(bool on) {
  if (on == stretch_) return;
  stretch_ = on;
  Update_Background();
}

void Sprite_Box::Set_Centre(bool on) {
  if (on == centre_) return;
  centre_ = on;
  Update_Background();
}

void Sprite_Box::Update_Background() {
  background_ = QImage(std::max(width(), 0), std::max(height(), 0), QImage::Format_RGB32);
  background_.fill(colour_);
  if (image_.width() != 0 && image_.height() != 0) {
    QRect target(0, 0, image_.width(), image_.height());
    if (stretch_) {
      target = rect();
    } else if (centre_) {
      // Stretch wins over centre; a centred image larger than the control gets a negative offset,
      // e.g. 300 wide in 200 gives x = -50.
      target.moveTo((width() - image_.width()) / 2, (height() - image_.height()) / 2);
    }
    QPainter painter(&background_);
    painter.drawImage(target, image_);
  }
  Changed();
}

void Sprite_Box::Attach(Sprite* sprite) {
  // A repeated Attach leaves one entry but still marks the frame stale.
  if (std::find(sprites_.begin(), sprites_.end(), sprite) == sprites_.end())
    sprites_.push_back(sprite);
  Changed();
}

void Sprite_Box::Detach(Sprite* sprite) {
  sprites_.erase(std::remove(sprites_.begin(), sprites_.end(), sprite), sprites_.end());
  Changed();
}

void Sprite_Box::Changed() {
  frame_stale_ = true;
  update();
}

const QImage& Sprite_Box::Frame() {
  if (!frame_stale_) return frame_;
  frame_ = background_;
  frame_stale_ = false;
  if (frame_.isNull()) return frame_;  // a playfield of no size shows nothing
  QPainter painter(&frame_);
  for (const Sprite* sprite : sprites_) {
    if (!sprite->Enabled || sprite->Picture.isNull()) continue;
    // AND with the mask keeps the background under transparent pixels and
    // clears it under the others; OR then adds the picture.
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    // Mask is used as it stands, so Build_Mask must run again after Picture changes.
    painter.drawImage(sprite->Left, sprite->Top, sprite->Mask);
    painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    painter.drawImage(sprite->Left, sprite->Top, sprite->Picture);
  }
  painter.end();
  frame_stale_ = false;
  return frame_;
}

void Sprite_Box::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, Frame());
}

void Sprite_Box::resizeEvent(QResizeEvent*) {
  Update_Background();
}

}  // namespace mvx
