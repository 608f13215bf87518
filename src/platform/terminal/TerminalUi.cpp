#include "platform/terminal/TerminalUi.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "host/Modules.h"
#include "host/Runtime.h"
#include "platform/terminal/PrintedOutput.h"
#include "platform/terminal/ProblemReport.h"
#include "values/Cp1252.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

void Write_Error_Line(const std::string& line) {
  Flush_Printed();
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

// A text this far from the corner lies outside any main window a run can
// have before its windows exist (they start at 600 by 480): it can never
// show, so it need not wait for them.
constexpr int kFarOff = 4096;
// More texts than this waiting for the window: the window comes and draws them.
constexpr std::size_t kMostWaiting = 512;

}  // namespace

std::string Terminal_Line(const std::string& cp1252_text) {
  std::string line;
  for (std::size_t i = 0; i < cp1252_text.size(); ++i) {
    const char c = cp1252_text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < cp1252_text.size() && cp1252_text[i + 1] == '\n') ++i;
      if (!line.empty() && line.back() != ' ') line += ' ';
      continue;
    }
    line += c;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return Cp1252_To_Utf8(line);
}

namespace {

// Bytes read from standard input but not given out yet (the tail of a
// sequence that turned out not to be UTF-8).
std::string g_unread_input;

// One byte of standard input within timeout_ms; -1 when none came.
int Read_Input_Byte(int timeout_ms, bool& input_ended) {
  if (!g_unread_input.empty()) {
    const auto c = static_cast<unsigned char>(g_unread_input.front());
    g_unread_input.erase(0, 1);
    return c;
  }
  if (input_ended) return -1;
  // What was printed before the program asks is seen before the answer is typed.
  Flush_Printed();
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (::poll(&input, 1, timeout_ms) <= 0) return -1;
  unsigned char c = 0;
  if (::read(STDIN_FILENO, &c, 1) <= 0) {
    input_ended = true;
    return -1;
  }
  return c;
}

}  // namespace

int Read_Terminal_Key(int timeout_ms, bool& input_ended) {
  const int c = Read_Input_Byte(timeout_ms, input_ended);
  if (c < 0) return -1;
  if (c == '\n') return 13;
  if (c == '\r') return -1;
  // The terminal types UTF-8: a character arrives as the program's
  // Windows-1252 byte, as printing converts it the other way ('?' outside it).
  const int length = c >= 0xF0 && c <= 0xF7 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  if (length == 1 || c > 0xF7) return c;
  std::string sequence(1, static_cast<char>(c));
  bool ended = input_ended;
  while (static_cast<int>(sequence.size()) < length) {
    // The rest of a character is written with it: a generous wait is enough.
    const int next = Read_Input_Byte(1000, ended);
    if (next < 0) break;
    sequence += static_cast<char>(next);
    if ((next & 0xC0) != 0x80) break;
  }
  const std::string converted = Utf8_To_Cp1252(sequence);
  if (static_cast<int>(sequence.size()) == length && converted.size() == 1)
    return static_cast<unsigned char>(converted[0]);
  // Not UTF-8: the bytes as they are, one at a time.
  // The end of the input, if it came, is found again once they are out.
  g_unread_input.insert(0, sequence.substr(1));
  return c;
}

Terminal_Ui::Terminal_Ui(Terminal_Options options) : options_(std::move(options)) {
  std::string item;
  for (char c : options_.Answers) {
    if (c == ',') {
      answers_.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  if (!item.empty() || !options_.Answers.empty()) answers_.push_back(item);
}

Terminal_Ui::~Terminal_Ui() = default;

void Terminal_Ui::Load_Desktop() {
  // Loaded once: a half that failed to start is not tried again.
  if (desktop_ != nullptr || rt_ == nullptr || Module_Loaded("desktop")) return;
  Load_Module(*rt_, "desktop");
  const auto make =
      reinterpret_cast<Make_Desktop_Half>(Module_Function("desktop", kMakeDesktopHalf));
  if (make == nullptr) throw External_Error("Cannot start the windows: the module lacks them");
  Attach_Desktop(std::unique_ptr<Desktop_Half>(make(*rt_, options_, Read_Terminal_Key)));
}

Ui& Terminal_Ui::Desktop() {
  Load_Desktop();
  if (desktop_ == nullptr) throw External_Error("The windows could not be started");
  return desktop_->Platform();
}

void Terminal_Ui::Attach_Desktop(std::unique_ptr<Desktop_Half> desktop) {
  desktop_ = std::move(desktop);
  Ui& window = desktop_->Platform();
  if (shown_for_run_) window.Show_Main_Window_For_Run();
  std::vector<Printed> printed;
  printed.swap(printed_);
  // The widths of the line still open, which the print position lacks.
  int end = 0, open_line = 0;
  for (const Printed& p : printed) {
    if (!p.Continues) open_line = 0;
    const int x = p.Continues ? end : p.X;
    const int width = window.Print_On_Main_Window(p.Text, x, p.Y, p.Stay_On_Line);
    end = x + width;
    open_line += width;
  }
  if (rt_ != nullptr && continuing_) rt_->Print.X += open_line;
  continuing_ = false;
}

int Terminal_Ui::Finish(Runtime& rt) {
  // A terminated run waits for nothing; its caller gives its exit code.
  if (terminate_requested_) return 0;
  // A start asked for (CHAIN) or queued events need the message loop.
  if (desktop_ == nullptr && (rt.Host.Start_Request || rt.Stacks.Queue_Running)) Load_Desktop();
  return desktop_ != nullptr ? desktop_->Wait_For_Events(rt) : 0;
}

std::string Terminal_Ui::Next_Answer() {
  if (answers_.empty()) return {};
  std::string answer = answers_.front();
  answers_.pop_front();
  return answer;
}

void Terminal_Ui::Show_Error_Box(const std::string& text) {
  error_shown_ = true;
  Write_Error_Line(Terminal_Line(text));
  Write_Json(text, false);
}

void Terminal_Ui::Show_External_Error_Box(const std::string& text) {
  // The statements after the failed one did not run: the program stopped.
  external_error_shown_ = true;
  Write_Error_Line(Terminal_Line(text));
  Write_Json(text, true);
}

void Terminal_Ui::Write_Json(const std::string& text, bool external) {
  if (!json_ || rt_ == nullptr) return;
  Write_Error_Line(Problem_Json(Problem_Of_Run(*rt_, text, json_source_, external), json_file_));
}

void Terminal_Ui::Send_To_Editor(const std::string& text) {
  Desktop().Send_To_Editor(text);
}

void Terminal_Ui::Request_Application_Terminate() {
  terminate_requested_ = true;
  if (desktop_ != nullptr) desktop_->Platform().Request_Application_Terminate();
}

void Terminal_Ui::Process_Pending_Messages() {
  if (desktop_ != nullptr) desktop_->Platform().Process_Pending_Messages();
}

void Terminal_Ui::Process_Pending_Messages_In_Loop() {
  if (desktop_ != nullptr) desktop_->Platform().Process_Pending_Messages_In_Loop();
}

void Terminal_Ui::Show_Main_Window_For_Run() {
  shown_for_run_ = true;
  if (desktop_ != nullptr) desktop_->Platform().Show_Main_Window_For_Run();
}

void Terminal_Ui::Echo(const std::string& text, bool stay_on_line) {
  std::string line = Cp1252_To_Utf8(text);
  if (!stay_on_line) line += '\n';
  Write_Printed(line);
}

// Kept until the window comes.
void Terminal_Ui::Keep_Printed(Printed printed) {
  // A whole line beyond the corner can never show; a text a line continues
  // from is kept for its width.
  if (!printed.Stay_On_Line && !printed.Continues &&
      (printed.X >= kFarOff || printed.Y >= kFarOff)) {
    return;
  }
  printed_.push_back(std::move(printed));
}

void Terminal_Ui::Make_Room() {
  // Too many waiting: the window comes and draws them (and gives the print
  // position the widths it lacks).
  if (desktop_ == nullptr && printed_.size() >= kMostWaiting) Load_Desktop();
}

int Terminal_Ui::Print_On_Main_Window(const std::string& text, int x, int y, bool stay_on_line) {
  Echo(text, stay_on_line);
  const bool continues = continuing_;
  Make_Room();
  if (desktop_ == nullptr) {
    // Its width comes with the window: the print position stays where it
    // is, and a text that stays on its line is continued from.
    Keep_Printed({text, continues ? 0 : x, y, stay_on_line, continues});
    continuing_ = stay_on_line;
    return 0;
  }
  continuing_ = false;
  // The window came in between: the print position has its widths now.
  if (continues && rt_ != nullptr) x = Integer_From_Real(rt_->Print.X);
  return desktop_->Platform().Print_On_Main_Window(text, x, y, stay_on_line);
}

void Terminal_Ui::Print_Position_Set() {
  continuing_ = false;
}

void Terminal_Ui::Screen_Size(int& width, int& height) {
  Desktop().Screen_Size(width, height);
}

std::string Terminal_Ui::Clipboard_Text() {
  return Desktop().Clipboard_Text();
}

int Terminal_Ui::Scan_Code() {
  // Before the windows exist no key can have reached them.
  return desktop_ != nullptr ? desktop_->Platform().Scan_Code() : 0;
}

void Terminal_Ui::Sleep_Milliseconds(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

long long Terminal_Ui::Tick_Count() {
  static const auto first = std::chrono::steady_clock::now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               first)
      .count();
}

void Terminal_Ui::Message_Box(const std::string& text) {
  Write_Error_Line("[dialog] " + Terminal_Line(text));
  Next_Answer();
}

Ui::Answer Terminal_Ui::Ask_Yes_No(const std::string& text) {
  Write_Error_Line("[dialog] " + Terminal_Line(text));
  const std::string answer = Next_Answer();
  if (answer == "no") return Answer::No;
  if (answer == "yes" || answer.empty()) return Answer::Yes;
  return Answer::Closed;
}

Ui::Answer Terminal_Ui::Message_Dialog(Dialog_Kind, const std::string& text, bool yes_no) {
  Write_Error_Line("[dialog] " + Terminal_Line(text));
  const std::string answer = Next_Answer();
  if (answer.empty()) return yes_no ? Answer::Yes : Answer::Ok;
  if (answer == "yes") return Answer::Yes;
  if (answer == "no") return Answer::No;
  if (answer == "ok") return Answer::Ok;
  if (answer == "cancel") return Answer::Cancel;
  return Answer::Closed;
}

bool Terminal_Ui::Input_Box(const std::string& title, const std::string& prompt,
                            std::string& text) {
  Write_Error_Line("[dialog] " + Terminal_Line(title.empty() ? prompt : title + " " + prompt));
  const std::string answer = Next_Answer();
  if (answer.starts_with("text:")) {
    text = Utf8_To_Cp1252(answer.substr(5));
    return true;
  }
  return answer != "cancel" && answer != "no";
}

bool Terminal_Ui::Choose_File(bool save, const std::string&, const std::string&,
                              std::string& name) {
  Write_Error_Line(std::string("[dialog] ") + (save ? "Save" : "Open") + " file");
  const std::string answer = Next_Answer();
  if (!answer.starts_with("text:")) return false;
  name = Utf8_To_Cp1252(answer.substr(5));
  return true;
}

long long Terminal_Ui::Window_Handle_By_Title(const std::string& title) {
  return Desktop().Window_Handle_By_Title(title);
}

Ui::Print_Outcome Terminal_Ui::Print_On_Object(int object, const std::string& text, int x, int y,
                                               bool stay_on_line, int& width) {
  return Desktop().Print_On_Object(object, text, x, y, stay_on_line, width);
}

void Terminal_Ui::Clear_Printed_3D() {
  // Without windows there is no 3D view to have printed in.
  if (desktop_ != nullptr) desktop_->Platform().Clear_Printed_3D();
}

int Terminal_Ui::Wait_For_Key() {
  if (desktop_ != nullptr) return desktop_->Platform().Wait_For_Key();
  // Nothing but standard input can type before the windows exist.
  while (!input_ended_ && !terminate_requested_) {
    const int key = Read_Terminal_Key(10, input_ended_);
    if (key >= 0) return key;
  }
  return -1;
}

bool Terminal_Ui::Input_Source_Text(int object, std::string& text) {
  return Desktop().Input_Source_Text(object, text);
}

void Terminal_Ui::Focus_Input_Source(int object) {
  Desktop().Focus_Input_Source(object);
}

}  // namespace mvx
