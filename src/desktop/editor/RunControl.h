// A run of the program being edited: the run-time started for it, the
// program sent to it, what the run tells the editor over the link, and its
// end. Stop ends the run-time at once, whatever it is doing.
#pragma once

#include <QByteArray>
#include <QList>
#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>

namespace mvx {

class Run_Control : public QObject {
  Q_OBJECT

 public:
  enum class State { Idle, Running, Finished, Stopped, Failed };

  Run_Control(const QString& tools_folder, QObject* parent);
  ~Run_Control() override;

  // Empty when the editor listens; else why errors of runs cannot be shown.
  const QString& Link_Problem() const { return link_problem_; }
  // Starts a run-time in folder and sends it the program; a run still going
  // on is stopped first. False (with the reason in State_Changed) on failure.
  bool Start(const QString& program, const QString& folder);
  // Ends the run-time at once.
  void Stop();
  // A run another part started in the process (the debugger's): it is
  // followed from its start as one of Start's.
  void Adopt_Run();
  bool Running() const { return runtime_.state() != QProcess::NotRunning; }
  State Current_State() const { return state_; }
  // The run-time's process, for runs started by others (the debugger).
  QProcess& Process() { return runtime_; }
  // The run-time's process id (its link identifier), 0 when none runs.
  qint64 Runtime_Id() const { return Running() ? runtime_.processId() : 0; }

 signals:
  void State_Changed(mvx::Run_Control::State state, const QString& text);
  // What the program printed on its main window ("\n" ends a line).
  void Output(const QString& text);
  // The text of a dialog the program opened.
  void Dialog(const QString& text);
  // A numbered error that ended the run: its line (-1: none given), the
  // catalogue's text, and the failed statement and what its evaluation left
  // unreduced, when the run-time sent them.
  void Error(int line, const QString& message, const QString& statement, const QString& unreduced);
  // An external error: its line (-1: none) and the report as its box reads.
  void External_Error(int line, const QString& report);
  void Caption(const QString& caption);
  // Every frame that arrives, of whatever kind, for parts that read more.
  void Frame_Received(int kind, const QByteArray& payload);

 private:
  void Listen();
  void Frame_Arrived(int kind, const std::string& payload);
  void Text_Received(const QString& text);
  void Process_Finished();
  void Set_State(State state, const QString& text);
  void Forget_Last_Run();

  QString tools_;
  QString link_problem_;
  QLocalServer link_;
  QProcess runtime_;
  State state_ = State::Idle;
  bool stopping_ = false;
  bool error_seen_ = false;
  // The context that came just before the next error text.
  QString statement_, unreduced_;
  QList<QPointer<QLocalSocket>> connections_;
};

}  // namespace mvx
