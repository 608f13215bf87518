// The terminal run-time's platform (morvantex-cli): printed lines go to
// standard output, error boxes and dialogs to standard error, answered from
// a script. The windows are a second half loaded only when a program first
// needs one (an object, a window function, a printed width), so a program
// that only computes and prints never loads the window libraries.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ui/DesktopHalf.h"
#include "ui/Ui.h"

namespace mvx {

struct Runtime;

class Terminal_Ui : public Ui {
 public:
  explicit Terminal_Ui(Terminal_Options options);
  ~Terminal_Ui() override;

  void Show_Error_Box(const std::string& text) override;
  void Show_External_Error_Box(const std::string& text) override;
  void Send_To_Editor(const std::string& text) override;
  void Request_Application_Terminate() override;
  void Process_Pending_Messages() override;
  void Process_Pending_Messages_In_Loop() override;
  void Show_Main_Window_For_Run() override;
  int Print_On_Main_Window(const std::string& text, int x, int y, bool stay_on_line) override;
  void Print_Position_Set() override;
  void Screen_Size(int& width, int& height) override;
  std::string Clipboard_Text() override;
  int Scan_Code() override;
  void Sleep_Milliseconds(int milliseconds) override;
  long long Tick_Count() override;
  void Message_Box(const std::string& text) override;
  Answer Ask_Yes_No(const std::string& text) override;
  Answer Message_Dialog(Dialog_Kind kind, const std::string& text, bool yes_no) override;
  bool Input_Box(const std::string& title, const std::string& prompt, std::string& text) override;
  bool Choose_File(bool save, const std::string& directory, const std::string& filter,
                   std::string& name) override;
  long long Window_Handle_By_Title(const std::string& title) override;
  Print_Outcome Print_On_Object(int object, const std::string& text, int x, int y,
                                bool stay_on_line, int& width) override;
  void Clear_Printed_3D() override;
  int Wait_For_Key() override;
  bool Input_Source_Text(int object, std::string& text) override;
  void Focus_Input_Source(int object) override;

  // The run-time this platform serves; the windowed half is loaded into it.
  void Set_Runtime(Runtime* rt) { rt_ = rt; }
  const Terminal_Options& Options() const { return options_; }
  // Loads the windowed half now if it is not loaded yet (throws External_Error).
  void Load_Desktop();
  bool Desktop_Loaded() const { return desktop_ != nullptr; }
  // The end of a run: the message loop if events may come, and its exit
  // code (that of a terminated run is its caller's to give).
  int Finish(Runtime& rt);
  // The windowed half goes before the run-time it refers to.
  void Release_Desktop() { desktop_.reset(); }

  // From now on an error that stops the run is also written as one JSON
  // line on standard error, after its catalogue line; source: the program's
  // lines as read from file.
  void Report_Errors_As_Json(std::string file, std::vector<std::string> source) {
    json_file_ = std::move(file);
    json_source_ = std::move(source);
    json_ = true;
  }

  bool Terminate_Requested() const { return terminate_requested_; }
  bool Error_Shown() const { return error_shown_; }
  // An "Erreur Externe" report stopped the program or one of its events.
  bool External_Error_Shown() const { return external_error_shown_; }
  bool Script_Failed() const { return desktop_ != nullptr && desktop_->Script_Failed(); }

 private:
  std::string Next_Answer();
  Ui& Desktop();
  // From now on what needs windows goes to the windowed half, starting with
  // the texts printed before.
  void Attach_Desktop(std::unique_ptr<Desktop_Half> desktop);

  void Write_Json(const std::string& text, bool external);

  Terminal_Options options_;
  bool json_ = false;
  std::string json_file_;
  std::vector<std::string> json_source_;
  std::deque<std::string> answers_;
  std::unique_ptr<Desktop_Half> desktop_;
  Runtime* rt_ = nullptr;
  bool terminate_requested_ = false;
  bool error_shown_ = false;
  bool external_error_shown_ = false;
  bool shown_for_run_ = false;
  bool input_ended_ = false;
  // Texts printed on the main window before it existed, drawn when it comes;
  // a text that continues a line starts where the one before it ends, which
  // only the window's font can tell.
  struct Printed {
    std::string Text;
    int X, Y;
    bool Stay_On_Line;
    bool Continues;
  };
  std::vector<Printed> printed_;
  // The last text on the main window stayed on its line while no window
  // knew its width: the print position lacks it, and the next text on the
  // line goes on from it. Set back by a new line, LOCATE and CLS.
  bool continuing_ = false;
  void Keep_Printed(Printed printed);
  void Make_Room();
  void Echo(const std::string& text, bool stay_on_line);
};

// One line for the terminal: Windows-1252 to UTF-8, line breaks as blanks.
std::string Terminal_Line(const std::string& cp1252_text);
// One character typed on standard input within timeout_ms: the key code
// (a line end is Enter, 13), -1 when none came, and input_ended set at the
// end of the input.
int Read_Terminal_Key(int timeout_ms, bool& input_ended);

}  // namespace mvx
