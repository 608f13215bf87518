/*
 * Keeps the list of recently opened programs in the user's QSettings and rebuilds the Recent menu
 * from it, and fills the Examples menu from the files of a folder. Recent_Files reads the settings
 * each time it needs the list, so Add writes the list and then Fill redraws it. The menu is also
 * refilled just before it opens, which picks up changes written by any other instance sharing
 * those settings.
 */
#include "editor/FileMenus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace mvx {

namespace {

const QString kRecentKey = QStringLiteral("recent_files");

QSettings Settings() {
  return QSettings(QStringLiteral("morvantex"), QStringLiteral("editor"));
}

}  // namespace

Recent_Files::Recent_Files(QMenu* menu, std::function<void(const QString&)> open)
    : QObject(menu), menu_(menu), open_(std::move(open)) {
  connect(menu_, &QMenu::aboutToShow, this, &Recent_Files::Fill);
  Fill();
}

QStringList Recent_Files::Paths() const {
  return Settings().value(kRecentKey).toStringList();
}

void Recent_Files::Add(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList paths = Paths();
  paths.removeAll(absolute);
  // Paths are stored absolute and appear once, so reopening a file moves it to the top rather than
  // adding it again; the list is then cut to kKept from the bottom.
  paths.prepend(absolute);
  while (paths.size() > kKept) paths.removeLast();
  Settings().setValue(kRecentKey, paths);
  Fill();
}

void Recent_Files::Fill() {
  menu_->clear();
  const QStringList paths = Paths();
  int number = 0;
  for (const QString& path : paths) {
    ++number;
    // The accelerator is the entry's number modulo 10: entries 1 to 9 get &1 to &9, and the tenth
    // gets &0.
    const QString label = QStringLiteral("&%1 %2").arg(number % 10).arg(QFileInfo(path).fileName());
    QAction* action = menu_->addAction(label, this, [this, path] { open_(path); });
    action->setToolTip(path);
    action->setData(path);
  }
  menu_->setEnabled(!paths.isEmpty());
}

QString Examples_Folder() {
  const QString installed =
      QCoreApplication::applicationDirPath() + QStringLiteral("/../share/morvantex/examples");
  // canonicalPath resolves the "..", so example paths carry the real folder.
  if (QFileInfo(installed).isDir()) return QDir(installed).canonicalPath();
#ifdef MORVANTEX_EXAMPLES_SOURCE
  if (QFileInfo(QStringLiteral(MORVANTEX_EXAMPLES_SOURCE)).isDir()) {
    return QStringLiteral(MORVANTEX_EXAMPLES_SOURCE);
  }
#endif
  return QString();
}

void Fill_Examples_Menu(QMenu* menu, const QString& folder,
                        const std::function<void(const QString&)>& open) {
  menu->clear();
  const QStringList names =
      folder.isEmpty() ? QStringList()
                       : QDir(folder).entryList({QStringLiteral("*.bas")}, QDir::Files, QDir::Name);
  for (const QString& name : names) {
    const QString path = QDir(folder).filePath(name);
    menu->addAction(name, menu, [open, path] { open(path); })->setData(path);
  }
  menu->setEnabled(!names.isEmpty());
}

}  // namespace mvx
