// The source editor: edits programs with the language's highlighter, runs
// them in a run-time it starts in editor mode, shows the error line that the
// run-time sends back, and makes stand-alone executables.
#pragma once

#include <QLabel>
#include <QLocalServer>
#include <QMainWindow>
#include <QProcess>
#include <QString>

class QsciScintilla;

namespace mvx {

class Debug_Panel;
class Editor_Help;

class Editor_Window : public QMainWindow {
  Q_OBJECT

 public:
  explicit Editor_Window(const QString& tools_folder);
  bool Open_File(const QString& path);
  // Sends the program to a run-time started for it (F9).
  void Run();
  QsciScintilla* Text() { return text_; }
  Editor_Help* Help() { return help_; }
  Debug_Panel* Debugger() { return debugger_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void New_File();
  void Open();
  bool Save();
  bool Save_As();
  void Make_Executable();
  void Listen();
  void Text_Received(const QString& text);
  void Show_Error_Line(int line, const QString& message);
  void Update_Title();
  bool Keep_Changes();

  QString tools_;
  QString path_;
  QsciScintilla* text_;
  QLabel* status_;
  QLocalServer link_;
  QProcess runtime_;
  int error_marker_ = 0;
  Editor_Help* help_ = nullptr;
  Debug_Panel* debugger_ = nullptr;
};

}  // namespace mvx
