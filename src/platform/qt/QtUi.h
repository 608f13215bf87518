// The Qt side of the platform interface: errors and messages are real
// message boxes. Behind the terminal platform (the windowed half of
// morvantex-cli) it is asked only what needs windows, and INPUT also takes
// keys typed outside them (Set_Outside_Keys).
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "ui/DesktopHalf.h"
#include "ui/Ui.h"

namespace mvx {

class Qt_Ui : public Ui {
 public:
  void Show_Error_Box(const std::string& text) override;
  void Show_External_Error_Box(const std::string& text) override;
  void Send_To_Editor(const std::string& text) override;
  void Send_Frame_To_Editor(int kind, const std::string& text) override;
  void Request_Application_Terminate() override;
  void Process_Pending_Messages() override;
  void Process_Pending_Messages_In_Loop() override;
  void Show_Main_Window_For_Run() override;
  int Print_On_Main_Window(const std::string& text, int x, int y, bool stay_on_line) override;
  void Screen_Size(int& width, int& height) override;
  std::string Clipboard_Text() override;
  int Scan_Code() override;
  void Sleep_Milliseconds(int milliseconds) override;
  long long Tick_Count() override;
  void Message_Box(const std::string& text) override;
  Answer Ask_Yes_No(const std::string& text) override;
  Answer Message_Dialog(Dialog_Kind kind, const std::string& text, bool yes_no) override;
  bool Input_Box(const std::string& title, const std::string& prompt, std::string& text) override;
  long long Window_Handle_By_Title(const std::string& title) override;
  bool Choose_File(bool save, const std::string& directory, const std::string& filter,
                   std::string& name) override;
  Print_Outcome Print_On_Object(int object, const std::string& text, int x, int y,
                                bool stay_on_line, int& width) override;
  void Clear_Printed_3D() override;
  int Wait_For_Key() override;
  bool Input_Source_Text(int object, std::string& text) override;
  void Focus_Input_Source(int object) override;
  // Keys typed outside the windows for INPUT: read while they may come, and
  // once they end INPUT waits only while events can still arrive
  // (Set_Events_Pending). Without them INPUT ends with the main window.
  void Set_Outside_Keys(Key_Reader read_key) { outside_keys_ = read_key; }
  void Set_Events_Pending(std::function<bool()> pending) { events_pending_ = std::move(pending); }

  void Set_Main_Window(class Main_Window* window) { main_window_ = window; }
  void Set_Event_Loop_Running(bool running) { event_loop_running_ = running; }

  bool Terminate_Requested() const { return terminate_requested_; }
  bool Error_Shown() const { return error_shown_; }

 private:
  std::chrono::steady_clock::time_point messages_processed_{};
  Key_Reader outside_keys_ = nullptr;
  Main_Window* main_window_ = nullptr;
  bool terminate_requested_ = false;
  bool error_shown_ = false;
  bool event_loop_running_ = false;
  bool input_ended_ = false;  // the outside keys reached their end
  std::function<bool()> events_pending_;
};

}  // namespace mvx
