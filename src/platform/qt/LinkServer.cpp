/*
 * Opens the run-time's end of the editor link and handles what arrives on it. The constructor
 * listens on a local socket whose path comes from this process id. Each accepted connection keeps
 * a byte buffer that frames are decoded from. A program frame replaces the host's source lines and
 * sets Start_Request, which the main window's Timer1 later acts on. A user-event frame enters its
 * two numbers into the runtime at once. Send_Text_To_Editor goes the other way: it makes a short,
 * blocking connection to the editor's socket.
 */
#include "platform/qt/LinkServer.h"

#include <unistd.h>
#include <QLocalSocket>

#include "host/EditorLink.h"
#include "host/ProgramText.h"
#include "host/RunLoop.h"
#include "host/Runtime.h"
#include "host/SourcePreparation.h"
#include "platform/qt/MainWindow.h"
#include "values/Cp1252.h"

namespace mvx {

Link_Server::Link_Server(Runtime& rt, Main_Window& window) : rt_(rt), window_(window) {
  const std::string path = Runtime_Socket_Path(::getpid());
  if (path.empty()) return;
  path_ = QString::fromStdString(path);
  // Removes a socket file left at this path, so that listen can claim the path again.
  QLocalServer::removeServer(path_);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  // If listening fails, no connection handler is attached and the run goes on without the link;
  // path_ is still set, so the destructor removes the path anyway.
  if (!server_.listen(path_)) return;
  connect(&server_, &QLocalServer::newConnection, this, &Link_Server::Accept);
}

Link_Server::~Link_Server() {
  server_.close();
  if (!path_.isEmpty()) QLocalServer::removeServer(path_);
}

void Read_Frames(QLocalSocket* socket, QObject* context,
                 std::function<void(const Frame&)> on_frame) {
  // Shared by every copy of the handler, so bytes of an unfinished frame survive until the next
  // readyRead.
  auto buffer = std::make_shared<std::string>();
  QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  QObject::connect(socket, &QLocalSocket::readyRead, context, [socket, buffer, on_frame] {
    const QByteArray bytes = socket->readAll();
    buffer->append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Every frame that decodes from the buffer is handled in turn; a length_error from decoding
    // drops the whole connection.
    try {
      while (auto frame = Decode_Frame(*buffer)) on_frame(*frame);
    } catch (const std::length_error&) {
      socket->abort();
    }
  });
}

void Link_Server::Accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    Read_Frames(socket, this, [this](const Frame& frame) {
      if (frame.Kind == kProgramTag) {
        Program_Received(frame.Payload);
      } else if (frame.Kind == kUserEventTag && frame.Payload.size() == 8) {
        // The 8 bytes are two little-endian 32-bit signed numbers: for example, 01 00 00 00 FF FF
        // FF FF gives 1 and -1.
        std::int32_t values[2];
        for (int k = 0; k < 2; ++k) {
          std::uint32_t v = 0;
          for (int b = 3; b >= 0; --b) {
            v = (v << 8) |
                static_cast<unsigned char>(frame.Payload[static_cast<std::size_t>(4 * k + b)]);
          }
          values[k] = static_cast<std::int32_t>(v);
        }
        Run_Guarded(rt_, [this, values] { Enter_User_Event(rt_, values[0], values[1]); });
      }
      // Any other tag is ignored, with no reply.
    });
  }
}

// Accepted unless a run from the editor is still going on.
void Link_Server::Program_Received(const std::string& bytes) {
  HostState& host = rt_.Host;
  // While an editor program is flagged, a new one is dropped without any answer.
  if (host.Editor_Program_Flag) return;
  window_.move(0, 0);
  window_.resize(320, 240);
  host.Editor_Program_Flag = true;
  host.Source_Lines = Split_Program_Lines(Program_Text_To_Cp1252(bytes));
  host.Statement_List.clear();
  Statement_List_Changed(host);
  host.Line_Map.clear();
  window_.show();
  window_.raise();
  // Nothing runs here: Timer1 sees the request within 300 ms and starts the run.
  host.Start_Request = true;
}

// Returns silently when there is no editor path or no connection within 300 ms; it may block for
// up to 1.3 s in all.
void Send_Text_To_Editor(const std::string& cp1252_text) {
  const std::string path = Editor_Socket_Path();
  if (path.empty()) return;
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(path));
  if (!socket.waitForConnected(300)) return;
  const std::string frame = Encode_Frame(kEditorTextTag, Cp1252_To_Utf8(cp1252_text));
  socket.write(frame.data(), static_cast<qint64>(frame.size()));
  socket.waitForBytesWritten(1000);
  socket.disconnectFromServer();
}

}  // namespace mvx
