// The --events script of morvantex-cli: user actions delivered to the
// objects' widgets as real Qt input events, one line at a time.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace mvx {

class Event_Script : public QObject {
  Q_OBJECT

 public:
  // Throws std::runtime_error when the file cannot be read.
  explicit Event_Script(const QString& path);
  void Start();
  bool Finished() const { return next_ >= lines_.size(); }

 private:
  void Step();
  // Runs one line; answers the milliseconds to wait before the next one.
  int Perform(const QString& line);

  QStringList lines_;
  int next_ = 0;
  QTimer timer_;
};

}  // namespace mvx
