// The File menu's lists: the programs opened last (kept in the user's
// settings) and the examples that come with the run-time.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QMenu;

namespace mvx {

class Recent_Files : public QObject {
  Q_OBJECT

 public:
  // open: what choosing an entry does.
  Recent_Files(QMenu* menu, std::function<void(const QString&)> open);
  // The path goes to the top of the list (at most kKept entries).
  void Add(const QString& path);
  QStringList Paths() const;
  static constexpr int kKept = 10;

 private:
  void Fill();

  QMenu* menu_;
  std::function<void(const QString&)> open_;
};

// Where the examples are: installed beside the run-time
// (../share/morvantex/examples), else those of the source tree; empty if none.
QString Examples_Folder();
// One entry per example program of the folder, sorted by name.
void Fill_Examples_Menu(QMenu* menu, const QString& folder,
                        const std::function<void(const QString&)>& open);

}  // namespace mvx
