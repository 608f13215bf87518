/*
 * Turns Qt signals and events of registered components into run-time events. Attach records which
 * Sink bits each watched object carries and installs the sink as its event filter. It also
 * connects click and change signals once per component. eventFilter and the signal handlers then
 * store positions, flags or key codes in the object's record or in rt->Events, and call Enter,
 * which runs the bound label through Run_Guarded. Every handler first looks the component up in
 * the object registry, so its events are dropped until it is registered, and nothing runs while
 * its label for that event is -1.
 */
#include "objects/EventSinks.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include "host/RunLoop.h"
#include "host/Runtime.h"
#include "objects/ObjectRegistry.h"

namespace mvx {

Event_Sink& Sinks() {
  // Lives as long as the process: components disconnect as they go.
  static Event_Sink* sink = new Event_Sink;
  return *sink;
}

namespace {

// Later tests override earlier ones. Shift gives 1, alt 2 and ctrl 3. A held left button during a
// key press gives 4, as does shift+alt. Shift+ctrl gives 5, alt+ctrl gives 6, and no modifier
// gives 0. For shift with ctrl, special goes 1, then 3, then 5; with all three modifiers, alt+ctrl
// is tested last and gives 6.
int Special_Of(Qt::KeyboardModifiers modifiers, bool down, Qt::MouseButtons buttons) {
  const bool shift = modifiers & Qt::ShiftModifier;
  const bool alt = modifiers & Qt::AltModifier;
  const bool ctrl = modifiers & Qt::ControlModifier;
  int special = 0;
  if (shift) special = 1;
  if (alt) special = 2;
  if (ctrl) special = 3;
  if (down && (buttons & Qt::LeftButton)) special = 4;
  if (shift && alt) special = 4;
  if (shift && ctrl) special = 5;
  if (alt && ctrl) special = 6;
  return special;
}

}  // namespace

// Letters and digits keep Qt's value, which matches. Function keys count from 112, so F5 gives
// 116. Named keys use fixed codes. Anything else falls back to its typed character.
int Virtual_Key_Code(int key, const QString& text) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // same codes
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
      return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
      return 18;
    case Qt::Key_Pause:
      return 19;
    case Qt::Key_CapsLock:
      return 20;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    default:
      break;
  }
  // Keys not listed, such as punctuation, use the first typed character upper-cased: ';' gives 59.
  // Characters at 128 or above, or no text at all, give 0.
  if (!text.isEmpty()) {
    const QChar c = text.at(0).toUpper();
    if (c.unicode() < 128) return c.unicode();
  }
  return 0;
}

// component is the object whose number the events report; the watched objects may differ, such as
// a client area or a viewport. Bits accumulate across calls, so ON_CLICK after creation adds to
// the creation bits rather than replacing them. A null component is ignored.
void Event_Sink::Attach(QObject* component, unsigned sinks, QObject* inner) {
  if (component == nullptr) return;
  auto add = [&](QObject* watched) {
    Connection& c = watched_[watched];
    c.Component = component;
    c.Sinks |= sinks;
    // A widget sees movements without a button held only when it tracks them.
    if (auto* widget = qobject_cast<QWidget*>(watched);
        widget != nullptr && (sinks & kSinkMouseMove))
      widget->setMouseTracking(true);
    watched->installEventFilter(this);
    // When a watched object is destroyed its entries are dropped, so a later object at the same
    // address starts with no sinks and no signal bits.
    connect(watched, &QObject::destroyed, this, [this, watched] {
      watched_.remove(watched);
      signalled_.remove(watched);
    });
  };
  // Signals are connected once per component and kind of sink.
  const unsigned before = signalled_.value(component, 0);
  // The bits from earlier calls decide which signals still need connecting, so they are read
  // before the merge.
  signalled_[component] = before | sinks;
  add(component);
  if (inner != nullptr) add(inner);
  // Scroll areas such as lists and text edits receive mouse events on their viewport rather than
  // on themselves, so the viewport is watched for the same component.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(component)) add(area->viewport());
  // Buttons report through clicked and combos through activated. Every other component is clicked
  // by a left release in eventFilter, which skips these two classes so that no click counts twice.
  if ((sinks & kSinkClick) && !(before & kSinkClick)) {
    if (auto* button = qobject_cast<QAbstractButton*>(component)) {
      connect(button, &QAbstractButton::clicked, this, [this, component] { Click(component); });
    } else if (auto* combo = qobject_cast<QComboBox*>(component)) {
      connect(combo, &QComboBox::activated, this, [this, component] { Click(component); });
    }
  }
  if ((sinks & kSinkChange) && !(before & kSinkChange)) {
    // A component not yet registered is ignored. Number_Change is set only when a change label is
    // bound, then that label is entered.
    const auto changed = [this, component] {
      const int n = Objects().Object_Number_Of(component);
      if (n < 0) return;
      Object_Record& r = Objects().Record(n);
      if (r.Labels[kChangeLabel] != -1 && Objects().Rt != nullptr)
        Objects().Rt->Events.Number_Change = n;
      Enter(n, kChangeLabel);
    };
    if (auto* edit = qobject_cast<QLineEdit*>(component))
      connect(edit, &QLineEdit::textChanged, this, changed);
    if (auto* text = qobject_cast<QTextEdit*>(component))
      connect(text, &QTextEdit::textChanged, this, changed);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(component)) {
      connect(plain, &QPlainTextEdit::textChanged, this, changed);
    }
    // For combos, both a new selection and edited text count as a change.
    if (auto* combo = qobject_cast<QComboBox*>(component)) {
      connect(combo, &QComboBox::currentIndexChanged, this, changed);
      connect(combo, &QComboBox::editTextChanged, this, changed);
    }
    if (auto* slider = qobject_cast<QAbstractSlider*>(component)) {
      connect(slider, &QAbstractSlider::valueChanged, this, changed);
    }
    if (auto* spin = qobject_cast<QSpinBox*>(component))
      connect(spin, &QSpinBox::valueChanged, this, changed);
  }
}

// label_field indexes the record's Labels array. A value of -1 there means no label is bound, and
// nothing runs. Otherwise the label is entered inside Run_Guarded.
void Event_Sink::Enter(int number, int label_field) {
  Runtime* rt = Objects().Rt;
  if (rt == nullptr || number < 0) return;
  const int label = Objects().Record(number).Labels[static_cast<std::size_t>(label_field)];
  if (label == -1) return;
  Run_Guarded(*rt, [rt, label] { Enter_Event(*rt, label); });
}

// The Clicked flag is set even without a bound label, so a program can read it later. Number_Click
// is set only when a label is bound.
void Event_Sink::Click(QObject* component) {
  const int n = Objects().Object_Number_Of(component);
  if (n < 0) return;
  Object_Record& r = Objects().Record(n);
  r.Clicked = 1;
  if (r.Labels[kClickLabel] != -1 && Objects().Rt != nullptr) Objects().Rt->Events.Number_Click = n;
  Enter(n, kClickLabel);
}

void Event_Sink::Change(QObject* component) {
  Enter(Objects().Object_Number_Of(component), kChangeLabel);
}

// The count is stored before the label runs, so the receive label can read it.
void Event_Sink::Receive(QObject* port, int count) {
  const int n = Objects().Object_Number_Of(port);
  if (n < 0) return;
  Objects().Record(n).Received_Count = count;
  Enter(n, kReceiveLabel);
}

void Event_Sink::Timer(QObject* timer) {
  Enter(Objects().Object_Number_Of(timer), kTimerLabel);
}

// Codes are stored in rt->Events even when the component is unregistered or has no label. Only the
// low 16 bits are kept: 65 stays 65, and 0x10041 also gives 65.
void Event_Sink::Key(QObject* component, int code, int special, bool down) {
  Runtime* rt = Objects().Rt;
  if (rt == nullptr) return;
  if (down) {
    rt->Events.Key_Down_Code = code & 0xFFFF;
    rt->Events.Key_Down_Special = special;
  } else {
    rt->Events.Key_Up_Code = code & 0xFFFF;
    rt->Events.Key_Up_Special = special;
  }
  const int n = Objects().Object_Number_Of(component);
  if (n < 0) return;
  const int field = down ? kKeyDownLabel : kKeyUpLabel;
  if (Objects().Record(n).Labels[static_cast<std::size_t>(field)] != -1) {
    (down ? rt->Events.Number_Key_Down : rt->Events.Number_Key_Up) = n;
  }
  Enter(n, field);
}

// Always returns false, so every event still reaches the component; the filter only observes it.
// The entry for watched names the component whose record is updated.
bool Event_Sink::eventFilter(QObject* watched, QEvent* event) {
  const auto found = watched_.find(watched);
  if (found == watched_.end()) return false;
  QObject* component = found->Component;
  const unsigned sinks = found->Sinks;
  const int n = Objects().Object_Number_Of(component);
  if (n < 0) return false;
  Object_Record& r = Objects().Record(n);
  switch (event->type()) {
    case QEvent::MouseMove:
      if (sinks & kSinkMouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A movement is identified by its time and global position. The same event passed on to a
        // parent widget keeps both, so it is dropped here and counts only for the first object.
        const Movement movement{mouse->timestamp(), mouse->globalPosition().toPoint()};
        if (movement == last_movement_) break;
        last_movement_ = movement;
        const QPoint p = mouse->position().toPoint();
        r.Mouse_X = p.x(), r.Mouse_Y = p.y();
        Enter(n, kMouseMoveLabel);
      }
      break;
    case QEvent::MouseButtonPress:
      if (sinks & kSinkMouseDown) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint p = mouse->position().toPoint();
        // Any button other than the right one is recorded as left, including the middle button.
        if (mouse->button() == Qt::RightButton) {
          r.Right_Pressed = 1, r.Right_Down_X = p.x(), r.Right_Down_Y = p.y();
        } else {
          r.Left_Pressed = 1, r.Left_Down_X = p.x(), r.Left_Down_Y = p.y();
        }
        Enter(n, kMouseDownLabel);
      }
      break;
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint p = mouse->position().toPoint();
      if (sinks & kSinkMouseUp) {
        if (mouse->button() == Qt::RightButton) {
          r.Right_Released = 1, r.Right_Up_X = p.x(), r.Right_Up_Y = p.y();
        } else {
          r.Left_Released = 1, r.Left_Up_X = p.x(), r.Left_Up_Y = p.y();
        }
        Enter(n, kMouseUpLabel);
      }
      // Components without a click signal are clicked by a left release inside them.
      const bool signals_click = qobject_cast<QAbstractButton*>(component) != nullptr ||
                                 qobject_cast<QComboBox*>(component) != nullptr;
      auto* widget = qobject_cast<QWidget*>(watched);
      // The release must fall inside the watched widget's own rectangle. If the user presses on a
      // label, drags off and releases outside, no click is entered.
      if ((sinks & kSinkClick) && !signals_click && mouse->button() == Qt::LeftButton &&
          widget != nullptr && widget->rect().contains(p)) {
        Click(component);
      }
      break;
    }
    case QEvent::MouseButtonDblClick:
      if (sinks & kSinkDoubleClick) {
        r.Double_Clicked = 1;
        if (r.Labels[kDoubleClickLabel] != -1 && Objects().Rt != nullptr) {
          Objects().Rt->Events.Number_Double_Click = n;
        }
        Enter(n, kDoubleClickLabel);
      }
      break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      if (sinks & kSinkKeys) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat releases are skipped while auto-repeat presses are kept, so holding a key
        // gives repeated key-down events and one key-up.
        if (key->isAutoRepeat() && event->type() == QEvent::KeyRelease) break;
        const bool down = event->type() == QEvent::KeyPress;
        Key(component, Virtual_Key_Code(key->key(), key->text()),
            Special_Of(key->modifiers(), down, QGuiApplication::mouseButtons()), down);
      }
      break;
    case QEvent::Close:
      // Closing object 0 sends a close message to the editor unless the run-time is in stand-alone
      // mode. This happens whether or not a close label is bound.
      if (n == 0 && Objects().Rt != nullptr && !Objects().Rt->Host.Stand_Alone_Mode) {
        Objects().Rt->Platform.Send_To_Editor("-2/Close");
      }
      if (sinks & kSinkClose) Enter(n, kCloseLabel);
      break;
    case QEvent::WindowActivate:
      if ((sinks & kSinkActivate) && Objects().Rt != nullptr) {
        Objects().Rt->Events.Number_Activate = n;
        Enter(n, kActivateLabel);
      }
      break;
    case QEvent::Show:
      if ((sinks & kSinkShow) && Objects().Rt != nullptr) {
        Objects().Rt->Events.Number_Show = n;
        Enter(n, kShowLabel);
      }
      break;
    case QEvent::Resize:
      if (sinks & kSinkResize) Enter(n, kResizeLabel);
      break;
    case QEvent::Move:
      if (sinks & kSinkMove) Enter(n, kMoveLabel);
      break;
    default:
      break;
  }
  return false;
}

}  // namespace mvx
