// The instrument-panel controls: a round lamp, a seven-segment digit and a
// rocker switch. Each paints itself; none has native parts.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

namespace mvx {

// The lamp: one of two prepared pictures, its glass recoloured in the lit or
// the unlit colour, stretched over the control.
class Led_Widget : public QWidget {
  Q_OBJECT

 public:
  explicit Led_Widget(QWidget* parent);
  bool Lit() const { return lit_; }
  void Set_Lit(bool lit);
  QColor True_Colour() const { return true_colour_; }
  // A new lit colour prepares the pictures again and shows the unlit one.
  void Set_True_Colour(const QColor& colour);
  void Set_False_Colour(const QColor& colour);
  // The lamp picture with its glass filled in the given colour, 22 x 22.
  static QImage Lamp_Picture(const QColor& glass);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Prepare_Pictures();

  QColor true_colour_{0, 255, 0};
  QColor false_colour_{192, 192, 192};
  QImage lit_picture_;
  QImage unlit_picture_;
  bool lit_ = false;
};

// The seven-segment digit with its decimal point.
class Digit_Widget : public QWidget {
  Q_OBJECT

 public:
  explicit Digit_Widget(QWidget* parent);
  // First character shown, point lit when the text has exactly two characters.
  void Set_Segment(const QString& text);
  void Set_Pen_On(const QColor& colour);
  QChar Shown() const { return shown_; }
  bool Point_Lit() const { return point_; }
  // Bits 1, 2, 4, 8: upper left, upper right, lower left, lower right;
  // 16, 32, 64: top, middle, bottom.
  static int Segment_Mask(QChar c);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor pen_on_{0, 255, 0};
  QColor pen_off_{0, 24, 0};
  QString segment_;
  QChar shown_ = QLatin1Char('0');
  bool point_ = true;
};

// The rocker switch: a press in the upper half turns it off, in the lower
// half on (left and right when horizontal).
class Switch_Widget : public QWidget {
  Q_OBJECT

 public:
  explicit Switch_Widget(QWidget* parent);
  bool On() const { return on_; }
  void Set_On(bool on);
  int Breadth() const { return breadth_; }
  int Length() const { return length_; }
  // Both are kept within 1..100; the control sizes itself from them.
  void Set_Breadth(int value);
  void Set_Length(int value);
  void Set_Horizontal(bool horizontal);
  void Set_Text_On(const QString& text);
  void Set_Text_Off(const QString& text);
  QString Text_On() const { return text_on_; }
  QString Text_Off() const { return text_off_; }

 Q_SIGNALS:
  void Changed(bool on);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Fit_Size();
  QRect Upper_Area() const;
  QRect Lower_Area() const;
  QImage Render() const;

  bool on_ = true;
  int breadth_ = 3;
  int length_ = 3;
  bool horizontal_ = false;
  QColor back_{128, 128, 128};
  QColor on_colour_{0, 255, 255};
  QColor off_colour_{0, 128, 128};
  QColor rim_colour_{192, 192, 192};
  QString text_on_ = QStringLiteral("1");
  QString text_off_ = QStringLiteral("0");
};

}  // namespace mvx
