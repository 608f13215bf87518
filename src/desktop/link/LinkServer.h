// The run-time's end of the link: programs from the editor (tag 40) and user
// events from any program of the same user arrive here.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <functional>

#include "host/EditorLink.h"

class QLocalSocket;

namespace mvx {

struct Runtime;
class Main_Window;

class Link_Server : public QObject {
  Q_OBJECT

 public:
  Link_Server(Runtime& rt, Main_Window& window);
  ~Link_Server() override;

 private:
  void Accept();
  void Program_Received(const std::string& bytes);

  Runtime& rt_;
  Main_Window& window_;
  QLocalServer server_;
  QString path_;
};

// Collects what arrives on socket into frames and hands each to on_frame; a
// frame announcing an absurd length ends the connection, and so do bytes past
// what all connections together may hold and a frame left unfinished too long.
void Read_Frames(QLocalSocket* socket, QObject* context,
                 std::function<void(const Frame&)> on_frame);

// Sends one text to the editor and waits until it is written; dropped when
// no editor listens.
void Send_Text_To_Editor(const std::string& cp1252_text);
// Another frame of the run for the editor (host/EditorLink.h), on the same
// connection; the connection is tried once per run.
void Send_Frame_To_Editor_Link(std::int32_t kind, const std::string& cp1252_text);
// Waits until what was sent to the editor is written.
void Finish_Editor_Frames();
// A new run: the connection will be tried again.
void Forget_Editor_Connection();

}  // namespace mvx
