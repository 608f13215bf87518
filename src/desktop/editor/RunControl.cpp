/*
 * Runs a program in a separate run-time process and relays what it reports. The editor listens on
 * a local socket; the run-time connects back and sends frames, which Frame_Arrived turns into
 * signals for output, dialogs, captions and errors. Start launches the process, retries connecting
 * to the run-time's own socket, and sends the program as one frame. error_seen_ and stopping_
 * carry the outcome until Process_Finished, and Forget_Last_Run resets them before each run.
 */
#include "editor/RunControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalSocket>
#include <QThread>

#include "host/EditorLink.h"
#include "link/LinkServer.h"

namespace mvx {

Run_Control::Run_Control(const QString& tools_folder, QObject* parent)
    : QObject(parent), tools_(tools_folder) {
  connect(&runtime_, &QProcess::finished, this, &Run_Control::Process_Finished);
  Listen();
}

Run_Control::~Run_Control() {
  // The window around it is going: the end of a run tells it nothing more.
  disconnect(&runtime_, nullptr, this, nullptr);
  blockSignals(true);
  if (Running()) {
    runtime_.kill();
    runtime_.waitForFinished(5000);
  }
  link_.close();
  // link_problem_ is set on each failure in Listen, so the socket name is removed only when
  // listening succeeded.
  if (link_problem_.isEmpty()) {
    QLocalServer::removeServer(QString::fromStdString(Editor_Socket_Path()));
  }
}

// The editor listens where the run-time looks for the window titled
// "MORVANTEX EDITOR".
void Run_Control::Listen() {
  const QString path = QString::fromStdString(Editor_Socket_Path());
  if (path.isEmpty()) {
    link_problem_ = tr("The link folder is not private: errors of runs cannot be shown.");
    return;
  }
  // A socket name left over from an earlier process would make listen fail, so it is removed
  // first.
  QLocalServer::removeServer(path);
  // Only the same user may connect.
  link_.setSocketOptions(QLocalServer::UserAccessOption);
  if (!link_.listen(path)) {
    link_problem_ = tr("Cannot listen for runs: ") + link_.errorString();
    return;
  }
  connect(&link_, &QLocalServer::newConnection, this, [this] {
    // One newConnection signal can stand for several connections, so all pending ones are taken.
    while (QLocalSocket* socket = link_.nextPendingConnection()) {
      connections_.append(socket);
      // Sockets are kept so Process_Finished can read what they still hold when the run ends.
      Read_Frames(socket, this,
                  [this](const Frame& frame) { Frame_Arrived(frame.Kind, frame.Payload); });
    }
  });
}

void Run_Control::Frame_Arrived(int kind, const std::string& payload) {
  const QString text = QString::fromStdString(payload);
  switch (kind) {
    case kEditorTextTag:
      Text_Received(text);
      break;
    case kEditorOutputTag:
      emit Output(text);
      break;
    case kEditorDialogTag:
      emit Dialog(text);
      break;
    // The context comes before the error it belongs to: the first line is the statement, the rest
    // the unreduced part. Both are kept until the next error text uses and clears them.
    case kEditorErrorContextTag: {
      const int cut = text.indexOf(u'\n');
      statement_ = cut < 0 ? text : text.left(cut);
      unreduced_ = cut < 0 ? QString() : text.mid(cut + 1);
      break;
    }
    case kEditorExternalErrorTag: {
      const int slash = text.indexOf(u'/');
      bool numeric = false;
      const int line = text.left(slash).toInt(&numeric);
      error_seen_ = true;
      emit External_Error(numeric ? line : -1, text.mid(slash + 1));
      Set_State(State::Failed, tr("Ended by an external error"));
      break;
    }
    default:
      break;
  }
  // Every frame, handled or not, is also passed on raw.
  emit Frame_Received(kind, QByteArray::fromStdString(payload));
}

// "line/message", "-1/message" (no line), "-2/Close", "-3/caption".
void Run_Control::Text_Received(const QString& text) {
  const int slash = text.indexOf(u'/');
  bool numeric = false;
  const int line = text.left(slash).toInt(&numeric);
  // A text with no slash or no number is ignored.
  if (slash < 0 || !numeric) return;
  const QString message = text.mid(slash + 1);
  // -2 keeps the current state and changes only its text.
  if (line == -2) return Set_State(state_, tr("The program's window was closed."));
  if (line == -3) return emit Caption(message);
  error_seen_ = true;
  emit Error(line, message, statement_, unreduced_);
  statement_.clear();
  unreduced_.clear();
  Set_State(State::Failed, tr("Ended by an error"));
}

void Run_Control::Forget_Last_Run() {
  stopping_ = false;
  error_seen_ = false;
  statement_.clear();
  unreduced_.clear();
}

void Run_Control::Adopt_Run() {
  Forget_Last_Run();
  Set_State(Running() ? State::Running : State::Idle, Running() ? tr("Running") : tr("Ready"));
}

bool Run_Control::Start(const QString& program, const QString& folder) {
  // A running program is stopped first, so Start also restarts.
  if (Running()) Stop();
  Forget_Last_Run();
  runtime_.setWorkingDirectory(folder.isEmpty() ? QDir::currentPath() : folder);
  runtime_.setProcessChannelMode(QProcess::ForwardedChannels);
  runtime_.start(tools_ + QStringLiteral("/morvantex"), QStringList());
  if (!runtime_.waitForStarted(10000)) {
    Set_State(State::Failed, tr("Cannot start the run-time: ") + runtime_.errorString());
    return false;
  }
  // The run-time listens once its start is done; a busy machine may take a while.
  const QString socket_path = QString::fromStdString(Runtime_Socket_Path(runtime_.processId()));
  QLocalSocket socket;
  // Up to 600 tries of a 100 ms wait plus a 50 ms pause, so at most about 90 s; the loop ends
  // early if the process exits.
  for (int attempt = 0; attempt < 600 && Running(); ++attempt) {
    socket.connectToServer(socket_path);
    if (socket.waitForConnected(100)) break;
    QThread::msleep(50);
  }
  if (socket.state() != QLocalSocket::ConnectedState) {
    Stop();
    Set_State(State::Failed, tr("The run-time does not answer."));
    return false;
  }
  // The program goes as a single frame over this connection, which is closed once it is written.
  const std::string frame = Encode_Frame(kProgramTag, program.toStdString());
  socket.write(frame.data(), static_cast<qint64>(frame.size()));
  socket.waitForBytesWritten(10000);
  socket.disconnectFromServer();
  Set_State(State::Running, tr("Running"));
  return true;
}

void Run_Control::Stop() {
  if (!Running()) return;
  stopping_ = true;
  // SIGKILL: a loop, a WAIT or a modal dialog alike end now.
  runtime_.kill();
  // Waiting delivers finished before Stop returns, so Process_Finished sees stopping_ and reports
  // Stopped.
  runtime_.waitForFinished(10000);
}

void Run_Control::Process_Finished() {
  // What the run sent before it ended comes first.
  for (const QPointer<QLocalSocket>& socket : QList<QPointer<QLocalSocket>>(connections_)) {
    while (socket != nullptr && socket->state() == QLocalSocket::ConnectedState &&
           socket->waitForReadyRead(200)) {
    }
  }
  connections_.removeAll(nullptr);
  if (stopping_) {
    stopping_ = false;
    return Set_State(State::Stopped, tr("Stopped"));
  }
  // After an error, the Failed state it set stays.
  if (!error_seen_) Set_State(State::Finished, tr("Finished"));
}

void Run_Control::Set_State(State state, const QString& text) {
  // Emits even when the state is unchanged, as the -2 text relies on.
  state_ = state;
  emit State_Changed(state, text);
}

}  // namespace mvx
