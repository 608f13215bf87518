/*
 * Builds the main window and its client area and keeps the keyboard state the run-time reads.
 * Client_Area holds everything painted in an off-screen image that only grows, so a repaint copies
 * the image back, and it queues printed texts in pending_ until something reads, resizes,
 * recolours or paints the surface, at which point Draw_Pending_Texts draws them in their printing
 * order. Main_Window records key codes and the last typed character for Take_Scan_Code and
 * Take_Key, and its Timer1 polls Start_Request every 300 ms to start a program from the event
 * loop. Closing the window ends the run.
 */
#include "objects/MainWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "host/RunLoop.h"
#include "host/Runtime.h"
#include "objects/WindowFrame.h"

namespace mvx {

namespace {

const QColor kWindowColour(240, 240, 240);  // the colour of a button face

}  // namespace

// Starts as a small 370 by 90 window at the top left; Timer1 runs from construction on, so a start
// request is picked up on the next 300 ms tick.
Main_Window::Main_Window(Runtime& rt) : rt_(rt) {
  setWindowTitle(QString::fromLatin1(kApplicationCaption));
  move(0, 0);
  resize(370, 90);
  setFocusPolicy(Qt::StrongFocus);
  client_ = Add_Client_Area(this);
  timer1_.setInterval(300);
  connect(&timer1_, &QTimer::timeout, this, &Main_Window::On_Timer1);
  timer1_.start();
}

void Main_Window::Show_For_Run() {
  setWindowTitle(QString::fromLatin1(kApplicationCaption));
  move(0, 0);
  Resize_Frame(this, 600, 480);
  show();
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
}

Client_Area::Client_Area(QWidget* window) : QWidget(window), background_(kWindowColour) {
  // The first surface has the run shape, 600 by 480, filled with the background so unpainted parts
  // show the window colour.
  surface_ = QImage(QSize(600, 480), QImage::Format_RGB32);
  surface_.fill(background_);
  setMouseTracking(true);
}

// Pending texts go first, in order, so they land on the image before any drawing done through the
// returned image.
void Client_Area::Ensure_Surface(const QSize& size) {
  Draw_Pending_Texts();
  Grow_Surface(size);
}

void Client_Area::Grow_Surface(const QSize& size) {
  // Never shrinks: expandedTo keeps the larger of each side, so 600x480 and 800x300 give 800x480;
  // the new parts are filled with the current background and the old image is drawn at the top
  // left.
  const QSize wanted = surface_.size().expandedTo(size);
  if (wanted == surface_.size()) return;
  QImage grown(wanted, QImage::Format_RGB32);
  grown.fill(background_);
  QPainter painter(&grown);
  painter.drawImage(0, 0, surface_);
  painter.end();
  surface_ = std::move(grown);
}

int Client_Area::Draw_Text(const QString& text, int x, int y, bool width_wanted) {
  update();
  // A run that prints without ever showing the window keeps a bounded list.
  constexpr std::size_t kMostPending = 512;
  // A width can be measured only after drawing, so a call asking for it flushes the queue first to
  // keep the texts in printing order.
  if (!width_wanted && pending_.size() < kMostPending) {
    // The font and widget size of the moment are stored with the text, since either may change
    // before it is drawn.
    pending_.push_back({text, x, y, font(), size()});
    return 0;
  }
  Draw_Pending_Texts();
  Draw_Text_Now(text, x, y, font(), size());
  return width_wanted ? QFontMetrics(font()).horizontalAdvance(text) : 0;
}

void Client_Area::Draw_Text_Now(const QString& text, int x, int y, const QFont& font,
                                const QSize& size) {
  Grow_Surface(size);
  QPainter painter(&surface_);
  painter.setFont(font);
  painter.setPen(Qt::black);
  // y names the top of the text, so the baseline is moved down by the font's ascent.
  painter.drawText(x, y + QFontMetrics(font).ascent(), text);
}

void Client_Area::Draw_Pending_Texts() {
  if (pending_.empty()) return;
  std::vector<Pending_Text> texts;
  // The swap empties pending_ before drawing starts, so each queued text is drawn once.
  texts.swap(pending_);
  for (const Pending_Text& t : texts) Draw_Text_Now(t.Text, t.X, t.Y, t.Font, t.Size);
}

void Client_Area::Clear_Surface() {
  // Covered at once: only the growth they would have made stays.
  for (const Pending_Text& t : pending_) Grow_Surface(t.Size);
  pending_.clear();
  surface_.fill(background_);
  update();
}

void Client_Area::Set_Background(const QColor& colour) {
  Draw_Pending_Texts();
  // What was background takes the new colour; what was drawn stays.
  const QRgb before = background_.rgb() | 0xFF000000u;
  const QRgb after = colour.rgb() | 0xFF000000u;
  for (int y = 0; y < surface_.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(surface_.scanLine(y));
    for (int x = 0; x < surface_.width(); ++x) {
      // A drawn pixel that happens to equal the old background turns as well, since the image
      // keeps no record of how a pixel was painted.
      if ((line[x] | 0xFF000000u) == before) line[x] = after;
    }
  }
  background_ = colour;
  update();
}

void Client_Area::paintEvent(QPaintEvent*) {
  Draw_Pending_Texts();
  QPainter painter(this);
  // Filling the widget's rect first covers any part the surface does not reach.
  painter.fillRect(rect(), background_);
  painter.drawImage(0, 0, surface_);
}

void Client_Area::resizeEvent(QResizeEvent* event) {
  Ensure_Surface(size());
  QWidget::resizeEvent(event);
}

Client_Area* Add_Client_Area(QWidget* window) {
  // No margins or spacing, so the client area fills the window below any menu bar later set on
  // this layout.
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* client = new Client_Area(window);
  client->setObjectName(QStringLiteral("mvx_client"));
  layout->addWidget(client);
  return client;
}

// Combines the highest code pressed since the last call with every key still held, then clears
// only the pressed record: press and release 65 while holding 16, and the first call answers 65,
// the next 16 until 16 is released.
int Main_Window::Take_Scan_Code() {
  int code = key_pressed_since_query_;
  for (int key : keys_down_) code = std::max(code, key);
  key_pressed_since_query_ = 0;
  return code;
}

int Main_Window::Take_Key() {
  if (rt_.Print.Key_Buffer.empty()) return -1;
  // Only the first byte is answered, read as unsigned so characters above 127 come back as 128 to
  // 255, and the whole buffer is emptied.
  const int key = static_cast<unsigned char>(rt_.Print.Key_Buffer[0]);
  rt_.Print.Key_Buffer.clear();
  return key;
}

void Main_Window::keyPressEvent(QKeyEvent* event) {
  // Only the low byte of the native key code is kept, so codes stay within 0 to 255.
  const int code = event->nativeVirtualKey() & 0xFF;
  keys_down_.insert(code);
  key_pressed_since_query_ = std::max(key_pressed_since_query_, code);
  const QString typed = event->text();
  if (!typed.isEmpty()) {
    // Only the first typed character is kept, replacing any earlier one Take_Key has not taken
    // yet.
    const QByteArray latin = typed.left(1).toLatin1();
    rt_.Print.Key_Buffer.assign(latin.constData(), static_cast<std::size_t>(latin.size()));
  }
  QWidget::keyPressEvent(event);
}

void Main_Window::keyReleaseEvent(QKeyEvent* event) {
  keys_down_.erase(event->nativeVirtualKey() & 0xFF);
  QWidget::keyReleaseEvent(event);
}

void Main_Window::closeEvent(QCloseEvent* event) {
  // The base handler runs first, so the event's accepted state decides whether the run ends.
  QWidget::closeEvent(event);
  // A program lives in its window, whoever started it: closing it ends the
  // run in whatever state it is (a PAUSE, a tune, a loop), and the
  // application. The editor was told by the window's close event.
  if (event->isAccepted()) End_Run_For_Closed_Window(rt_);
}

void Main_Window::On_Timer1() {
  // Cleared before the run starts, so one request starts one run and a request set during the run
  // is seen on a later tick.
  if (!rt_.Host.Start_Request) return;
  rt_.Host.Start_Request = false;
  Run_Guarded(rt_, [this] { Run_Program(rt_); });
}

}  // namespace mvx
