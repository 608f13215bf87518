/*
 * Builds the editor's main window: a QsciScintilla with its lexer, editing tools, settings and
 * live check, a find bar beneath it, an output dock, a status bar, the File, Edit and Run menus,
 * the debugger and the help. Runs go through Run_Control. Run keeps a copy of the text in
 * program_run_, and the error slots use that copy to find and explain an error, mark its line and
 * report it in the status bar and on standard output. The file commands share three fields. path_
 * is where saves go, example_name_ names a loaded example that has no path, and folder_ is the
 * program's folder, passed to runs and dialogs. New, Open, the recent files, the examples and
 * closing the window all ask Keep_Changes first.
 */
#include "editor/EditorWindow.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "components/MorvantexLexer.h"
#include "editor/DebugPanel.h"
#include "editor/EditingTools.h"
#include "editor/EditorHelp.h"
#include "editor/EditorSettings.h"
#include "editor/ErrorHints.h"
#include "editor/FileMenus.h"
#include "editor/LiveCheck.h"
#include "editor/OutputPane.h"
#include "editor/RunControl.h"
#include "host/Reference.h"

namespace mvx {

Editor_Window::Editor_Window(const QString& tools_folder) : tools_(tools_folder) {
  text_ = new QsciScintilla(this);
  // With UTF-8 on, positions in the text count bytes, and Unix line ends match Load_Text, which
  // turns every CRLF into LF.
  text_->setUtf8(true);
  text_->setEolMode(QsciScintilla::EolUnix);
  auto* lexer = new Morvantex_Lexer(text_, true);
  text_->setLexer(lexer);
  text_->setMarginType(0, QsciScintilla::NumberMargin);
  text_->setMarginLineNumbers(0, true);
  text_->markerDefine(QsciScintilla::Background, error_marker_);
  text_->setMarkerBackgroundColor(QColor(255, 200, 200), error_marker_);
  editing_ = new Editing_Tools(text_);
  // After the editing tools: the tab width kept overrides their default.
  settings_ = new Editor_Settings(text_, lexer);
  live_check_ = new Live_Check(text_);

  // The text with the find bar below it.
  auto* centre = new QWidget(this);
  auto* centre_layout = new QVBoxLayout(centre);
  centre_layout->setContentsMargins(0, 0, 0, 0);
  centre_layout->setSpacing(0);
  // The find bar shares the centre widget with the text and is stacked below it; the text's
  // stretch of 1 lets it take all the spare height.
  finder_ = new Find_Bar(text_, centre);
  centre_layout->addWidget(text_, 1);
  centre_layout->addWidget(finder_);
  setCentralWidget(centre);

  output_ = new Output_Pane(this);
  output_dock_ = new QDockWidget(tr("Output"), this);
  output_dock_->setObjectName(QStringLiteral("output_dock"));
  output_dock_->setWidget(output_);
  addDockWidget(Qt::BottomDockWidgetArea, output_dock_);
  // Activating a line in the output pane moves the cursor to that line in the text.
  connect(output_, &Output_Pane::Line_Activated, editing_, &Editing_Tools::Go_To_Line);

  status_ = new QLabel(this);
  statusBar()->addWidget(status_, 1);
  run_state_ = new QLabel(tr("Ready"), this);
  run_state_->setObjectName(QStringLiteral("run_state"));
  statusBar()->addPermanentWidget(run_state_);

  runner_ = new Run_Control(tools_, this);
  // A problem reported by the run control is shown as soon as the window opens.
  if (!runner_->Link_Problem().isEmpty()) status_->setText(runner_->Link_Problem());
  connect(runner_, &Run_Control::Output, output_, &Output_Pane::Add_Output);
  connect(runner_, &Run_Control::Dialog, output_, &Output_Pane::Add_Dialog);
  connect(runner_, &Run_Control::Error, this, &Editor_Window::Error_Received);
  connect(runner_, &Run_Control::External_Error, this, &Editor_Window::External_Error_Received);
  connect(runner_, &Run_Control::Caption, this,
          [this](const QString& caption) { status_->setText(tr("Caption: ") + caption); });
  // When Error_Received has already written "Error at line N", the Failed state's own text does
  // not replace it.
  connect(runner_, &Run_Control::State_Changed, this,
          [this](Run_Control::State state, const QString& text) {
            // An error's state names its line already.
            if (state != Run_Control::State::Failed || !error_shown_) run_state_->setText(text);
            if (state == Run_Control::State::Stopped) output_->Add_Note(tr("stopped"));
            if (state == Run_Control::State::Finished) output_->Add_Note(tr("finished"));
          });

  Build_Menus();
  // The debugger: its menu, toolbar, pane and the breakpoint margin; it
  // starts its runs in the run control's process, so Stop ends them too.
  debugger_ = new Debug_Panel(this, text_, runner_->Process(), tools_, [this] { return folder_; });
  // A debugged run is a run: it starts as clean as one from F9.
  connect(debugger_, &Debug_Panel::Run_Started, this, [this] {
    // The same clearing and text copy as Run, so a debugged run's errors are also looked up
    // against the text it started with.
    Clear_Last_Run();
    program_run_ = text_->text();
    runner_->Adopt_Run();
  });
  // Made after Build_Menus and the debugger, so the Help menu is added to the bar after theirs,
  // with the View menu after it.
  help_ = new Editor_Help(this, text_, status_,
                          Reference_Folder(QCoreApplication::applicationFilePath().toStdString()));

  Build_View_Menu();
  connect(text_, &QsciScintilla::modificationChanged, this, &Editor_Window::Update_Title);
  // Any edit removes the error mark, since line numbers may no longer point to the failing
  // statement.
  connect(text_, &QsciScintilla::textChanged, this,
          [this] { text_->markerDeleteAll(error_marker_); });
  // At most nine tenths of the screen's free area, whatever its scale (a
  // 1280x800 screen at 200% leaves 640x400).
  const QRect free = screen()->availableGeometry();
  // The window also never opens larger than 900 by 700.
  resize(std::min(900, free.width() * 9 / 10), std::min(700, free.height() * 9 / 10));
  Update_Title();
}

void Editor_Window::Build_Menus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addAction(tr("&New"), QKeySequence::New, this, &Editor_Window::New_File);
  file->addAction(tr("&Open..."), QKeySequence::Open, this, &Editor_Window::Open);
  // Opening a recent file goes through Keep_Changes like Open does.
  const auto open_path = [this](const QString& path) {
    if (Keep_Changes()) Open_File(path);
  };
  recent_ = new Recent_Files(file->addMenu(tr("Open &recent")), open_path);
  examples_menu_ = file->addMenu(tr("E&xamples"));
  Show_Examples_Of(Examples_Folder());
  // Save and Save_As return whether the text was written; the menu discards that result.
  file->addAction(tr("&Save"), QKeySequence::Save, this, [this] { Save(); });
  file->addAction(tr("Save &as..."), QKeySequence::SaveAs, this, [this] { Save_As(); });
  file->addSeparator();
  file->addAction(tr("Make &executable..."), this, &Editor_Window::Make_Executable);
  file->addSeparator();
  file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);

  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  edit->addAction(tr("&Undo"), QKeySequence::Undo, text_, &QsciScintilla::undo);
  edit->addAction(tr("&Redo"), QKeySequence::Redo, text_, &QsciScintilla::redo);
  edit->addSeparator();
  edit->addAction(tr("Cu&t"), QKeySequence::Cut, text_, &QsciScintilla::cut);
  edit->addAction(tr("&Copy"), QKeySequence::Copy, text_, &QsciScintilla::copy);
  edit->addAction(tr("&Paste"), QKeySequence::Paste, text_, &QsciScintilla::paste);
  edit->addAction(tr("Select &all"), QKeySequence::SelectAll, text_,
                  [this] { text_->selectAll(); });
  edit->addSeparator();
  edit->addAction(tr("&Find..."), QKeySequence::Find, this, [this] { finder_->Open(false); });
  edit->addAction(tr("Find &next"), QKeySequence(Qt::Key_F3), this,
                  [this] { finder_->Find_Next(); });
  edit->addAction(tr("R&eplace..."), QKeySequence(Qt::CTRL | Qt::Key_H), this,
                  [this] { finder_->Open(true); });
  edit->addAction(tr("&Go to line..."), QKeySequence(Qt::CTRL | Qt::Key_G), this,
                  &Editor_Window::Go_To_Line_Asked);
  edit->addSeparator();
  edit->addAction(tr("&Comment or uncomment"), QKeySequence(Qt::CTRL | Qt::Key_Slash), editing_,
                  &Editing_Tools::Toggle_Comment);

  run_menu_ = menuBar()->addMenu(tr("&Run"));
  run_bar_ = addToolBar(tr("Run"));
  run_bar_->setObjectName(QStringLiteral("run_bar"));
  QAction* run = run_menu_->addAction(style()->standardIcon(QStyle::SP_MediaPlay), tr("&Run"),
                                      QKeySequence(Qt::Key_F9), this, &Editor_Window::Run);
  QAction* stop =
      run_menu_->addAction(style()->standardIcon(QStyle::SP_MediaStop), tr("&Stop"),
                           QKeySequence(Qt::SHIFT | Qt::Key_F9), this, &Editor_Window::Stop);
  stop->setObjectName(QStringLiteral("stop"));
  run->setObjectName(QStringLiteral("run"));
  // Stop starts disabled; the connection below then enables it exactly while the runner reports
  // Running on each state change.
  stop->setEnabled(false);
  run_bar_->addAction(run);
  run_bar_->addAction(stop);
  connect(runner_, &Run_Control::State_Changed, stop,
          [this, stop] { stop->setEnabled(runner_->Running()); });
}

void Editor_Window::Clear_Last_Run() {
  text_->markerDeleteAll(error_marker_);
  output_->Clear();
  error_shown_ = false;
  status_->clear();
  run_state_->setText(tr("Ready"));
}

void Editor_Window::Run() {
  // The run going on ends before the pane is emptied: its end is not the new run's.
  runner_->Stop();
  // Stopping first means the old run's "stopped" note lands in the pane before it is emptied.
  Clear_Last_Run();
  // A copy is kept so that edits made during the run cannot shift the lines that error lookups and
  // hints are worked out from.
  program_run_ = text_->text();
  runner_->Start(program_run_, folder_);
  // A start that fails at once gets no error callback here, so its state text is copied to the
  // status bar.
  if (runner_->Current_State() == Run_Control::State::Failed) {
    status_->setText(run_state_->text());
  }
}

void Editor_Window::Stop() {
  runner_->Stop();
}

void Editor_Window::Error_Received(int line, const QString& message, const QString& statement,
                                   const QString& unreduced) {
  // A structure error names no line: the editor finds its statement.
  if (line <= 0) line = Structure_Error_Program_Line(message, program_run_);
  error_shown_ = true;
  output_->Add_Error(line, message, Error_Hint(message, statement, unreduced, program_run_));
  run_state_->setText(line > 0 ? tr("Error at line %1").arg(line) : tr("Error"));
  Show_Error_Line(line, message);
}

void Editor_Window::External_Error_Received(int line, const QString& report) {
  error_shown_ = true;
  // Errors from outside the run-time get no hint.
  output_->Add_Error(line, report, QString());
  run_state_->setText(line > 0 ? tr("External error at line %1").arg(line) : tr("External error"));
  QString message = report;
  // Turning CRLF into " | " keeps the status bar and the standard-output trace on a single line.
  message.replace(QLatin1String("\r\n"), QLatin1String(" | "));
  Show_Error_Line(line, message);
}

void Editor_Window::Show_Error_Line(int line, const QString& message) {
  text_->markerDeleteAll(error_marker_);
  if (line > 0) {
    text_->markerAdd(line - 1, error_marker_);
    text_->setCursorPosition(line - 1, 0);
    text_->ensureLineVisible(line - 1);
    status_->setText(tr("Line %1: %2").arg(line).arg(message));
  } else {
    status_->setText(message);
  }
  // Also on standard output, so a run started from a terminal leaves a trace.
  std::printf("%s\n", qPrintable(status_->text()));
  std::fflush(stdout);
}

int Editor_Window::Error_Line() const {
  // The mask has only the error marker's bit set; the first marked line is returned counted from
  // 1, or 0 when none is marked.
  const int found = text_->markerFindNext(0, 1 << error_marker_);
  return found < 0 ? 0 : found + 1;
}

void Editor_Window::Go_To_Line_Asked() {
  int line = 0, index = 0;
  text_->getCursorPosition(&line, &index);
  bool ok = false;
  const int wanted = QInputDialog::getInt(this, tr("Go to line"), tr("Line:"), line + 1, 1,
                                          std::max(1, text_->lines()), 1, &ok);
  if (ok) editing_->Go_To_Line(wanted);
}

// Load_Text sets folder_ but not path_; Open_File and Open_Example each decide whether the text
// has a file behind it.
bool Editor_Window::Load_Text(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    QMessageBox::warning(this, tr("MORVANTEX"), tr("Cannot open %1").arg(path));
    return false;
  }
  const QByteArray bytes = file.readAll();
  // Programs are UTF-8 or Windows-1252.
  QString text = QString::fromUtf8(bytes);
  // Text that does not decode cleanly as UTF-8 is read again, byte for byte, as Latin-1.
  if (text.contains(QChar::ReplacementCharacter)) text = QString::fromLatin1(bytes);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text_->setText(text);
  // Cleared after setText so that loading does not count as a change: the title shows no star and
  // Keep_Changes will not ask.
  text_->setModified(false);
  Clear_Last_Run();
  folder_ = QFileInfo(path).absolutePath();
  return true;
}

bool Editor_Window::Open_File(const QString& path) {
  if (!Load_Text(path)) return false;
  path_ = path;
  example_name_.clear();
  recent_->Add(path);
  Update_Title();
  return true;
}

bool Editor_Window::Open_Example(const QString& path) {
  // A copy: the installed file stays as it came, a save asks where to.
  if (!Load_Text(path)) return false;
  path_.clear();
  example_name_ = QFileInfo(path).fileName();
  Update_Title();
  return true;
}

void Editor_Window::Show_Examples_Of(const QString& folder) {
  // Each example entry asks Keep_Changes before its file replaces the text.
  Fill_Examples_Menu(examples_menu_, folder, [this](const QString& path) {
    if (Keep_Changes()) Open_Example(path);
  });
}

void Editor_Window::New_File() {
  if (!Keep_Changes()) return;
  text_->clear();
  text_->setModified(false);
  Clear_Last_Run();
  path_.clear();
  example_name_.clear();
  Update_Title();
}

void Editor_Window::Open() {
  if (!Keep_Changes()) return;
  const QString path = QFileDialog::getOpenFileName(this, tr("Open a program"), folder_,
                                                    tr("Programs (*.bas);;All files (*)"));
  if (!path.isEmpty()) Open_File(path);
}

QString Editor_Window::Write_Text(const QString& path) {
  // QSaveFile only replaces the target on commit, so a failed write leaves an existing file as it
  // was. The text is always written as UTF-8, even when it was loaded as Latin-1.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text_->text().toUtf8()) < 0 ||
      !file.commit()) {
    return file.errorString();
  }
  return QString();
}

// Returns true only when "Save as..." is clicked; Cancel, or closing the box, gives false.
bool Editor_Window::Save_Elsewhere_Asked(const QString& path, const QString& reason) {
  QMessageBox box(QMessageBox::Warning, tr("MORVANTEX"),
                  tr("Cannot save %1: %2").arg(QDir::toNativeSeparators(path), reason),
                  QMessageBox::Cancel, this);
  QPushButton* elsewhere = box.addButton(tr("Save &as..."), QMessageBox::AcceptRole);
  elsewhere->setObjectName(QStringLiteral("save_as"));
  box.setDefaultButton(elsewhere);
  box.exec();
  return box.clickedButton() == elsewhere;
}

bool Editor_Window::Save() {
  // A new text or an example has no path, so saving asks where to put it.
  if (path_.isEmpty()) return Save_As();
  const QString reason = Write_Text(path_);
  if (reason.isEmpty()) {
    text_->setModified(false);
    recent_->Add(path_);
    return true;
  }
  // A failed write offers Save_As; declining it returns false, so Keep_Changes keeps the text
  // open.
  return Save_Elsewhere_Asked(path_, reason) && Save_As();
}

QString Editor_Window::Name_Shown() const {
  if (!path_.isEmpty()) return QFileInfo(path_).fileName();
  return example_name_.isEmpty() ? tr("untitled") : example_name_;
}

bool Editor_Window::Save_As() {
  // An example's copy goes to the user's folder, not among the installed ones.
  QString suggested = path_;
  if (suggested.isEmpty()) {
    // Suggested name: path_ when there is one; otherwise an example's own name in the home folder;
    // otherwise "untitled.bas" in folder_, or in the home folder when there is no folder_.
    const QString folder =
        example_name_.isEmpty() && !folder_.isEmpty() ? folder_ : QDir::homePath();
    suggested = QDir(folder).filePath(
        example_name_.isEmpty() ? tr("untitled") + QStringLiteral(".bas") : example_name_);
  }
  // The loop ends on a successful save, on Cancel in the file dialog, or when the user declines to
  // try again; a path that failed becomes the next suggestion.
  for (;;) {
    const QString path = QFileDialog::getSaveFileName(this, tr("Save the program"), suggested,
                                                      tr("Programs (*.bas);;All files (*)"));
    if (path.isEmpty()) return false;
    const QString reason = Write_Text(path);
    if (reason.isEmpty()) {
      path_ = path;
      example_name_.clear();
      folder_ = QFileInfo(path).absolutePath();
      text_->setModified(false);
      recent_->Add(path_);
      Update_Title();
      return true;
    }
    if (!Save_Elsewhere_Asked(path, reason)) return false;
    suggested = path;
  }
}

void Editor_Window::Make_Executable() {
  const QString start = folder_.isEmpty() ? QDir::homePath() : folder_;
  // The suggested executable name is the shown name without its extension, in the program's folder
  // or else the home folder.
  const QString output = QFileDialog::getSaveFileName(
      this, tr("Make an executable"),
      QDir(start).filePath(QFileInfo(Name_Shown()).completeBaseName()));
  if (!output.isEmpty()) Pack(output);
}

bool Editor_Window::Pack(const QString& output) {
  // The text as it stands, as F9 runs it: the program's file is not touched.
  QTemporaryDir work;
  QString base = QFileInfo(Name_Shown()).completeBaseName();
  // A name with no base, such as ".bas", falls back to "program".
  if (base.isEmpty()) base = QStringLiteral("program");
  const QString program = work.filePath(base + QStringLiteral(".bas"));
  QString reason = work.isValid() ? Write_Text(program) : work.errorString();
  if (reason.isEmpty()) {
    QProcess pack;
    pack.start(tools_ + QStringLiteral("/morvantex-pack"), {program, QStringLiteral("-o"), output});
    // The packer gets two minutes. A timeout or a failure to start gives the process's error
    // string; a crash or a non-zero exit gives its trimmed standard error.
    if (!pack.waitForFinished(120000)) {
      reason = pack.errorString();
    } else if (pack.exitStatus() != QProcess::NormalExit || pack.exitCode() != 0) {
      reason = QString::fromLocal8Bit(pack.readAllStandardError()).trimmed();
    }
  }
  // An empty reason means success; any failure text is shown as it stands.
  status_->setText(reason.isEmpty() ? tr("Made %1").arg(output) : reason);
  return reason.isEmpty();
}

bool Editor_Window::Keep_Changes() {
  // An unchanged text can always be dropped.
  if (!text_->isModified()) return true;
  const auto answer =
      QMessageBox::question(this, tr("MORVANTEX"), tr("Save the changes?"),
                            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  // Save can fail or be cancelled; it then returns false, so the caller keeps the text.
  if (answer == QMessageBox::Save) return Save();
  return answer == QMessageBox::Discard;
}

void Editor_Window::Update_Title() {
  // The title the run-time's editor link stands for.
  QString name = Name_Shown();
  // An unsaved example gets "(example)" added after its name; the star marks unsaved changes.
  if (path_.isEmpty() && !example_name_.isEmpty()) name = tr("%1 (example)").arg(name);
  setWindowTitle(QStringLiteral("MORVANTEX EDITOR - ") + name +
                 (text_->isModified() ? QStringLiteral(" *") : QString()));
}

void Editor_Window::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open when the user cancels or the save fails.
  if (!Keep_Changes()) return event->ignore();
  // A run still going on is stopped before the window closes.
  runner_->Stop();
  event->accept();
}

}  // namespace mvx
