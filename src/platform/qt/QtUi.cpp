/*
 * Answers the platform interface with Qt. Messages, questions and prompts appear as modal dialogs.
 * Printing goes to the main window's surface or to other objects. During runs the editor started,
 * printed text and dialog texts are also sent to the editor as frames. error_shown_ is set by the
 * error boxes and chooses exit code 1 when termination is requested. Process_Pending_Messages
 * records when it last ran, so that calls from inside loops can be skipped for 200 microseconds.
 */
#include "platform/qt/QtUi.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <cstdio>

#include "drawing/TextTargets.h"
#include "host/EditorLink.h"
#include "host/Runtime.h"
#include "objects/ObjectRegistry.h"

#include "link/LinkServer.h"
#include "objects/MainWindow.h"
#include "scene3d/Registry3D.h"
#include "support/QtText.h"
#include "values/Cp1252.h"

namespace mvx {

void Qt_Ui::Show_Error_Box(const std::string& text) {
  // Makes Request_Application_Terminate exit with code 1.
  error_shown_ = true;
  QMessageBox::critical(main_window_, To_QString("MORVANTEX"), To_QString(text));
}

void Qt_Ui::Show_External_Error_Box(const std::string& text) {
  // The program stopped there: the run failed, whenever the window closes.
  error_shown_ = true;
  QMessageBox::warning(main_window_, To_QString("MORVANTEX"), To_QString(text));
}

void Qt_Ui::Send_To_Editor(const std::string& text) {
  Send_Text_To_Editor(text);
}

void Qt_Ui::Send_Frame_To_Editor(int kind, const std::string& text) {
  Send_Frame_To_Editor_Link(kind, text);
}

namespace {

// A run the editor started: what it prints and asks is kept in the editor's
// output pane too. A run started with its program sends nothing.
bool Editor_Run() {
  // With no runtime registered, nothing is sent to the editor.
  const Runtime* rt = Objects().Rt;
  return rt != nullptr && !rt->Host.Stand_Alone_Mode;
}

void Tell_Editor(std::int32_t kind, const std::string& text) {
  if (Editor_Run()) Send_Frame_To_Editor_Link(kind, text);
}

}  // namespace

void Qt_Ui::Request_Application_Terminate() {
  Finish_Editor_Frames();
  terminate_requested_ = true;
  // Outside the event loop, only the flag is set; Wait_For_Key sees it and answers -1.
  if (event_loop_running_) QCoreApplication::exit(error_shown_ ? 1 : 0);
}

void Qt_Ui::Process_Pending_Messages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  messages_processed_ = std::chrono::steady_clock::now();
}

void Qt_Ui::Process_Pending_Messages_In_Loop() {
  // A fifth of a millisecond: no timer or input is that precise, and a tight
  // loop no longer spends most of its time asking for messages.
  if (std::chrono::steady_clock::now() - messages_processed_ < std::chrono::microseconds(200)) {
    return;
  }
  Process_Pending_Messages();
}

void Qt_Ui::Show_Main_Window_For_Run() {
  if (main_window_ != nullptr) main_window_->Show_For_Run();
}

int Qt_Ui::Print_On_Main_Window(const std::string& text, int x, int y, bool stay_on_line) {
  // The editor gets the text even when there is no main window; a newline is added unless the
  // print stays on its line.
  Tell_Editor(kEditorOutputTag, stay_on_line ? text : text + "\n");
  if (main_window_ == nullptr) return 0;
  // The width moves the print position only for a text that stays on its line.
  return main_window_->Draw_Text(To_QString(text), x, y, stay_on_line);
}

void Qt_Ui::Screen_Size(int& width, int& height) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, the size is 0 by 0.
  const QSize size = screen != nullptr ? screen->size() : QSize(0, 0);
  width = size.width();
  height = size.height();
}

std::string Qt_Ui::Clipboard_Text() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return {};
  // An empty string when there is no clipboard; otherwise the UTF-8 text is converted to cp1252.
  return Utf8_To_Cp1252(clipboard->text().toStdString());
}

int Qt_Ui::Scan_Code() {
  return main_window_ != nullptr ? main_window_->Take_Scan_Code() : 0;
}

void Qt_Ui::Sleep_Milliseconds(int milliseconds) {
  QThread::msleep(static_cast<unsigned long>(milliseconds));
}

long long Qt_Ui::Tick_Count() {
  // Started on the first call, so ticks count milliseconds from that first call.
  static QElapsedTimer clock = [] {
    QElapsedTimer started;
    started.start();
    return started;
  }();
  return clock.elapsed();
}

void Qt_Ui::Message_Box(const std::string& text) {
  Tell_Editor(kEditorDialogTag, text);
  QMessageBox::information(main_window_, To_QString("MORVANTEX"), To_QString(text));
}

Ui::Answer Qt_Ui::Ask_Yes_No(const std::string& text) {
  Tell_Editor(kEditorDialogTag, text);
  const auto button = QMessageBox::warning(main_window_, To_QString("MORVANTEX"), To_QString(text),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
  if (button == QMessageBox::Yes) return Answer::Yes;
  if (button == QMessageBox::No) return Answer::No;
  // Closing the box with neither button counts as Closed.
  return Answer::Closed;
}

Ui::Answer Qt_Ui::Message_Dialog(Dialog_Kind kind, const std::string& text, bool yes_no) {
  Tell_Editor(kEditorDialogTag, text);
  // Indexed by the value of kind, so its order must match Dialog_Kind and kind must lie from 0 to
  // 3.
  static const QMessageBox::Icon kIcons[] = {QMessageBox::Information, QMessageBox::Warning,
                                             QMessageBox::Critical, QMessageBox::Question};
  QMessageBox box(kIcons[static_cast<int>(kind)], To_QString("MORVANTEX"), To_QString(text),
                  yes_no ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok, main_window_);
  const int button = box.exec();
  if (button == QMessageBox::Yes) return Answer::Yes;
  if (button == QMessageBox::No) return Answer::No;
  if (button == QMessageBox::Ok) return Answer::Ok;
  return Answer::Closed;
}

bool Qt_Ui::Input_Box(const std::string& title, const std::string& prompt, std::string& text) {
  // The editor is sent "title: prompt", or the prompt alone when the title is empty.
  Tell_Editor(kEditorDialogTag, title.empty() ? prompt : title + ": " + prompt);
  bool ok = false;
  const QString entered = QInputDialog::getText(main_window_, To_QString(title), To_QString(prompt),
                                                QLineEdit::Normal, To_QString(text), &ok);
  // On cancel, text keeps its old value.
  if (ok) text = Utf8_To_Cp1252(entered.toStdString());
  return ok;
}

bool Qt_Ui::Choose_File(bool save, const std::string& directory, const std::string& filter,
                        std::string& name) {
  QStringList filters;
  const QStringList parts = To_QString(filter).split(QLatin1Char('|'));
  // Parts are taken in pairs: "Text|*.txt|All|*.*" becomes "Text (*.txt);;All (*.*)", and an
  // unpaired last part is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2)
    filters.append(parts[i] + QStringLiteral(" (") + parts[i + 1] + ")");
  const QString chosen =
      save ? QFileDialog::getSaveFileName(main_window_, QString(), To_QString(directory),
                                          filters.join(QStringLiteral(";;")))
           : QFileDialog::getOpenFileName(main_window_, QString(), To_QString(directory),
                                          filters.join(QStringLiteral(";;")));
  // A cancelled dialog gives an empty name, so the answer is false and name is left unchanged.
  if (chosen.isEmpty()) return false;
  name = Utf8_To_Cp1252(chosen.toStdString());
  return true;
}

long long Qt_Ui::Window_Handle_By_Title(const std::string& title) {
  const QString wanted = To_QString(title);
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    // The first top-level widget whose title matches exactly wins; 0 when none matches.
    if (widget->windowTitle() == wanted) return static_cast<long long>(widget->winId());
  }
  return 0;
}

void Qt_Ui::Clear_Printed_3D() {
  Clear_Head_Up_Texts();
}

Ui::Print_Outcome Qt_Ui::Print_On_Object(int object, const std::string& text, int x, int y, bool,
                                         int& width) {
  // Only drawing on a surface lets pending messages run first; adding a line
  // or an item does not, since repainting a long list for every line made
  // printing into it quadratic.
  const Object_Registry& objects = Objects();
  // Exists is checked first, so Kind_Of is asked only about a known object.
  if (objects.Exists(object) &&
      (objects.Kind_Of(object) == kForm || objects.Kind_Of(object) == kPicture)) {
    Process_Pending_Messages();
  }
  return mvx::Print_On_Object(object, text, x, y, width);
}

bool Qt_Ui::Input_Source_Text(int object, std::string& text) {
  return mvx::Input_Source_Text(object, text);
}
void Qt_Ui::Focus_Input_Source(int object) {
  mvx::Focus_Input_Source(object);
}

// Keys typed into the main window come first, then those typed outside the
// windows (standard input for the terminal run-time, a line end being Enter).
int Qt_Ui::Wait_For_Key() {
  // Each pass checks its sources in order. Main-window keys come first. Then termination gives -1.
  // Then the outside reader is asked while its input has not ended. Once it has ended, -1 comes as
  // soon as no events can arrive; an unset pending check counts as none. With no outside reader,
  // -1 comes once the main window is missing or hidden.
  while (true) {
    if (main_window_ != nullptr) {
      const int key = main_window_->Take_Key();
      if (key >= 0) return key;
    }
    if (terminate_requested_) return -1;
    if (outside_keys_ != nullptr && !input_ended_) {
      const int key = outside_keys_(10, input_ended_);
      if (key >= 0) return key;
    } else if (outside_keys_ != nullptr && (!events_pending_ || !events_pending_())) {
      return -1;  // nothing can type any more
    } else if (outside_keys_ == nullptr &&
               (main_window_ == nullptr || !main_window_->isVisible())) {
      return -1;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The extra 5 ms pause is taken only when no outside reader is polled in the loop.
    if (outside_keys_ == nullptr) QThread::msleep(5);
  }
}

}  // namespace mvx
