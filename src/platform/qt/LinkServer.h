// The run-time's end of the link: programs from the editor (tag 40) and user
// events from any program of the same user arrive here.
#pragma once

#include <QLocalServer>
#include <QObject>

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

// Sends one text to the editor; dropped when no editor listens.
void Send_Text_To_Editor(const std::string& cp1252_text);

}  // namespace mvx
