#include "link/LinkServer.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "host/EditorLink.h"
#include "host/ProgramText.h"
#include "host/RunLoop.h"
#include "host/Runtime.h"
#include "host/SourcePreparation.h"
#include "link/DebugLink.h"
#include "objects/MainWindow.h"
#include "values/Cp1252.h"

namespace mvx {

Link_Server::Link_Server(Runtime& rt, Main_Window& window) : rt_(rt), window_(window) {
  const std::string path = Runtime_Socket_Path(::getpid());
  if (path.empty()) return;
  path_ = QString::fromStdString(path);
  QLocalServer::removeServer(path_);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_.listen(path_)) return;
  connect(&server_, &QLocalServer::newConnection, this, &Link_Server::Accept);
}

Link_Server::~Link_Server() {
  server_.close();
  if (!path_.isEmpty()) QLocalServer::removeServer(path_);
}

namespace {

// Bytes of unfinished frames held for all connections together.
std::size_t g_buffered_total = 0;

// What one connection holds; its share of the total goes with it.
struct Connection_Buffer {
  std::string Bytes;
  std::size_t Counted = 0;
  ~Connection_Buffer() { g_buffered_total -= Counted; }
  void Recount() {
    g_buffered_total = g_buffered_total - Counted + Bytes.size();
    Counted = Bytes.size();
  }
  void Drop() {
    std::string().swap(Bytes);
    Recount();
  }
};

}  // namespace

void Read_Frames(QLocalSocket* socket, QObject* context,
                 std::function<void(const Frame&)> on_frame) {
  auto buffer = std::make_shared<Connection_Buffer>();
  // A connection that stops in the middle of a frame is dropped: it would
  // hold its bytes for ever.
  auto* stall = new QTimer(socket);
  stall->setSingleShot(true);
  stall->setInterval(kLinkStallMilliseconds);
  QObject::connect(stall, &QTimer::timeout, socket, [socket, buffer] {
    if (!buffer->Bytes.empty()) socket->abort();
  });
  QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, buffer, stall] {
    stall->stop();
    buffer->Drop();
    socket->deleteLater();
  });
  QObject::connect(socket, &QLocalSocket::readyRead, context, [socket, buffer, stall, on_frame] {
    const QByteArray bytes = socket->readAll();
    if (g_buffered_total + static_cast<std::size_t>(bytes.size()) > kMaxLinkBuffered) {
      // Past what all connections together may hold: this one is dropped.
      buffer->Drop();
      return socket->abort();
    }
    buffer->Bytes.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    buffer->Recount();
    try {
      while (auto frame = Decode_Frame(buffer->Bytes)) {
        buffer->Recount();
        on_frame(*frame);
      }
    } catch (const std::length_error&) {
      buffer->Drop();
      return socket->abort();
    }
    buffer->Recount();
    if (buffer->Bytes.empty()) {
      stall->stop();
    } else {
      stall->start();
    }
  });
}

void Link_Server::Accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    Read_Frames(socket, this, [this, socket](const Frame& frame) {
      if (frame.Kind == kProgramTag) {
        Program_Received(frame.Payload);
      } else if (frame.Kind == kUserEventTag && frame.Payload.size() == 8) {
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
      } else if (Is_Debug_Kind(frame.Kind)) {
        Debug_Frame_Received(rt_, socket, frame);
      }
      // Any other tag is ignored, with no reply.
    });
  }
}

// Accepted unless a run from the editor is still going on.
void Link_Server::Program_Received(const std::string& bytes) {
  HostState& host = rt_.Host;
  if (host.Editor_Program_Flag) return;
  window_.move(0, 0);
  window_.resize(320, 240);
  host.Editor_Program_Flag = true;
  Forget_Editor_Connection();
  host.Source_Lines = Split_Program_Lines(Program_Text_To_Cp1252(bytes));
  host.Statement_List.clear();
  Statement_List_Changed(rt_);
  host.Line_Map.clear();
  window_.show();
  window_.raise();
  host.Start_Request = true;
}

namespace {

// One connection to the editor for a whole run, so that its frames arrive in
// the order they were sent. Owned by the application object.
QPointer<QLocalSocket> g_editor_socket;
bool g_editor_tried = false;

QLocalSocket* Editor_Connection(bool retry) {
  if (g_editor_socket != nullptr && g_editor_socket->state() == QLocalSocket::ConnectedState) {
    return g_editor_socket;
  }
  if (g_editor_tried && !retry) return nullptr;
  g_editor_tried = true;
  const std::string path = Editor_Socket_Path();
  if (path.empty() || QCoreApplication::instance() == nullptr) return nullptr;
  delete g_editor_socket;
  g_editor_socket = new QLocalSocket(QCoreApplication::instance());
  g_editor_socket->connectToServer(QString::fromStdString(path));
  if (!g_editor_socket->waitForConnected(300)) return nullptr;
  return g_editor_socket;
}

void Write_Frame(QLocalSocket* socket, std::int32_t kind, const std::string& cp1252_text) {
  const std::string frame = Encode_Frame(kind, Cp1252_To_Utf8(cp1252_text));
  socket->write(frame.data(), static_cast<qint64>(frame.size()));
  socket->flush();
}

}  // namespace

void Send_Text_To_Editor(const std::string& cp1252_text) {
  QLocalSocket* socket = Editor_Connection(true);
  if (socket == nullptr) return;
  Write_Frame(socket, kEditorTextTag, cp1252_text);
  Finish_Editor_Frames();
}

void Send_Frame_To_Editor_Link(std::int32_t kind, const std::string& cp1252_text) {
  // Tried once per run: printing must not wait for an editor that is not there.
  QLocalSocket* socket = Editor_Connection(false);
  if (socket != nullptr) Write_Frame(socket, kind, cp1252_text);
}

void Finish_Editor_Frames() {
  QLocalSocket* socket = g_editor_socket;
  while (socket != nullptr && socket->state() == QLocalSocket::ConnectedState &&
         socket->bytesToWrite() > 0 && socket->waitForBytesWritten(2000)) {
  }
}

void Forget_Editor_Connection() {
  Finish_Editor_Frames();
  g_editor_tried = false;
}

}  // namespace mvx
