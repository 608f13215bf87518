/*
 * A code editor window: a QScintilla pane with the Morvantex lexer, File and Run menus, a debug
 * panel and a help helper. Run starts the morvantex run-time from the tools folder as a child
 * process, connects to its local socket and sends the current text as one frame. Messages come
 * back through a local server the window listens on, as "line/message" texts that mark an error
 * line or fill the status bar. path_ is the current file; New, Open and closing go through
 * Keep_Changes, so modified text is saved or dropped only after asking.
 */
#include "editor/EditorWindow.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "components/MorvantexLexer.h"
#include "editor/DebugPanel.h"
#include "editor/EditorHelp.h"
#include "host/EditorLink.h"
#include "host/Reference.h"
#include "platform/qt/LinkServer.h"

namespace mvx {

// text_ and status_ exist before Debug_Panel and Editor_Help take them, and Listen comes last
// because it may write to status_.
Editor_Window::Editor_Window(const QString& tools_folder) : tools_(tools_folder) {
  text_ = new QsciScintilla(this);
  text_->setUtf8(true);
  text_->setEolMode(QsciScintilla::EolUnix);
  auto* lexer = new Morvantex_Lexer(text_);
  QFont font(QStringLiteral("Courier New"), 11);
  font.setStyleHint(QFont::Monospace);
  lexer->setDefaultFont(font);
  lexer->setFont(font);
  text_->setLexer(lexer);
  text_->setMarginType(0, QsciScintilla::NumberMargin);
  text_->setMarginLineNumbers(0, true);
  // Wide enough for five-digit line numbers.
  text_->setMarginWidth(0, QStringLiteral("00000"));
  text_->setMarginsFont(font);
  text_->setMarginsForegroundColor(QColor(128, 128, 0));
  // A background marker that highlights the line of a reported error.
  text_->markerDefine(QsciScintilla::Background, error_marker_);
  text_->setMarkerBackgroundColor(QColor(255, 200, 200), error_marker_);
  setCentralWidget(text_);
  status_ = new QLabel(this);
  statusBar()->addWidget(status_, 1);

  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addAction(tr("&New"), QKeySequence::New, this, &Editor_Window::New_File);
  file->addAction(tr("&Open..."), QKeySequence::Open, this, &Editor_Window::Open);
  file->addAction(tr("&Save"), QKeySequence::Save, this, [this] { Save(); });
  file->addAction(tr("Save &as..."), QKeySequence::SaveAs, this, [this] { Save_As(); });
  file->addSeparator();
  file->addAction(tr("Make &executable..."), this, &Editor_Window::Make_Executable);
  file->addSeparator();
  file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
  QMenu* run = menuBar()->addMenu(tr("&Run"));
  run->addAction(tr("&Run"), QKeySequence(Qt::Key_F9), this, &Editor_Window::Run);
  // The debugger: its menu, toolbar, pane and the breakpoint margin.
  debugger_ = new Debug_Panel(this, text_, runtime_, tools_, [this] { return path_; });
  help_ = new Editor_Help(this, text_, status_,
                          Reference_Folder(QCoreApplication::applicationFilePath().toStdString()));

  connect(text_, &QsciScintilla::modificationChanged, this, &Editor_Window::Update_Title);
  // Any edit removes the error highlight.
  connect(text_, &QsciScintilla::textChanged, this,
          [this] { text_->markerDeleteAll(error_marker_); });
  resize(800, 600);
  Update_Title();
  Listen();
}

// The editor listens where the run-time looks for the window titled
// "MORVANTEX EDITOR".
void Editor_Window::Listen() {
  // An empty path means no private link folder exists.
  const QString path = QString::fromStdString(Editor_Socket_Path());
  if (path.isEmpty()) {
    status_->setText(tr("The link folder is not private: errors of runs cannot be shown."));
    return;
  }
  // Removes a socket left behind by an earlier editor, so that listen can succeed.
  QLocalServer::removeServer(path);
  link_.setSocketOptions(QLocalServer::UserAccessOption);
  // If listening fails, runs still work, but their messages are not shown.
  if (!link_.listen(path)) return;
  connect(&link_, &QLocalServer::newConnection, this, [this] {
    // Takes every pending connection for each signal; frames of other kinds are ignored.
    while (QLocalSocket* socket = link_.nextPendingConnection()) {
      Read_Frames(socket, this, [this](const Frame& frame) {
        if (frame.Kind == kEditorTextTag) Text_Received(QString::fromStdString(frame.Payload));
      });
    }
  });
}

void Editor_Window::Text_Received(const QString& text) {
  const int slash = text.indexOf(QLatin1Char('/'));
  bool numeric = false;
  const int line = text.left(slash).toInt(&numeric);
  const QString message = text.mid(slash + 1);
  if (!numeric) return;
  if (line == -2) return status_->setText(tr("The program's window was closed."));
  if (line == -3) return status_->setText(tr("Caption: ") + message);
  if (line == -1) {
    status_->setText(message);
    QMessageBox::warning(this, tr("MORVANTEX"), message);
    return;
  }
  Show_Error_Line(line, message);
}

// QScintilla counts lines from 0, hence line − 1; only one error line is marked at a time.
void Editor_Window::Show_Error_Line(int line, const QString& message) {
  text_->markerDeleteAll(error_marker_);
  text_->markerAdd(line - 1, error_marker_);
  text_->setCursorPosition(line - 1, 0);
  text_->ensureLineVisible(line - 1);
  status_->setText(tr("Line %1: %2").arg(line).arg(message));
  // Also on standard output, so a run started from a terminal leaves a trace.
  std::printf("%s\n", qPrintable(status_->text()));
  std::fflush(stdout);
}

void Editor_Window::Run() {
  text_->markerDeleteAll(error_marker_);
  // A previous run is killed first, waiting at most 2 seconds for it to end.
  if (runtime_.state() != QProcess::NotRunning) runtime_.kill(), runtime_.waitForFinished(2000);
  // The program's folder, or the current folder when unsaved, so that relative file names resolve
  // there.
  runtime_.setWorkingDirectory(path_.isEmpty() ? QDir::currentPath()
                                               : QFileInfo(path_).absolutePath());
  runtime_.start(tools_ + QStringLiteral("/morvantex"), QStringList());
  if (!runtime_.waitForStarted(5000)) {
    status_->setText(tr("Cannot start the run-time: ") + runtime_.errorString());
    return;
  }
  // The run-time's socket is found from the child's process id.
  const QString socket_path = QString::fromStdString(Runtime_Socket_Path(runtime_.processId()));
  QLocalSocket socket;
  // Up to 100 tries, each waiting 100 ms and then sleeping 50 ms, about 15 seconds at most while
  // the run-time creates its server; the window is blocked meanwhile.
  for (int attempt = 0; attempt < 100; ++attempt) {
    socket.connectToServer(socket_path);
    if (socket.waitForConnected(100)) break;
    QThread::msleep(50);
  }
  if (socket.state() != QLocalSocket::ConnectedState) {
    status_->setText(tr("The run-time does not answer."));
    return;
  }
  // The editor's current text is sent, not the saved file.
  const std::string frame = Encode_Frame(kProgramTag, text_->text().toStdString());
  socket.write(frame.data(), static_cast<qint64>(frame.size()));
  socket.waitForBytesWritten(2000);
  socket.disconnectFromServer();
  status_->setText(tr("Running..."));
}

bool Editor_Window::Open_File(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    QMessageBox::warning(this, tr("MORVANTEX"), tr("Cannot open %1").arg(path));
    return false;
  }
  const QByteArray bytes = file.readAll();
  // Programs are UTF-8 or Windows-1252.
  QString text = QString::fromUtf8(bytes);
  if (text.contains(QChar::ReplacementCharacter)) text = QString::fromLatin1(bytes);
  // CRLF becomes LF, matching the Unix line-ending mode set in the constructor.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text_->setText(text);
  text_->setModified(false);
  path_ = path;
  Update_Title();
  return true;
}

void Editor_Window::New_File() {
  if (!Keep_Changes()) return;
  text_->clear();
  text_->setModified(false);
  path_.clear();
  Update_Title();
}

void Editor_Window::Open() {
  if (!Keep_Changes()) return;
  const QString path = QFileDialog::getOpenFileName(this, tr("Open a program"), QString(),
                                                    tr("Programs (*.bas);;All files (*)"));
  if (!path.isEmpty()) Open_File(path);
}

bool Editor_Window::Save() {
  // Without a path, Save_As asks for one and then calls back here; the text is written as UTF-8.
  if (path_.isEmpty()) return Save_As();
  QFile file(path_);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(text_->text().toUtf8()) < 0) {
    QMessageBox::warning(this, tr("MORVANTEX"), tr("Cannot save %1").arg(path_));
    return false;
  }
  text_->setModified(false);
  return true;
}

bool Editor_Window::Save_As() {
  const QString path = QFileDialog::getSaveFileName(this, tr("Save the program"), path_,
                                                    tr("Programs (*.bas);;All files (*)"));
  // Cancelling the dialog returns false. path_ and the title change before writing, so a failed
  // write still keeps the new path.
  if (path.isEmpty()) return false;
  path_ = path;
  Update_Title();
  return Save();
}

void Editor_Window::Make_Executable() {
  // Saves first, because morvantex-pack reads the file on disk.
  if (!Save()) return;
  const QString output = QFileDialog::getSaveFileName(this, tr("Make an executable"),
                                                      QFileInfo(path_).completeBaseName());
  if (output.isEmpty()) return;
  QProcess pack;
  pack.start(tools_ + QStringLiteral("/morvantex-pack"), {path_, QStringLiteral("-o"), output});
  // Waits up to 60 seconds; the status shows either the output name or the pack tool's error
  // output.
  pack.waitForFinished(60000);
  status_->setText(pack.exitCode() == 0
                       ? tr("Made %1").arg(output)
                       : QString::fromLocal8Bit(pack.readAllStandardError()).trimmed());
}

// True means the caller may go on: the text is unmodified, was saved successfully or was
// discarded. Cancel or a failed save returns false.
bool Editor_Window::Keep_Changes() {
  if (!text_->isModified()) return true;
  const auto answer =
      QMessageBox::question(this, tr("MORVANTEX"), tr("Save the changes?"),
                            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  if (answer == QMessageBox::Save) return Save();
  return answer == QMessageBox::Discard;
}

void Editor_Window::Update_Title() {
  // The title the run-time's editor link stands for.
  const QString name = path_.isEmpty() ? tr("untitled") : QFileInfo(path_).fileName();
  // The title must keep this prefix for the run-time's editor link to find the window.
  setWindowTitle(QStringLiteral("MORVANTEX EDITOR - ") + name +
                 (text_->isModified() ? QStringLiteral(" *") : QString()));
}

void Editor_Window::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open when the user cancels.
  if (!Keep_Changes()) return event->ignore();
  if (runtime_.state() != QProcess::NotRunning) runtime_.kill();
  link_.close();
  // The socket file is removed so that a later editor starts without a stale one.
  QLocalServer::removeServer(QString::fromStdString(Editor_Socket_Path()));
  event->accept();
}

}  // namespace mvx
