// The narrow window-platform interface through which the Qt-free core reaches
// the desktop, in five small interfaces by concern; a platform implements
// them all (Ui). Texts cross it in Windows-1252; implementations convert.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace mvx {

// Boxes and dialogs, modal.
class Dialog_Boxes {
 public:
  virtual ~Dialog_Boxes() = default;
  // The box of an error that ends the program (stand-alone mode).
  virtual void Show_Error_Box(const std::string& text) = 0;
  // The "Erreur Externe" box; the process stays up.
  virtual void Show_External_Error_Box(const std::string& text) = 0;

  enum class Answer { Yes, No, Ok, Cancel, Closed };
  // A modal message box with an OK button.
  virtual void Message_Box(const std::string& text) = 0;
  // A modal warning with Yes and No; Yes is the default button.
  virtual Answer Ask_Yes_No(const std::string& text) = 0;

  enum class Dialog_Kind { Information, Warning, Error, Confirmation };
  // A modal message dialog with OK, or with Yes and No.
  virtual Answer Message_Dialog(Dialog_Kind kind, const std::string& text, bool yes_no) = 0;
  // A modal input box: text holds the default and receives what was typed.
  // False when it was cancelled (text then keeps the default).
  virtual bool Input_Box(const std::string& title, const std::string& prompt,
                         std::string& text) = 0;
  // A file dialog (open or save) starting in directory with the filter
  // ("Text|*.txt|All|*.*"); false when cancelled.
  virtual bool Choose_File(bool save, const std::string& directory, const std::string& filter,
                           std::string& name) = 0;
};

// PRINT on the main window and on objects.
class Print_Surfaces {
 public:
  virtual ~Print_Surfaces() = default;
  // Draws one printed text on the main window with its top left corner at
  // (x, y) and answers its width in pixels. stay_on_line: the PRINT ended in ";".
  virtual int Print_On_Main_Window(const std::string& text, int x, int y, bool stay_on_line) = 0;
  // The print position was set (LOCATE of X, CLS), so the next text starts
  // where it says: a platform that keeps texts for a window still to come
  // (and answers their widths later) starts a new line of them.
  virtual void Print_Position_Set() {}

  // PRINT on an object other than the main window (FORM, PICTURE, EDIT,
  // MEMO, COMBO, LIST ...): drawn at (x, y) on a window or picture, which
  // answers Drawn with the width; added as a line or an item otherwise; a
  // 3D view takes a head-up text and answers Head_Up.
  enum class Print_Outcome { Drawn, Added, Head_Up, Missing, Wrong_Kind };
  virtual Print_Outcome Print_On_Object(int object, const std::string& text, int x, int y,
                                        bool stay_on_line, int& width) = 0;
  // PRINT_CLEAR: the head-up texts printed into 3D views go.
  virtual void Clear_Printed_3D() {}
};

// Keys and the objects INPUT reads from.
class Key_Input {
 public:
  virtual ~Key_Input() = default;
  // The highest key code held down or pressed since the last query, 0 if none.
  virtual int Scan_Code() = 0;
  // The next character typed for INPUT from the keyboard; -1 when none can come.
  virtual int Wait_For_Key() = 0;
  // The text of an EDIT or COMBO input source; nothing for other objects.
  virtual bool Input_Source_Text(int object, std::string& text) = 0;
  virtual void Focus_Input_Source(int object) = 0;
};

// The machine and the message loop: clock, screen, clipboard, windows.
class Machine_Services {
 public:
  virtual ~Machine_Services() = default;
  // Ends the application once control is back in the message loop.
  virtual void Request_Application_Terminate() = 0;
  // Lets pending window messages (events, timers) run.
  virtual void Process_Pending_Messages() = 0;
  // The same at each turn of a loop; a platform may skip it when messages
  // were let run a moment ago, since asking costs more than a tight turn.
  virtual void Process_Pending_Messages_In_Loop() { Process_Pending_Messages(); }
  // The main window becomes visible with its run shape (600 by 480, sizeable).
  virtual void Show_Main_Window_For_Run() = 0;
  virtual void Screen_Size(int& width, int& height) = 0;
  virtual std::string Clipboard_Text() = 0;
  // Sleeps without letting messages run.
  virtual void Sleep_Milliseconds(int milliseconds) = 0;
  // Milliseconds of a monotonic clock.
  virtual long long Tick_Count() = 0;
  // The handle of the top-level window with exactly that title, 0 if none.
  virtual long long Window_Handle_By_Title(const std::string& title) = 0;
};

// Editor mode: what the run tells the editor that started it.
class Editor_Channel {
 public:
  virtual ~Editor_Channel() = default;
  // A "line/message" text for the editor's window; dropped when none listens.
  virtual void Send_To_Editor(const std::string& text) = 0;
  // Another frame of the run for the editor (host/EditorLink.h names the
  // kinds; text in Windows-1252); dropped when none listens.
  virtual void Send_Frame_To_Editor(int kind, const std::string& text) { (void)kind, (void)text; }
};

// A whole platform: what Runtime::Platform holds.
class Ui : public Dialog_Boxes,
           public Print_Surfaces,
           public Key_Input,
           public Machine_Services,
           public Editor_Channel {};

// A platform that shows nothing: for the core's unit tests and tools.
class Silent_Ui : public Ui {
 public:
  void Show_Error_Box(const std::string& text) override { Last_Error_Box = text; }
  void Show_External_Error_Box(const std::string& text) override { Last_External_Error = text; }
  void Send_To_Editor(const std::string& text) override { Last_Editor_Text = text; }
  void Send_Frame_To_Editor(int kind, const std::string& text) override {
    Editor_Frames.emplace_back(kind, text);
  }
  void Request_Application_Terminate() override { Terminate_Requested = true; }
  void Process_Pending_Messages() override {}
  void Show_Main_Window_For_Run() override {}
  int Print_On_Main_Window(const std::string& text, int, int, bool stay_on_line) override {
    if (Printed.empty() || !Printed.back().second) {
      Printed.emplace_back(text, stay_on_line);
    } else {
      Printed.back().first += text;
      Printed.back().second = stay_on_line;
    }
    return static_cast<int>(text.size()) * 7;
  }
  void Screen_Size(int& width, int& height) override { width = 1024, height = 768; }
  std::string Clipboard_Text() override { return Clipboard; }
  int Scan_Code() override { return 0; }
  void Sleep_Milliseconds(int) override {}
  long long Tick_Count() override { return Ticks += 10; }
  void Message_Box(const std::string& text) override { Dialogs.push_back(text); }
  Answer Ask_Yes_No(const std::string& text) override {
    Dialogs.push_back(text);
    return Next_Answer;
  }

  Answer Message_Dialog(Dialog_Kind, const std::string& text, bool) override {
    Dialogs.push_back(text);
    return Next_Answer;
  }
  bool Input_Box(const std::string&, const std::string& prompt, std::string& text) override {
    Dialogs.push_back(prompt);
    if (Next_Answer == Answer::Cancel) return false;
    text = Next_Input;
    return true;
  }
  long long Window_Handle_By_Title(const std::string&) override { return 0; }
  bool Choose_File(bool, const std::string&, const std::string&, std::string& name) override {
    if (Next_Answer == Answer::Cancel) return false;
    name = Next_Input;
    return true;
  }
  Print_Outcome Print_On_Object(int, const std::string&, int, int, bool, int&) override {
    return Print_Outcome::Missing;
  }
  // Keys for INPUT come from Typed, one character at a time; -1 at its end.
  int Wait_For_Key() override {
    if (Typed.empty()) return -1;
    const int key = static_cast<unsigned char>(Typed.front());
    Typed.erase(0, 1);
    return key;
  }
  bool Input_Source_Text(int, std::string&) override { return false; }
  void Focus_Input_Source(int) override {}
  std::string Typed;

  std::vector<std::string> Dialogs;
  Answer Next_Answer = Answer::Yes;
  std::string Next_Input;
  long long Ticks = 0;

  // Printed lines; second: the line is still open (ended with ";").
  std::vector<std::pair<std::string, bool>> Printed;
  std::string Clipboard;
  std::string Last_Error_Box;
  std::string Last_External_Error;
  std::string Last_Editor_Text;
  std::vector<std::pair<int, std::string>> Editor_Frames;
  bool Terminate_Requested = false;
};

}  // namespace mvx
