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

constexpr int kKeyInterval = 20;  // milliseconds between typed keys

void Report(const QString& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "[events] %s\n", message.toLocal8Bit().constData());
}

QWidget* Target(const QString& number) {
  bool ok = false;
  const int n = number.toInt(&ok);
  if (!ok || !Objects().Exists(n)) return nullptr;
  return Objects().Widget_Of(n);
}

void Send_Mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button) {
  const QPointF local(at);
  const QPointF global(widget->mapToGlobal(at));
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                    ? Qt::NoButton
                                    : Qt::MouseButtons(button);
  QMouseEvent event(type, local, local, global, type == QEvent::MouseMove ? Qt::NoButton : button,
                    held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

void Send_Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  widget->setFocus(Qt::OtherFocusReason);
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(widget, &release);
}

}  // namespace

Event_Script::Event_Script(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    throw std::runtime_error("cannot read the events file " + path.toStdString());
  }
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('#'))) lines_.append(trimmed);
  }
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &Event_Script::Step);
}

void Event_Script::Start() {
  timer_.start(0);
}

void Event_Script::Step() {
  while (!Finished()) {
    const int wait = Perform(lines_[next_++]);
    if (wait > 0) {
      timer_.start(wait);
      return;
    }
  }
}

int Event_Script::Perform(const QString& line) {
  const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const QString verb = words.value(0);
  if (verb == QLatin1String("wait")) return std::max(words.value(1).toInt(), 1);
  // A menu item has no widget: a click triggers it.
  bool ok = false;
  const int number = words.value(1).toInt(&ok);
  if (ok && Objects().Exists(number) && verb == QLatin1String("click")) {
    if (auto* item = qobject_cast<QAction*>(Objects().Record(number).Control.data())) {
      item->trigger();
      return 0;
    }
  }
  QWidget* widget = Target(words.value(1));
  if (widget == nullptr) {
    Report(QStringLiteral("no object for: ") + line);
    return 0;
  }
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
      Report(QStringLiteral("unknown key in: ") + line);
      return 0;
    }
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
    const int key = upper.unicode() < 0x7F ? static_cast<int>(upper.unicode())
                                           : static_cast<int>(Qt::Key_unknown);
    Send_Key(widget, key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    if (typed.size() > 1) {
      lines_.insert(next_,
                    QStringLiteral("type ") + words.value(1) + QLatin1Char(' ') + typed.mid(1));
    }
    return kKeyInterval;
  } else if (verb == QLatin1String("close")) {
    widget->close();
  } else if (verb == QLatin1String("snapshot")) {
    const QString file = line.section(QLatin1Char(' '), 2);
    if (!widget->grab().save(file)) Report(QStringLiteral("cannot save ") + file);
  } else {
    Report(QStringLiteral("unknown event: ") + line);
  }
  return 0;
}

}  // namespace mvx
