/*
 * Runs the run-time process and drives a debug session with it over a local socket. Start restarts
 * the process, waits for its socket, and sends the start, breakpoint and program frames in that
 * order before reporting Running. Every later command goes through Send, which drops the frame
 * when no connection is live. Frames coming back pass through Received, which keeps paused_ in
 * step with what the run-time reports and turns each kind into a signal. paused_ decides whether
 * Continue and Pause send anything, while the step commands clear it without checking it.
 */
#include "editor/DebugClient.h"

#include <QThread>

#include "link/LinkServer.h"

namespace mvx {

Debug_Client::Debug_Client(QObject* parent) : QObject(parent) {}

// Joins the lines with single spaces, so {3, 10, 12} gives "3 10 12" and an empty list gives an
// empty payload.
QByteArray Breakpoint_Payload(const QList<int>& lines) {
  QByteArray payload;
  for (const int line : lines) {
    if (!payload.isEmpty()) payload += ' ';
    payload += QByteArray::number(line);
  }
  return payload;
}

bool Debug_Client::Start(QProcess& runtime, const QString& executable, const QString& folder,
                         const QString& program, const QList<int>& breakpoints, bool step_first) {
  if (socket_ != nullptr) socket_->abort();
  paused_ = false;
  error_.clear();
  // A run-time still running is killed and given up to two seconds to end before the same QProcess
  // is started again.
  if (runtime.state() != QProcess::NotRunning) runtime.kill(), runtime.waitForFinished(2000);
  runtime.setWorkingDirectory(folder);
  runtime.start(executable, QStringList());
  if (!runtime.waitForStarted(5000)) {
    error_ = tr("Cannot start the run-time: ") + runtime.errorString();
    return false;
  }
  // The socket path comes from the new process id, so it is known only after the start; an empty
  // path skips the connection loop and fails below.
  const QString path = QString::fromStdString(Runtime_Socket_Path(runtime.processId()));
  auto* socket = new QLocalSocket(this);
  // The run-time listens once it has started: a busy machine may take a while.
  for (int attempt = 0; attempt < 200 && !path.isEmpty(); ++attempt) {
    // At most 200 tries of up to 100 ms plus a 50 ms sleep, so the caller can block for about half
    // a minute.
    socket->connectToServer(path);
    if (socket->waitForConnected(100)) break;
    QThread::msleep(50);
  }
  // On failure socket_ still points at the aborted earlier socket, whose state keeps Active()
  // false.
  if (socket->state() != QLocalSocket::ConnectedState) {
    delete socket;
    error_ = tr("The run-time does not answer.");
    return false;
  }
  // Set before the frames go out, because Send writes only through socket_ and only while it is
  // connected.
  socket_ = socket;
  Read_Frames(socket, this, [this](const Frame& frame) { Received(frame); });
  connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
    if (socket_ != socket) return;  // a session that was replaced
    paused_ = false;
    emit Ended();
  });
  // The session first, then the program it is for.
  Send(kDebugStartTag, step_first ? QByteArrayLiteral("step") : QByteArray());
  Send(kDebugBreakpointsTag, Breakpoint_Payload(breakpoints));
  Send(kProgramTag, program.toUtf8());
  // Emitted as soon as the frames are written, without waiting for any answer from the run-time.
  emit Running();
  return true;
}

bool Debug_Client::Active() const {
  return socket_ != nullptr && socket_->state() == QLocalSocket::ConnectedState;
}

// Each command becomes one encoded frame, flushed at once instead of waiting for the event loop.
void Debug_Client::Send(std::int32_t kind, const QByteArray& payload) {
  if (!Active()) return;
  const std::string frame = Encode_Frame(kind, payload.toStdString());
  socket_->write(frame.data(), static_cast<qint64>(frame.size()));
  socket_->flush();
}

void Debug_Client::Set_Breakpoints(const QList<int>& lines) {
  Send(kDebugBreakpointsTag, Breakpoint_Payload(lines));
}

void Debug_Client::Continue() {
  // Continue only leaves a pause; paused_ is cleared here before the run-time confirms anything.
  if (!paused_) return;
  paused_ = false;
  Send(kDebugContinueTag);
}

void Debug_Client::Pause() {
  // Nothing is sent while already paused.
  if (!paused_) Send(kDebugPauseTag);
}

void Debug_Client::Step_Into() {
  paused_ = false;
  Send(kDebugStepIntoTag);
}

void Debug_Client::Step_Over() {
  paused_ = false;
  Send(kDebugStepOverTag);
}

void Debug_Client::Step_Out() {
  paused_ = false;
  Send(kDebugStepOutTag);
}

void Debug_Client::Received(const Frame& frame) {
  const QString text =
      QString::fromUtf8(frame.Payload.data(), static_cast<qsizetype>(frame.Payload.size()));
  switch (frame.Kind) {
    case kDebugPausedTag: {
      paused_ = true;
      // The payload is "line<TAB>reason": "12\tbreakpoint" gives 12 and "breakpoint"; with no tab,
      // left(-1) and mid(0) both return the whole text.
      const int tab = text.indexOf(QLatin1Char('\t'));
      emit Paused_At(text.left(tab).toInt(), text.mid(tab + 1));
      break;
    }
    case kDebugVariablesTag:
      emit Variables_Received(text);
      break;
    case kDebugStackTag:
      emit Stack_Received(text);
      break;
    case kDebugRunningTag:
      paused_ = false;
      emit Running();
      break;
    default:
      break;  // other kinds are not for the debugger
  }
}

}  // namespace mvx
