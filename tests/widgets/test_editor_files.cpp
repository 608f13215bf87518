// The editor's files: an example opens as a copy that a save puts elsewhere,
// a save that fails offers another name, and an executable is made from the
// text as it stands without writing the program's file.
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "editor/EditorWindow.h"

namespace mvx {
namespace {

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QAction* Save_Action(Editor_Window& window) {
  for (QAction* menu : window.menuBar()->actions()) {
    if (menu->menu() == nullptr) continue;
    for (QAction* action : menu->menu()->actions()) {
      if (action->shortcut() == QKeySequence(QKeySequence::Save)) return action;
    }
  }
  return nullptr;
}

// Answers the dialogs as a user would: a failed save's box by "Save as...",
// the file dialog by the name given. What was seen is kept, in order.
struct Dialog_Answers {
  QString File_Name;
  QStringList Seen;
  QTimer Timer;
  Dialog_Answers() {
    QObject::connect(&Timer, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        Seen << QStringLiteral("box");
        if (auto* again = box->findChild<QPushButton*>(QStringLiteral("save_as"))) {
          again->click();
        } else {
          box->reject();
        }
      } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        Seen << QStringLiteral("files");
        // The name typed in the dialog's field, as a user does.
        files->selectFile(File_Name);
        if (auto* field = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
          field->setText(File_Name);
        }
        QMetaObject::invokeMethod(files, "accept");
      }
    });
    Timer.start(50);
  }
};

TEST(EditorFiles, AnExampleOpensAsACopyThatASavePutsElsewhere) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QDir(folder.path()).mkdir(QStringLiteral("examples"));
  const QString example = folder.filePath(QStringLiteral("examples/hello.bas"));
  Write(example, "PRINT \"hello\"\n");
  Editor_Window window(QCoreApplication::applicationDirPath());
  window.Show_Examples_Of(folder.filePath(QStringLiteral("examples")));
  ASSERT_EQ(window.Examples_Menu()->actions().size(), 1);
  window.Examples_Menu()->actions().at(0)->trigger();
  EXPECT_EQ(window.Path(), QString());
  EXPECT_TRUE(window.windowTitle().contains(QLatin1String("hello.bas")));
  window.Text()->setText(QStringLiteral("PRINT \"mine\"\n"));

  Dialog_Answers answers;
  answers.File_Name = folder.filePath(QStringLiteral("mine.bas"));
  QAction* save = Save_Action(window);
  ASSERT_NE(save, nullptr);
  save->trigger();
  EXPECT_EQ(answers.Seen, QStringList{QStringLiteral("files")});
  EXPECT_EQ(Read(example), QByteArray("PRINT \"hello\"\n"));
  EXPECT_EQ(Read(answers.File_Name), QByteArray("PRINT \"mine\"\n"));
  EXPECT_EQ(window.Path().toStdString(), answers.File_Name.toStdString());
  EXPECT_FALSE(window.Text()->isModified());
}

TEST(EditorFiles, ASaveThatFailsOffersAnotherName) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QDir(folder.path()).mkdir(QStringLiteral("gone"));
  const QString path = folder.filePath(QStringLiteral("gone/program.bas"));
  Write(path, "PRINT 1\n");
  Editor_Window window(QCoreApplication::applicationDirPath());
  ASSERT_TRUE(window.Open_File(path));
  // The program's folder goes away while it is edited.
  ASSERT_TRUE(QDir(folder.filePath(QStringLiteral("gone"))).removeRecursively());
  window.Text()->setText(QStringLiteral("PRINT 2\n"));
  Dialog_Answers answers;
  answers.File_Name = folder.filePath(QStringLiteral("kept.bas"));
  Save_Action(window)->trigger();
  EXPECT_EQ(answers.Seen, (QStringList{QStringLiteral("box"), QStringLiteral("files")}));
  EXPECT_EQ(Read(answers.File_Name), QByteArray("PRINT 2\n"));
  EXPECT_EQ(window.Path().toStdString(), answers.File_Name.toStdString());
  EXPECT_FALSE(window.Text()->isModified());
}

TEST(EditorFiles, AnExecutableIsMadeFromTheTextAsItStands) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("program.bas"));
  const QByteArray saved =
      "FILE_OPEN_WRITE 1, \"made.txt\"\nFILE_WRITELN 1, \"saved\"\nFILE_CLOSE 1\nTERMINATE\n";
  Write(path, saved);
  Editor_Window window(QStringLiteral(MORVANTEX_TOOLS_FOLDER));
  ASSERT_TRUE(window.Open_File(path));
  window.Text()->setText(
      QString::fromLatin1(saved).replace(QLatin1String("saved"), QLatin1String("edited")));
  const QString app = folder.filePath(QStringLiteral("app"));
  ASSERT_TRUE(window.Pack(app)) << window.Status()->text().toStdString();
  // Nothing was asked nor written: the file is as it was, the text still unsaved.
  EXPECT_EQ(Read(path), saved);
  EXPECT_TRUE(window.Text()->isModified());
  QDir(folder.path()).mkdir(QStringLiteral("run"));
  QProcess run;
  run.setWorkingDirectory(folder.filePath(QStringLiteral("run")));
  run.start(app, {});
  ASSERT_TRUE(run.waitForFinished(120000));
  EXPECT_EQ(Read(folder.filePath(QStringLiteral("run/made.txt"))).trimmed(), QByteArray("edited"));
}

}  // namespace
}  // namespace mvx
