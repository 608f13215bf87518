// The --events script of morvantex-cli: user actions delivered to the
// objects' widgets as real Qt input events, one line at a time, once the
// program is ready for them.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace mvx {

class Event_Script : public QObject {
  Q_OBJECT

 public:
  // Throws std::runtime_error when the file cannot be read or one of its
  // lines is not an action (every such line is named in the message).
  explicit Event_Script(const QString& path);
  // Actions wait until ready() answers true: the program's start has run
  // and it waits for events.
  void Start(std::function<bool()> ready);
  bool Finished() const { return next_ >= lines_.size(); }
  // An action could not be delivered (an object that does not exist ...).
  bool Failed() const { return failed_; }

 private:
  struct Line {
    int Number;  // in the file, from 1
    QString Text;
  };
  void Step();
  // Runs one line; answers the milliseconds to wait before the next one.
  int Perform(const Line& line);
  void Fail(const Line& line, const QString& message);

  QList<Line> lines_;
  int next_ = 0;
  bool failed_ = false;
  std::function<bool()> ready_;
  QTimer timer_;
};

}  // namespace mvx
