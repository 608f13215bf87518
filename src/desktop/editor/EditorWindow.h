// The source editor: edits programs with the language's highlighter, runs
// them in a run-time it starts in editor mode (F9; Shift+F9 stops it), keeps
// what the run printed and its errors in the output pane, marks the line of
// every error, and makes stand-alone executables.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QString>

class QDockWidget;
class QMenu;
class QToolBar;
class QsciScintilla;

namespace mvx {

class Editing_Tools;
class Editor_Settings;
class Live_Check;
class Debug_Panel;
class Editor_Help;
class Find_Bar;
class Output_Pane;
class Recent_Files;
class Run_Control;

class Editor_Window : public QMainWindow {
  Q_OBJECT

 public:
  explicit Editor_Window(const QString& tools_folder);
  bool Open_File(const QString& path);
  // An example opens as a copy with no file: a save asks where to.
  bool Open_Example(const QString& path);
  // The File menu's examples are those of folder.
  void Show_Examples_Of(const QString& folder);
  // Packs the text as it stands into the executable output; false (the
  // reason in the status bar) when it cannot be made.
  bool Pack(const QString& output);
  // The file being edited, "" for an untitled text or an example's copy.
  const QString& Path() const { return path_; }
  QLabel* Status() { return status_; }
  // Sends the program to a run-time started for it (F9); a run going on is
  // stopped first, so F9 also starts again.
  void Run();
  // Ends the run-time at once (Shift+F9).
  void Stop();
  QsciScintilla* Text() { return text_; }
  Editor_Help* Help() { return help_; }
  Run_Control* Runner() { return runner_; }
  Output_Pane* Output() { return output_; }
  Find_Bar* Finder() { return finder_; }
  Editing_Tools* Editing() { return editing_; }
  Recent_Files* Recent() { return recent_; }
  Editor_Settings* Settings() { return settings_; }
  Live_Check* Checker() { return live_check_; }
  // The run's state in the status bar.
  QLabel* Run_State() { return run_state_; }
  // The menus and the tool bar others add their actions to.
  QMenu* Run_Menu() { return run_menu_; }
  QMenu* Examples_Menu() { return examples_menu_; }
  QMenu* View_Menu() { return view_menu_; }
  QToolBar* Run_Bar() { return run_bar_; }
  // The line (from 1) marked as an error's, 0 when none is.
  int Error_Line() const;
  // The program text of the last run, as it was sent.
  const QString& Program_Run() const { return program_run_; }
  Debug_Panel* Debugger() { return debugger_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Build_Menus();
  void Build_View_Menu();
  void New_File();
  void Open();
  bool Save();
  bool Save_As();
  void Make_Executable();
  void Go_To_Line_Asked();
  void Error_Received(int line, const QString& message, const QString& statement,
                      const QString& unreduced);
  void External_Error_Received(int line, const QString& report);
  void Show_Error_Line(int line, const QString& message);
  // Empties what the last run left: its output, error mark and states.
  void Clear_Last_Run();
  void Update_Title();
  bool Load_Text(const QString& path);
  // Writes the text to path; "" on success, else why not.
  QString Write_Text(const QString& path);
  // A save that failed: true when the user would save under another name.
  bool Save_Elsewhere_Asked(const QString& path, const QString& reason);
  QString Name_Shown() const;
  bool Keep_Changes();

  QString tools_;
  QString path_;
  QString example_name_;  // the example the text is a copy of
  QString folder_;        // the program's folder: runs start there, dialogs open there
  QString program_run_;
  QsciScintilla* text_;
  QLabel* status_;
  QLabel* run_state_;
  int error_marker_ = 0;
  bool error_shown_ = false;  // by the run going on or the last one
  Editor_Help* help_ = nullptr;
  Run_Control* runner_ = nullptr;
  Output_Pane* output_ = nullptr;
  QDockWidget* output_dock_ = nullptr;
  Find_Bar* finder_ = nullptr;
  Editing_Tools* editing_ = nullptr;
  Editor_Settings* settings_ = nullptr;
  Live_Check* live_check_ = nullptr;
  Recent_Files* recent_ = nullptr;
  QMenu* run_menu_ = nullptr;
  QMenu* examples_menu_ = nullptr;
  QMenu* view_menu_ = nullptr;
  QToolBar* run_bar_ = nullptr;
  Debug_Panel* debugger_ = nullptr;
};

}  // namespace mvx
