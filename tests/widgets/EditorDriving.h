// What the editor's tests do as a user does: wait while the editor works,
// type text and press keys on the real widget.
#pragma once

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <functional>

namespace mvx {

// Lets the editor work until condition holds; false after a long time (a
// limit for a busy machine, not a measure: the conditions come much sooner).
inline bool Wait_Until(const std::function<bool()>& condition, int limit_ms = 120000) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > limit_ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

// Each character as a key press and release; "\n" is Return.
inline void Type(QsciScintilla* text, const QString& typed) {
  for (QChar c : typed) {
    const int key = c == u'\n' ? static_cast<int>(Qt::Key_Return) : c.toUpper().unicode();
    const QString shown = c == u'\n' ? QStringLiteral("\r") : QString(c);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, shown);
    QApplication::sendEvent(text, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, shown);
    QApplication::sendEvent(text, &release);
  }
}

inline void Press(QsciScintilla* text, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(text, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(text, &release);
}

}  // namespace mvx
