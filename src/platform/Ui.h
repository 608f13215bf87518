// The narrow window-platform interface through which the Qt-free core reaches
// the desktop. Texts cross it in Windows-1252; implementations convert.
#pragma once

#include <string>

namespace mvx {

class Ui {
 public:
  virtual ~Ui() = default;

  // The box of an error that ends the program (stand-alone mode).
  virtual void Show_Error_Box(const std::string& text) = 0;
  // The "Erreur Externe" box; the process stays up.
  virtual void Show_External_Error_Box(const std::string& text) = 0;
  // Editor mode: a "line/message" text for the editor's window; dropped when none listens.
  virtual void Send_To_Editor(const std::string& text) = 0;
  // Ends the application once control is back in the message loop.
  virtual void Request_Application_Terminate() = 0;
  // Lets pending window messages (events, timers) run.
  virtual void Process_Pending_Messages() = 0;
  // The main window becomes visible with its run shape (600 by 480, sizeable).
  virtual void Show_Main_Window_For_Run() = 0;
};

// A platform that shows nothing: for the core's unit tests and tools.
class Silent_Ui : public Ui {
 public:
  void Show_Error_Box(const std::string& text) override { Last_Error_Box = text; }
  void Show_External_Error_Box(const std::string& text) override { Last_External_Error = text; }
  void Send_To_Editor(const std::string& text) override { Last_Editor_Text = text; }
  void Request_Application_Terminate() override { Terminate_Requested = true; }
  void Process_Pending_Messages() override {}
  void Show_Main_Window_For_Run() override {}

  std::string Last_Error_Box;
  std::string Last_External_Error;
  std::string Last_Editor_Text;
  bool Terminate_Requested = false;
};

}  // namespace mvx
