// The editor's end of a debug session: starts a run-time, opens the session
// on its link before sending the program, and keeps that connection for the
// commands (continue, pause, steps, breakpoints) and what comes back
// (paused, variables, return stack).
#pragma once

#include <QList>
#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>

#include "host/EditorLink.h"

namespace mvx {

class Debug_Client : public QObject {
  Q_OBJECT

 public:
  explicit Debug_Client(QObject* parent = nullptr);

  // Starts executable in runtime (ending what runs there) from folder and
  // gives it program under a debug session; step_first stops before the
  // first statement. False with Error() when the run-time cannot be reached.
  bool Start(QProcess& runtime, const QString& executable, const QString& folder,
             const QString& program, const QList<int>& breakpoints, bool step_first);
  bool Active() const;
  bool Paused() const { return paused_; }
  QString Error() const { return error_; }

  void Set_Breakpoints(const QList<int>& lines);
  void Continue();
  void Pause();
  void Step_Into();
  void Step_Over();
  void Step_Out();

 signals:
  void Paused_At(int line, const QString& reason);
  void Variables_Received(const QString& text);
  void Stack_Received(const QString& text);
  void Running();
  void Ended();

 private:
  void Send(std::int32_t kind, const QByteArray& payload = {});
  void Received(const Frame& frame);

  QPointer<QLocalSocket> socket_;
  bool paused_ = false;
  QString error_;
};

// The breakpoint lines as the start and breakpoint frames carry them.
QByteArray Breakpoint_Payload(const QList<int>& lines);

}  // namespace mvx
