// The editor's debugger: breakpoints in the margin, the Debug menu and
// toolbar (debug, pause, steps, continue), the line where the program
// stopped, and a pane with its variables and arrays (SUB locals too) and
// its return stack of GOSUB and SUB calls.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QAction;
class QDockWidget;
class QLabel;
class QMainWindow;
class QProcess;
class QTreeWidget;
class QTreeWidgetItem;
class QsciScintilla;

namespace mvx {

class Debug_Client;

class Debug_Panel : public QWidget {
  Q_OBJECT

 public:
  // program_folder gives the folder of the program being edited ("" when
  // it has none): the run starts there. runtime is the editor's run-time process, so that
  // what stops a run stops a debugged one too.
  Debug_Panel(QMainWindow* window, QsciScintilla* text, QProcess& runtime, QString tools_folder,
              std::function<QString()> program_folder);

  // Starts a debugged run: to the first breakpoint, or stopped before the
  // first statement.
  void Start(bool step_first);
  void Toggle_Breakpoint(int line);  // 0-based, as the editor counts
  QList<int> Breakpoints() const;    // 1-based source lines

  Debug_Client* Client() { return client_; }
  QTreeWidget* Variables() { return variables_; }
  QTreeWidget* Stack() { return stack_; }
  QLabel* State() { return state_; }
  QDockWidget* Dock() { return dock_; }
  int Paused_Line() const { return paused_line_; }
  QAction* Action(const QString& name) const;

 signals:
  // A debugged run started in the run-time process.
  void Run_Started();

 private:
  void Paused_At(int line, const QString& reason);
  void Running();
  void Ended();
  void Show_Variables(const QString& text);
  void Show_Stack(const QString& text);
  void Clear_Current_Line();
  void Update_Actions();

  QsciScintilla* text_;
  QProcess& runtime_;
  QString tools_;
  std::function<QString()> program_folder_;
  Debug_Client* client_;
  QDockWidget* dock_;
  QLabel* state_;
  QTreeWidget* variables_;
  QTreeWidget* stack_;
  QList<QAction*> actions_;
  int paused_line_ = 0;
  // Values shown at the last stop, to mark those that changed since.
  QHash<QString, QString> last_values_;
};

}  // namespace mvx
