// FULL_SPACE, the form window statements, APPLICATION_TITLE, hints and
// mouse cursors.
#include <QApplication>
#include <QEventLoop>
#include <QWidget>

#include "components/PictureWidget.h"
#include "host/Runtime.h"
#include "objects/ObjectRegistry.h"
#include "objects/ObjectStatements.h"
#include "objects/StatementFrame.h"
#include "support/QtText.h"
#include "values/Cp1252.h"

namespace mvx {

namespace {

// Makes the widget fill its container (the screen's work area for a window)
// until a geometry statement places it again.
class Fill_Container : public QObject {
 public:
  // The helper is parented to the widget and is deleted with it. Its object name lets Full_Space
  // find it. Only a child widget watches its parent's resizes; a window is just maximized. Fit
  // runs at once.
  explicit Fill_Container(QWidget* widget) : QObject(widget), widget_(widget) {
    setObjectName(QStringLiteral("mvx_full_space"));
    if (widget->parentWidget() != nullptr && !widget->isWindow())
      widget->parentWidget()->installEventFilter(this);
    Fit();
  }
  // A window is maximized. A child takes its parent's contentsRect, which excludes the parent's
  // frame. A picture's bitmap is resized to match so that drawing covers the new area.
  void Fit() {
    if (widget_->isWindow() || widget_->parentWidget() == nullptr) {
      widget_->showMaximized();
    } else {
      widget_->setGeometry(widget_->parentWidget()->contentsRect());
    }
    if (auto* picture = qobject_cast<Picture_Widget*>(widget_)) {
      picture->Resize_Bitmap(widget_->width(), widget_->height());
    }
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // The widget is refitted on each resize of the parent. Returning false lets the parent handle
    // the event as usual.
    if (event->type() == QEvent::Resize) Fit();
    return false;
  }

 private:
  QWidget* widget_;
};

void Full_Space(Runtime& rt) {
  int n = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n)) return;
  if (!Object_Accepts(rt, n, {kMainMenu, kSubMenu, kSound, kOpenDialog, kSaveDialog, kDList},
                      {kTimer, kMainMenuPop, kOpenDialogPic, kSaveDialogPic, kSerial, kSwitch1,
                       kImage, kTab})) {
    return;
  }
  // Objects without a widget are skipped silently. The direct-child lookup makes a repeated
  // FULL_SPACE find the existing helper and do nothing.
  if (QWidget* widget = Objects().Widget_Of(n)) {
    if (widget->findChild<QObject*>(QStringLiteral("mvx_full_space"), Qt::FindDirectChildrenOnly) ==
        nullptr) {
      new Fill_Container(widget);
    }
  }
}

// The form window statements accept FORM0 and FORM only.
QWidget* Form_Argument(Runtime& rt) {
  int n = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n)) return nullptr;
  // Number 0, the main form, skips the kind check. On failure, null is returned after the error is
  // reported.
  if (!Objects().Exists(n)) return Report_Runtime_Error(rt, Error::Object_Not_Created), nullptr;
  if (n != 0 && Objects().Kind_Of(n) != kForm)
    return Report_Runtime_Error(rt, Error::Not_For_This_Object), nullptr;
  return Objects().Widget_Of(n);
}

void Minimize(Runtime& rt) {
  // The minimized flag is added to the existing state, so a maximized form comes back maximized.
  // Maximize and Normal replace the whole state.
  if (QWidget* form = Form_Argument(rt))
    form->setWindowState(form->windowState() | Qt::WindowMinimized);
}
void Maximize(Runtime& rt) {
  if (QWidget* form = Form_Argument(rt)) form->setWindowState(Qt::WindowMaximized);
}
void Normal(Runtime& rt) {
  if (QWidget* form = Form_Argument(rt)) form->setWindowState(Qt::WindowNoState);
}
void To_Foreground(Runtime& rt) {
  if (QWidget* form = Form_Argument(rt)) {
    // raise stacks the form above the other windows, and activateWindow asks for it to get
    // keyboard focus.
    form->raise();
    form->activateWindow();
  }
}
void To_Background(Runtime& rt) {
  if (QWidget* form = Form_Argument(rt)) form->lower();
}

// The statement returns when the form is closed; the other windows take no
// input meanwhile.
void Show_Modal(Runtime& rt) {
  QWidget* form = Form_Argument(rt);
  // The main window is refused silently. Modality is set before show because Qt applies it when
  // the window is shown.
  if (form == nullptr || form == Objects().Main_Window.data()) return;
  form->setWindowModality(Qt::ApplicationModal);
  form->show();
  // A nested event loop keeps the program responsive until the filter sees the form hidden, by
  // closing or otherwise. The stack-held filter is removed before it is destroyed, and modality is
  // cleared so that a later show is not modal.
  QEventLoop loop;
  struct Closed : QObject {
    QEventLoop* Loop;
    explicit Closed(QEventLoop* loop) : Loop(loop) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Hide) Loop->quit();
      return false;
    }
  } watcher(&loop);
  form->installEventFilter(&watcher);
  loop.exec();
  form->removeEventFilter(&watcher);
  form->setWindowModality(Qt::NonModal);
}

template <Qt::WindowType Frame>
void Border(Runtime& rt) {
  QWidget* form = Form_Argument(rt);
  if (form == nullptr) return;
  // setWindowFlags hides a widget, so visibility is saved first and the form is shown again
  // afterwards.
  const bool visible = form->isVisible();
  // Every border starts from plain Qt::Window. Tool replaces the flags entirely rather than adding
  // to them.
  Qt::WindowFlags flags = Qt::Window;
  if (Frame == Qt::FramelessWindowHint) flags |= Qt::FramelessWindowHint;
  if (Frame == Qt::Tool) flags = Qt::Tool;
  form->setWindowFlags(flags);
  if (visible) form->show();
}

void Application_Title(Runtime& rt) {
  std::string title;
  if (!Text_Parameter(rt, rt.Host.Parameter[1], title)) return;
  QApplication::setApplicationDisplayName(To_QString(title));
}

// These two kind lists are given to Object_Accepts by HINT, HINT_HIDE and every cursor statement.
constexpr std::initializer_list<int> kNoHintOrCursor = {
    kTimer, kMainMenuPop, kOpenDialogPic, kSaveDialogPic, kSerial, kImage};
constexpr std::initializer_list<int> kHintOrCursorRefused = {kMainMenu,   kSubMenu,    kSound,
                                                             kOpenDialog, kSaveDialog, kDList};

void Hint(Runtime& rt) {
  int n = 0;
  std::string text;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) ||
      !Text_Parameter(rt, rt.Host.Parameter[2], text) ||
      !Object_Accepts(rt, n, kHintOrCursorRefused, kNoHintOrCursor)) {
    return;
  }
  if (QWidget* widget = Objects().Widget_Of(n)) {
    // The text is also kept in mvx_hint. HINT_HIDE clears only the tooltip, so the property keeps
    // the last text.
    widget->setProperty("mvx_hint", To_QString(text));
    widget->setToolTip(To_QString(text));
  }
}

void Hint_Hide(Runtime& rt) {
  int n = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) ||
      !Object_Accepts(rt, n, kHintOrCursorRefused, kNoHintOrCursor)) {
    return;
  }
  if (QWidget* widget = Objects().Widget_Of(n)) widget->setToolTip(QString());
}

template <Qt::CursorShape Shape>
void Cursor(Runtime& rt) {
  int n = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) ||
      !Object_Accepts(rt, n, kHintOrCursorRefused, kNoHintOrCursor)) {
    return;
  }
  QWidget* widget = Objects().Widget_Of(n);
  if (widget == nullptr) return;
  // Number 0 is the main form (kForm0) and is not looked up in the registry.
  const int kind = n == 0 ? kForm0 : Objects().Kind_Of(n);
  // CURSOR_NOPARKING has no effect on a rich memo.
  if (Shape == Qt::ForbiddenCursor && kind == kMemoRich) return;
  // CURSOR_ARROW and CURSOR_DEFAULT give edits, memos and combos an I-beam rather than an arrow.
  if (Shape == Qt::ArrowCursor && (kind == kEdit || kind == kMemo || kind == kCombo)) {
    widget->setCursor(Qt::IBeamCursor);  // the default of text fields
    return;
  }
  widget->setCursor(Shape);
}

void Cursor_Default(Runtime& rt) {
  Cursor<Qt::ArrowCursor>(rt);
}

constexpr Statement_Binding kBindings[] = {
    {"FULL_SPACE", Full_Space},
    {"MINIMIZE", Minimize},
    {"MAXIMIZE", Maximize},
    {"NORMAL", Normal},
    {"SHOW_MODAL", Show_Modal},
    {"TO_FOREGROUND", To_Foreground},
    {"TO_BACKGROUND", To_Background},
    {"BORDER_HIDE", Border<Qt::FramelessWindowHint>},
    {"BORDER_SMALL", Border<Qt::Tool>},
    {"BORDER_NORMAL", Border<Qt::Window>},
    {"APPLICATION_TITLE", Application_Title},
    {"HINT", Hint},
    {"HINT_HIDE", Hint_Hide},
    {"CURSOR_DEFAULT", Cursor_Default},
    {"CURSOR_ARROW", Cursor<Qt::ArrowCursor>},
    {"CURSOR_BEAM", Cursor<Qt::IBeamCursor>},
    {"CURSOR_CROSS", Cursor<Qt::CrossCursor>},
    {"CURSOR_HELP", Cursor<Qt::WhatsThisCursor>},
    {"CURSOR_HIDE", Cursor<Qt::BlankCursor>},
    {"CURSOR_HOURGLASS", Cursor<Qt::WaitCursor>},
    {"CURSOR_NOPARKING", Cursor<Qt::ForbiddenCursor>},
    {"CURSOR_POINT", Cursor<Qt::PointingHandCursor>},
};

}  // namespace

Statement_Family Window_Statements() {
  return {"windows", kBindings};
}

}  // namespace mvx
