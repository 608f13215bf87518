// The playfield: a background (colour and image) with masked sprites composed
// over it off-screen, then shown in one copy.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <vector>

namespace mvx {

// A sprite's picture and its mask; the playfield draws it when enabled.
struct Sprite {
  QImage Picture;  // black pixels are transparent
  QImage Mask;     // white where transparent, black elsewhere
  int Left = 0, Top = 0;
  bool Enabled = true;
  // Black is the transparent colour: the mask keeps the background there.
  void Build_Mask();
};

class Sprite_Box : public QWidget {
  Q_OBJECT

 public:
  explicit Sprite_Box(QWidget* parent);

  const QImage& Image() const { return image_; }
  void Set_Image(const QImage& image);
  QColor Colour() const { return colour_; }
  void Set_Colour(const QColor& colour);
  void Set_Stretch(bool on);
  void Set_Centre(bool on);

  // Sprites are drawn in the order they first got a picture; later ones on top.
  void Attach(Sprite* sprite);
  void Detach(Sprite* sprite);
  // Marks the frame out of date; it is composed once before it is shown.
  void Changed();
  // The background with every enabled sprite, as it is shown.
  const QImage& Frame();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Update_Background();

  QImage image_;
  QImage background_;
  QImage frame_;
  QColor colour_ = Qt::black;
  bool centre_ = true;
  bool stretch_ = false;
  bool frame_stale_ = true;
  std::vector<Sprite*> sprites_;
};

}  // namespace mvx
