// The event sink: every event of an object's component arrives here, is
// recorded in the object's record or the host state, and enters the label
// bound to it through Enter_Event.
#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>

class QWidget;

namespace mvx {

enum Sink : unsigned {
  kSinkClick = 1u << 0,
  kSinkDoubleClick = 1u << 1,
  kSinkMouseMove = 1u << 2,
  kSinkMouseDown = 1u << 3,
  kSinkMouseUp = 1u << 4,
  kSinkClose = 1u << 5,
  kSinkActivate = 1u << 6,
  kSinkShow = 1u << 7,
  kSinkResize = 1u << 8,
  kSinkChange = 1u << 9,
  kSinkKeys = 1u << 10,
  kSinkMove = 1u << 11,
};
inline constexpr unsigned kSinkMouse = kSinkMouseMove | kSinkMouseDown | kSinkMouseUp;

class Event_Sink : public QObject {
  Q_OBJECT

 public:
  // Connects the events named by sinks (a combination of Sink bits). Events
  // of inner (a window's client area) count as the component's.
  void Attach(QObject* component, unsigned sinks, QObject* inner = nullptr);
  void Click(QObject* component);
  // The change sink, for components whose change signal is connected elsewhere.
  void Change(QObject* component);
  void Timer(QObject* timer);
  // A serial port received count characters.
  void Receive(QObject* port, int count);
  // Windows virtual-key code and modifier code ("special") of a key event.
  void Key(QObject* component, int code, int special, bool down);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Connection {
    QObject* Component = nullptr;
    unsigned Sinks = 0;
  };
  // Inner widgets (a text view's viewport) report for their component.
  QHash<QObject*, Connection> watched_;
  QHash<QObject*, unsigned> signalled_;
  // The last movement counted: one movement reaches the object under the
  // mouse and, passed on, the objects around it; it counts for the first.
  struct Movement {
    quint64 Time = 0;
    QPoint At;
    bool operator==(const Movement&) const = default;
  };
  Movement last_movement_;
  void Enter(int number, int label_field);
};

Event_Sink& Sinks();

int Virtual_Key_Code(int qt_key, const QString& text);

}  // namespace mvx
