// TOP, LEFT, WIDTH, HEIGHT, SHOW, HIDE, ACTIVE, INACTIVE, SHOW_ALL, HIDE_ALL,
// SET_FOCUS: the common frame, then the property of the object's widget.
#include <algorithm>

#include <QAction>
#include <QTabWidget>
#include <QWidget>
#include <QWindow>

#include "components/Indicators.h"
#include "components/PictureWidget.h"
#include "host/Runtime.h"
#include "objects/ObjectRegistry.h"
#include "objects/ObjectStatements.h"
#include "objects/StatementFrame.h"
#include "objects/Synedit.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

// Selects which single property one Geometry instance changes, fixed at compile time.
enum class Edge { Top, Left, Width, Height };

// A window not yet framed by the window manager (hidden, or shown a moment
// ago) has no frame to measure: the position is given to its native window
// as the frame's, which the window manager then honours.
void Move_Frame(QWidget* window, const QPoint& to) {
  // A hidden window, or one whose frame still equals its client area, has not been decorated yet.
  const bool frame_unknown = !window->isVisible() || window->frameGeometry() == window->geometry();
  window->move(to);
  if (frame_unknown && window->windowHandle() != nullptr) {
    // Placing the native window by its frame makes the later decoration keep the given outer
    // position.
    window->windowHandle()->setFramePosition(to);
  }
}

// A window's place and size are those of its outer frame, in screen
// coordinates (WIDTH_CLIENT and HEIGHT_CLIENT give its inner area).
template <Edge E>
void Place_Window(QWidget* window, int v) {
  // Top and Left keep the frame's other coordinate. Width and Height subtract the decoration: a
  // frame 810 wide with an inner width of 800 and v = 500 gives an inner width of 490, clamped at
  // 0.
  const QRect frame = window->frameGeometry();
  const QRect inner = window->geometry();
  switch (E) {
    case Edge::Top:
      return Move_Frame(window, QPoint(frame.x(), v));
    case Edge::Left:
      return Move_Frame(window, QPoint(v, frame.y()));
    case Edge::Width:
      return window->resize(std::max(v - (frame.width() - inner.width()), 0), inner.height());
    case Edge::Height:
      return window->resize(inner.width(), std::max(v - (frame.height() - inner.height()), 0));
  }
}

template <Edge E>
void Geometry(Runtime& rt) {
  int n = 0;
  double value = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) ||
      !Number_Parameter(rt, rt.Host.Parameter[2], value)) {
    return;
  }
  // The value is rounded once, and every branch below uses this integer.
  const int v = Integer_From_Real(value);
  if (!Object_Accepts(rt, n,
                      {kMainMenu, kSubMenu, kSound, kOpenDialog, kSaveDialog, kDList, kTimer,
                       kMainMenuPop, kOpenDialogPic, kSaveDialogPic},
                      {kSerial, kImage, kTab})) {
    return;
  }
  QWidget* widget = Objects().Widget_Of(n);
  // Objects that have no widget accept the statement silently.
  if (widget == nullptr) return;
  if (auto* rocker = qobject_cast<Switch_Widget*>(widget); rocker != nullptr && E == Edge::Width) {
    // Integer division truncates: WIDTH 59 gives a breadth of (59 - 19) / 2 = 20, and HEIGHT 82
    // gives a length of (82 - 42) / 4 = 10.
    return rocker->Set_Breadth((v - 19) / 2);  // the switch sizes itself from these
  }
  if (auto* rocker = qobject_cast<Switch_Widget*>(widget); rocker != nullptr && E == Edge::Height) {
    return rocker->Set_Length((v - 42) / 4);
  }
  // Placing an object ends its FULL_SPACE.
  delete widget->findChild<QObject*>(QStringLiteral("mvx_full_space"), Qt::FindDirectChildrenOnly);
  // Windows are placed by their outer frame on screen; other widgets are placed within their
  // parent.
  if (widget->isWindow()) return Place_Window<E>(widget, v);
  // Only one edge changes: moveTop and moveLeft keep the size, and setWidth and setHeight keep the
  // position.
  QRect r = widget->geometry();
  switch (E) {
    case Edge::Top:
      r.moveTop(v);
      break;
    case Edge::Left:
      r.moveLeft(v);
      break;
    case Edge::Width:
      r.setWidth(std::max(v, 0));
      break;
    case Edge::Height:
      r.setHeight(std::max(v, 0));
      break;
  }
  widget->setGeometry(r);
  // The picture's bitmap follows the new size in the changed dimension and keeps the other.
  if (auto* picture = qobject_cast<Picture_Widget*>(widget)) {
    if (E == Edge::Width) picture->Resize_Bitmap(std::max(v, 0), picture->Bitmap().height());
    if (E == Edge::Height) picture->Resize_Bitmap(picture->Bitmap().width(), std::max(v, 0));
  }
}

// Shared by SHOW/HIDE and SHOW_ALL/HIDE_ALL, so both forms refuse the same kinds.
constexpr std::initializer_list<int> kVisibilityRefused = {
    kMainMenu, kSound,       kOpenDialog,    kSaveDialog,   kDList,
    kTimer,    kMainMenuPop, kOpenDialogPic, kSaveDialogPic};

// For SynEdit, editor_always passes Synedit_Visible a fixed target in place of
// Objects().Synedit_Target.
void Set_Visible(int n, bool visible, bool editor_always = false) {
  if (Objects().Kind_Of(n) == kSynEdit && n != 0) {
    return Synedit_Visible(n, editor_always ? 6 : Objects().Synedit_Target, visible);
  }
  // Menu items are QAction controls, so they are shown or hidden as actions before any widget
  // lookup.
  if (auto* item = qobject_cast<QAction*>(Objects().Record(n).Control.data()))
    return item->setVisible(visible);
  QWidget* widget = Objects().Widget_Of(n);
  if (widget == nullptr) return;
  widget->setVisible(visible);
  // A tab page's grandparent is its QTabWidget, so showing a tab also makes it the current page.
  if (visible && Objects().Kind_Of(n) == kTab) {
    if (auto* pages = qobject_cast<QTabWidget*>(widget->parentWidget()->parentWidget())) {
      pages->setCurrentWidget(widget);
    }
  }
}

template <bool Visible>
void Visibility(Runtime& rt) {
  int n = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n)) return;
  if (!Object_Accepts(rt, n, kVisibilityRefused, {kSerial, kImage})) return;
  Set_Visible(n, Visible);
}

template <bool Visible>
void Visibility_All(Runtime&) {
  Object_Registry& registry = Objects();
  // Form 0 and missing objects are skipped. Refused kinds, Serial and Image are passed over
  // silently instead of reporting errors.
  for (int m = 1; m <= registry.Capacity(); ++m) {
    if (!registry.Exists(m)) continue;
    const int kind = registry.Kind_Of(m);
    if (std::find(kVisibilityRefused.begin(), kVisibilityRefused.end(), kind) !=
            kVisibilityRefused.end() ||
        kind == kSerial || kind == kImage) {
      continue;
    }
    Set_Visible(m, Visible, true);
  }
}

template <bool Enabled>
void Enabling(Runtime& rt) {
  int n = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n)) return;
  if (!Object_Accepts(rt, n, {kMainMenu, kSound, kOpenDialog, kSaveDialog, kDList},
                      {kTimer, kMainMenuPop, kOpenDialogPic, kSaveDialogPic, kSerial, kImage})) {
    return;
  }
  // As with visibility, actions are handled before widgets.
  if (auto* item = qobject_cast<QAction*>(Objects().Record(n).Control.data()))
    return item->setEnabled(Enabled);
  if (QWidget* widget = Objects().Widget_Of(n)) widget->setEnabled(Enabled);
}

void Set_Focus(Runtime& rt) {
  int n = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n)) return;
  if (!Object_Accepts(rt, n, {kScene3D,     kAlpha,         kPicture,       kMainMenu, kSubMenu,
                              kSound,       kOpenDialog,    kSaveDialog,    kDList,    kTimer,
                              kMainMenuPop, kOpenDialogPic, kSaveDialogPic, kHViewer,  kSerial,
                              kLed1,        kDigit1,        kSwitch1,       kImage,    kTab},
                      {kShape, kContainerTab})) {
    return;
  }
  if (QWidget* widget = Objects().Widget_Of(n)) widget->setFocus(Qt::OtherFocusReason);
}

constexpr Statement_Binding kBindings[] = {
    {"TOP", Geometry<Edge::Top>},       {"LEFT", Geometry<Edge::Left>},
    {"WIDTH", Geometry<Edge::Width>},   {"HEIGHT", Geometry<Edge::Height>},
    {"SHOW", Visibility<true>},         {"HIDE", Visibility<false>},
    {"SHOW_ALL", Visibility_All<true>}, {"HIDE_ALL", Visibility_All<false>},
    {"ACTIVE", Enabling<true>},         {"INACTIVE", Enabling<false>},
    {"SET_FOCUS", Set_Focus},
};

}  // namespace

Statement_Family Geometry_Statements() {
  return {"geometry", kBindings};
}

}  // namespace mvx
