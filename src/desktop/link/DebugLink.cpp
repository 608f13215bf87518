#include "link/DebugLink.h"

#include <poll.h>

#include <QCoreApplication>
#include <QLocalSocket>
#include <QPointer>

#include "host/Debugger.h"
#include "host/Runtime.h"

namespace mvx {

namespace {

constexpr qint64 kMostQueuedBytes = 16 * 1024 * 1024;

class Qt_Debug_Channel : public Debug_Channel {
 public:
  QPointer<QLocalSocket> Socket;
  bool Message_Arrived = false;

  void Send(std::int32_t kind, const std::string& payload) override {
    if (Socket == nullptr) return;
    const std::string frame = Encode_Frame(kind, payload);
    Socket->write(frame.data(), static_cast<qint64>(frame.size()));
    Socket->flush();
    // An editor that does not read (and keeps stepping) holds the program
    // here, not the run-time's memory.
    while (Socket != nullptr && Socket->state() == QLocalSocket::ConnectedState &&
           Socket->bytesToWrite() > kMostQueuedBytes) {
      Socket->waitForBytesWritten(1000);
    }
  }

  void Wait_For_Message() override {
    Message_Arrived = false;
    // The desktop's own events run, so the program's windows repaint; a
    // click or a timer of the program waits until it goes on.
    while (!Message_Arrived && Socket != nullptr &&
           Socket->state() == QLocalSocket::ConnectedState) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents |
                                      QEventLoop::ExcludeUserInputEvents |
                                      QEventLoop::X11ExcludeTimers);
    }
  }

  void Poll_Messages() override {
    if (Socket == nullptr) return;
    // Asked between statements: only a look at the socket, no events of the
    // program run here.
    pollfd ready{static_cast<int>(Socket->socketDescriptor()), POLLIN, 0};
    if (::poll(&ready, 1, 0) > 0) Socket->waitForReadyRead(0);
  }
};

Qt_Debug_Channel g_channel;

}  // namespace

void Debug_Frame_Received(Runtime& rt, QLocalSocket* socket, const Frame& frame) {
  if (frame.Kind == kDebugStartTag) {
    const HostState& host = rt.Host;
    if (Debug_Session_Active() || host.Stand_Alone_Mode || host.Editor_Program_Flag ||
        host.Start_Request) {
      return;
    }
    g_channel.Socket = socket;
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [] {
      g_channel.Socket = nullptr;
      End_Debug_Session();
    });
    Start_Debug_Session(rt, g_channel, frame.Payload);
    return;
  }
  // Only the connection that opened the session steers it.
  if (!Debug_Session_Active() || socket != g_channel.Socket) return;
  Debug_Message(rt, frame.Kind, frame.Payload);
  g_channel.Message_Arrived = true;
}

}  // namespace mvx
