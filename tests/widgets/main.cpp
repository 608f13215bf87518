// Widget tests paint real Qt widgets; offscreen unless a display is chosen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The editor's link sockets and settings in folders of this process alone:
  // editors of the user, and tests that run at the same time, are not disturbed.
  QTemporaryDir private_folder;
  if (private_folder.isValid()) {
    qputenv("XDG_RUNTIME_DIR", private_folder.filePath(QStringLiteral("run")).toUtf8());
    qputenv("XDG_CONFIG_HOME", private_folder.filePath(QStringLiteral("config")).toUtf8());
    QDir(private_folder.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(private_folder.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
