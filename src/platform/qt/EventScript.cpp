/*
 * Plays a script of user actions against the program's objects. Each line that is not blank and
 * not a # comment is a verb, usually an object number, and arguments. The constructor checks every
 * line up front and throws with all unreadable lines listed. Start arms a single-shot timer. Step
 * waits until the ready callback agrees, then performs lines in order until an action asks for
 * time, and the timer resumes it. Actions become Qt mouse and key events sent straight to the
 * object's widget. A failing action is reported on standard error and marks the script failed, but
 * the script goes on.
 */
#include "platform/qt/EventScript.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QWidget>
#include <cstdio>
#include <stdexcept>

#include "objects/ObjectRegistry.h"

namespace mvx {

namespace {

// The pause after each key, and after each character of a typed text.
constexpr int kKeyInterval = 20;  // milliseconds between typed keys

// Standard output is flushed first, so a report appears after the program output already written.
void Report(const QString& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "[events] %s\n", message.toLocal8Bit().constData());
}

// The text must be an object number that exists. Otherwise there is no target, and the caller
// reports the object as missing.
QWidget* Target(const QString& number) {
  bool ok = false;
  const int n = number.toInt(&ok);
  if (!ok || !Objects().Exists(n)) return nullptr;
  return Objects().Widget_Of(n);
}

// Presses and double clicks hold the button, while releases and moves hold none, and a move names
// no acting button. The point is given as both the local and the scene position, and the global
// position comes from the widget's mapToGlobal.
void Send_Mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button) {
  const QPointF local(at);
  const QPointF global(widget->mapToGlobal(at));
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                    ? Qt::NoButton
                                    : Qt::MouseButtons(button);
  QMouseEvent event(type, local, local, global, type == QEvent::MouseMove ? Qt::NoButton : button,
                    held, Qt::NoModifier);
  // Each action is an event of its own moment, as a real mouse's are.
  static quint64 moment = 0;
  event.setTimestamp(++moment);
  QApplication::sendEvent(widget, &event);
}

void Send_Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  // Focus moves to the widget first. The press and the release share the key, the modifiers and
  // the text.
  widget->setFocus(Qt::OtherFocusReason);
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(widget, &release);
}

bool Is_Number(const QString& word) {
  bool ok = false;
  word.toInt(&ok);
  return ok;
}

// What is wrong with a line of the script; empty when it reads.
QString Reading_Fault(const QString& line) {
  const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const QString verb = words.value(0);
  const auto numbers = [&](int first, int last) {
    for (int k = first; k <= last; ++k) {
      if (!Is_Number(words.value(k))) return false;
    }
    return true;
  };
  if (verb == QLatin1String("wait")) {
    // A wait needs exactly one non-negative number.
    return words.size() == 2 && numbers(1, 1) && words[1].toInt() >= 0
               ? QString()
               : QStringLiteral("wait takes milliseconds");
  }
  if (verb == QLatin1String("click")) {
    return (words.size() == 2 || words.size() == 4) && numbers(1, words.size() - 1)
               ? QString()
               : QStringLiteral("click takes an object and an optional point");
  }
  if (verb == QLatin1String("double_click") || verb == QLatin1String("close")) {
    return words.size() == 2 && numbers(1, 1) ? QString()
                                              : verb + QStringLiteral(" takes an object");
  }
  if (verb == QLatin1String("mouse_move") || verb == QLatin1String("mouse_down") ||
      verb == QLatin1String("mouse_up")) {
    return words.size() == 4 && numbers(1, 3)
               ? QString()
               : verb + QStringLiteral(" takes an object and a point");
  }
  if (verb == QLatin1String("key")) {
    if (words.size() < 3 || !numbers(1, 1)) return QStringLiteral("key takes an object and a key");
    // Everything after the object number is joined back with single blanks before Qt parses it as
    // a key sequence.
    return QKeySequence::fromString(words.mid(2).join(QLatin1Char(' '))).isEmpty()
               ? QStringLiteral("unknown key")
               : QString();
  }
  if (verb == QLatin1String("type") || verb == QLatin1String("snapshot")) {
    // A type or snapshot line needs at least one word after the object number. The rest of the
    // line is the text or the file name.
    return words.size() >= 3 && numbers(1, 1)
               ? QString()
               : verb + (verb == QLatin1String("type")
                             ? QStringLiteral(" takes an object and a text")
                             : QStringLiteral(" takes an object and a file"));
  }
  return QStringLiteral("unknown action");
}

}  // namespace

Event_Script::Event_Script(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    throw std::runtime_error("cannot read the events file " + path.toStdString());
  }
  QString faults;
  int number = 0;
  // Numbers count blank and comment lines as well, so reports name the file's own line numbers.
  for (const QString& text : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    ++number;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;
    const QString fault = Reading_Fault(trimmed);
    // Faults are collected rather than thrown at once, so one error lists every unreadable line.
    if (!fault.isEmpty()) {
      faults += QStringLiteral("\n[events] line %1: %2: %3").arg(number).arg(fault, trimmed);
    }
    lines_.append({number, trimmed});
  }
  if (!faults.isEmpty()) {
    throw std::runtime_error("the events file " + path.toStdString() +
                             " has lines that cannot be read:" + faults.toStdString());
  }
  // The timer is connected only after the whole script has read.
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &Event_Script::Step);
}

void Event_Script::Start(std::function<bool()> ready) {
  ready_ = std::move(ready);
  // A delay of 0 runs the first step once the event loop takes control.
  timer_.start(0);
}

void Event_Script::Fail(const Line& line, const QString& message) {
  failed_ = true;
  // The failure is recorded and reported with the line's number and text. Step still goes on to
  // the next line.
  Report(QStringLiteral("line %1: %2: %3").arg(line.Number).arg(message, line.Text));
}

void Event_Script::Step() {
  // Nothing is sent while the program's start runs, even when one of its
  // statements lets window messages through.
  constexpr int kReadyPoll = 10;
  // While the callback says the program is not ready, the timer polls again every 10 ms and no
  // line is taken.
  if (ready_ && !ready_()) return timer_.start(kReadyPoll);
  while (!Finished()) {
    const Line line = lines_[next_++];
    // Lines run back to back until one asks for a wait. That wait rearms the single-shot timer,
    // and the next Step picks up at next_.
    const int wait = Perform(line);
    if (wait > 0) {
      timer_.start(wait);
      return;
    }
  }
}

int Event_Script::Perform(const Line& entry) {
  const QString& line = entry.Text;
  const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const QString verb = words.value(0);
  // The result is the milliseconds to wait before the next line, and 0 means go straight on. A
  // wait of 0 still returns 1, so even "wait 0" hands control back to the event loop once.
  if (verb == QLatin1String("wait")) return std::max(words.value(1).toInt(), 1);
  // A menu item has no widget: a click triggers it.
  bool ok = false;
  const int number = words.value(1).toInt(&ok);
  // A click on an object whose control is a QAction triggers the action, without looking for a
  // widget.
  if (ok && Objects().Exists(number) && verb == QLatin1String("click")) {
    if (auto* item = qobject_cast<QAction*>(Objects().Record(number).Control.data())) {
      item->trigger();
      return 0;
    }
  }
  QWidget* widget = Target(words.value(1));
  if (widget == nullptr) {
    Fail(entry, QStringLiteral("no object ") + words.value(1));
    return 0;
  }
  // The middle of the widget is used when a line gives no point.
  const QPoint center = widget->rect().center();
  const auto point = [&](int first) {
    return QPoint(words.value(first).toInt(), words.value(first + 1).toInt());
  };
  if (verb == QLatin1String("click")) {
    // "click N" presses the middle of the object, "click N X Y" that point.
    const QPoint at = words.size() >= 4 ? point(2) : center;
    Send_Mouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
    Send_Mouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton);
  } else if (verb == QLatin1String("double_click")) {
    Send_Mouse(widget, QEvent::MouseButtonPress, center, Qt::LeftButton);
    Send_Mouse(widget, QEvent::MouseButtonRelease, center, Qt::LeftButton);
    Send_Mouse(widget, QEvent::MouseButtonDblClick, center, Qt::LeftButton);
    Send_Mouse(widget, QEvent::MouseButtonRelease, center, Qt::LeftButton);
  } else if (verb == QLatin1String("mouse_move")) {
    Send_Mouse(widget, QEvent::MouseMove, point(2), Qt::NoButton);
  } else if (verb == QLatin1String("mouse_down")) {
    Send_Mouse(widget, QEvent::MouseButtonPress, point(2), Qt::LeftButton);
  } else if (verb == QLatin1String("mouse_up")) {
    Send_Mouse(widget, QEvent::MouseButtonRelease, point(2), Qt::LeftButton);
  } else if (verb == QLatin1String("key")) {
    const QKeySequence sequence = QKeySequence::fromString(words.mid(2).join(QLatin1Char(' ')));
    if (sequence.isEmpty()) {
      Fail(entry, QStringLiteral("unknown key"));
      return 0;
    }
    // Only the first key of the sequence is sent. Printable ASCII with no modifier but Shift
    // carries text, lower case unless Shift is held. "key 5 A" sends text "a", "key 5 Shift+A"
    // sends "A", and "key 5 Ctrl+A" sends no text. Return and Enter carry "\r".
    const QKeyCombination combination = sequence[0];
    const int key = combination.key();
    QString text;
    if (key >= 0x20 && key < 0x7F && !(combination.keyboardModifiers() & ~Qt::ShiftModifier)) {
      text = QChar(key);
      if (!(combination.keyboardModifiers() & Qt::ShiftModifier)) text = text.toLower();
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) text = QStringLiteral("\r");
    Send_Key(widget, key, combination.keyboardModifiers(), text);
    return kKeyInterval;
  } else if (verb == QLatin1String("type")) {
    // One character a step, with time between them as a person types, so
    // that a program reading keys one at a time sees every one.
    const QString typed = line.section(QLatin1Char(' '), 2);
    if (typed.isEmpty()) return 0;
    const QChar c = typed.at(0);
    const QChar upper = c.toUpper();
    // The key code is the upper-cased character when it is below 0x7F, and Key_unknown otherwise.
    // The character itself always goes as the text.
    const int key = upper.unicode() < 0x7F ? static_cast<int>(upper.unicode())
                                           : static_cast<int>(Qt::Key_unknown);
    Send_Key(widget, key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    if (typed.size() > 1) {
      lines_.insert(next_, {entry.Number, QStringLiteral("type ") + words.value(1) +
                                              QLatin1Char(' ') + typed.mid(1)});
    }
    return kKeyInterval;
  } else if (verb == QLatin1String("close")) {
    // Closes the widget as if its window were closed.
    widget->close();
  } else if (verb == QLatin1String("snapshot")) {
    const QString file = line.section(QLatin1Char(' '), 2);
    // The widget's current image is saved to the named file, and a failed save is reported as a
    // failure.
    if (!widget->grab().save(file)) Fail(entry, QStringLiteral("cannot save ") + file);
  } else {
    // Reading_Fault has already refused unknown verbs, so this is reached only by a verb it
    // accepts that no branch here handles.
    Fail(entry, QStringLiteral("unknown action"));
  }
  return 0;
}

}  // namespace mvx
