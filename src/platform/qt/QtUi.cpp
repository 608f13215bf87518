#include "platform/qt/QtUi.h"

#include <poll.h>
#include <unistd.h>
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

#include "drawing/qt/TextTargets.h"

#include "platform/qt/LinkServer.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/QtText.h"
#include "scene3d/Registry3D.h"
#include "values/Cp1252.h"

namespace mvx {

namespace {

void Write_Error_Line(const std::string& line) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

}  // namespace

std::string Terminal_Line(const std::string& cp1252_text) {
  std::string line;
  for (std::size_t i = 0; i < cp1252_text.size(); ++i) {
    const char c = cp1252_text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < cp1252_text.size() && cp1252_text[i + 1] == '\n') ++i;
      if (!line.empty() && line.back() != ' ') line += ' ';
      continue;
    }
    line += c;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return Cp1252_To_Utf8(line);
}

Qt_Ui::Qt_Ui(Ui_Mode mode) : mode_(mode) {}

void Qt_Ui::Show_Error_Box(const std::string& text) {
  error_shown_ = true;
  if (mode_ == Ui_Mode::Terminal) return Write_Error_Line(Terminal_Line(text));
  QMessageBox::critical(main_window_, To_QString("MORVANTEX"), To_QString(text));
}

void Qt_Ui::Show_External_Error_Box(const std::string& text) {
  if (mode_ == Ui_Mode::Terminal) return Write_Error_Line(Terminal_Line(text));
  QMessageBox::warning(main_window_, To_QString("MORVANTEX"), To_QString(text));
}

void Qt_Ui::Send_To_Editor(const std::string& text) {
  Send_Text_To_Editor(text);
}

void Qt_Ui::Request_Application_Terminate() {
  terminate_requested_ = true;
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
  if (mode_ == Ui_Mode::Terminal) {
    const std::string line = Cp1252_To_Utf8(text);
    std::fwrite(line.data(), 1, line.size(), stdout);
    if (!stay_on_line) std::fputc('\n', stdout);
    std::fflush(stdout);
    terminal_line_open_ = stay_on_line;
  }
  if (main_window_ == nullptr) return 0;
  // The width moves the print position only for a text that stays on its line.
  return main_window_->Draw_Text(To_QString(text), x, y, stay_on_line);
}

void Qt_Ui::Screen_Size(int& width, int& height) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize size = screen != nullptr ? screen->size() : QSize(0, 0);
  width = size.width();
  height = size.height();
}

std::string Qt_Ui::Clipboard_Text() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return {};
  return Utf8_To_Cp1252(clipboard->text().toStdString());
}

int Qt_Ui::Scan_Code() {
  return main_window_ != nullptr ? main_window_->Take_Scan_Code() : 0;
}

void Qt_Ui::Sleep_Milliseconds(int milliseconds) {
  QThread::msleep(static_cast<unsigned long>(milliseconds));
}

long long Qt_Ui::Tick_Count() {
  static QElapsedTimer clock = [] {
    QElapsedTimer started;
    started.start();
    return started;
  }();
  return clock.elapsed();
}

void Qt_Ui::Message_Box(const std::string& text) {
  if (mode_ == Ui_Mode::Terminal) {
    Write_Error_Line("[dialog] " + Terminal_Line(text));
    Next_Answer();
    return;
  }
  QMessageBox::information(main_window_, To_QString("MORVANTEX"), To_QString(text));
}

Ui::Answer Qt_Ui::Ask_Yes_No(const std::string& text) {
  if (mode_ == Ui_Mode::Terminal) {
    Write_Error_Line("[dialog] " + Terminal_Line(text));
    const std::string answer = Next_Answer();
    if (answer == "no") return Answer::No;
    if (answer == "yes" || answer.empty()) return Answer::Yes;
    return Answer::Closed;
  }
  const auto button = QMessageBox::warning(main_window_, To_QString("MORVANTEX"), To_QString(text),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
  if (button == QMessageBox::Yes) return Answer::Yes;
  if (button == QMessageBox::No) return Answer::No;
  return Answer::Closed;
}

Ui::Answer Qt_Ui::Message_Dialog(Dialog_Kind kind, const std::string& text, bool yes_no) {
  if (mode_ == Ui_Mode::Terminal) {
    Write_Error_Line("[dialog] " + Terminal_Line(text));
    const std::string answer = Next_Answer();
    if (answer.empty()) return yes_no ? Answer::Yes : Answer::Ok;
    if (answer == "yes") return Answer::Yes;
    if (answer == "no") return Answer::No;
    if (answer == "ok") return Answer::Ok;
    if (answer == "cancel") return Answer::Cancel;
    return Answer::Closed;
  }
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
  if (mode_ == Ui_Mode::Terminal) {
    Write_Error_Line("[dialog] " + Terminal_Line(title.empty() ? prompt : title + " " + prompt));
    const std::string answer = Next_Answer();
    if (answer.starts_with("text:")) {
      text = Utf8_To_Cp1252(answer.substr(5));
      return true;
    }
    return answer != "cancel" && answer != "no";
  }
  bool ok = false;
  const QString entered = QInputDialog::getText(main_window_, To_QString(title), To_QString(prompt),
                                                QLineEdit::Normal, To_QString(text), &ok);
  if (ok) text = Utf8_To_Cp1252(entered.toStdString());
  return ok;
}

bool Qt_Ui::Choose_File(bool save, const std::string& directory, const std::string& filter,
                        std::string& name) {
  if (mode_ == Ui_Mode::Terminal) {
    Write_Error_Line(std::string("[dialog] ") + (save ? "Save" : "Open") + " file");
    const std::string answer = Next_Answer();
    if (!answer.starts_with("text:")) return false;
    name = Utf8_To_Cp1252(answer.substr(5));
    return true;
  }
  QStringList filters;
  const QStringList parts = To_QString(filter).split(QLatin1Char('|'));
  for (int i = 0; i + 1 < parts.size(); i += 2)
    filters.append(parts[i] + QStringLiteral(" (") + parts[i + 1] + ")");
  const QString chosen =
      save ? QFileDialog::getSaveFileName(main_window_, QString(), To_QString(directory),
                                          filters.join(QStringLiteral(";;")))
           : QFileDialog::getOpenFileName(main_window_, QString(), To_QString(directory),
                                          filters.join(QStringLiteral(";;")));
  if (chosen.isEmpty()) return false;
  name = Utf8_To_Cp1252(chosen.toStdString());
  return true;
}

long long Qt_Ui::Window_Handle_By_Title(const std::string& title) {
  const QString wanted = To_QString(title);
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowTitle() == wanted) return static_cast<long long>(widget->winId());
  }
  return 0;
}

void Qt_Ui::Clear_Printed_3D() {
  Clear_Head_Up_Texts();
}

Ui::Print_Outcome Qt_Ui::Print_On_Object(int object, const std::string& text, int x, int y, bool,
                                         int& width) {
  return mvx::Print_On_Object(object, text, x, y, width);
}

bool Qt_Ui::Input_Source_Text(int object, std::string& text) {
  return mvx::Input_Source_Text(object, text);
}
void Qt_Ui::Focus_Input_Source(int object) {
  mvx::Focus_Input_Source(object);
}

// Keys typed into the main window come first; the terminal run-time also
// reads standard input, a line end being Enter.
int Qt_Ui::Wait_For_Key() {
  while (true) {
    if (main_window_ != nullptr) {
      const int key = main_window_->Take_Key();
      if (key >= 0) return key;
    }
    if (terminate_requested_) return -1;
    if (mode_ == Ui_Mode::Terminal && !input_ended_) {
      pollfd input{STDIN_FILENO, POLLIN, 0};
      if (::poll(&input, 1, 10) > 0) {
        unsigned char c = 0;
        const ssize_t got = ::read(STDIN_FILENO, &c, 1);
        if (got <= 0) {
          input_ended_ = true;
        } else if (c == '\n') {
          return 13;
        } else if (c != '\r') {
          return c;
        }
      }
    } else if (mode_ == Ui_Mode::Terminal && (!events_pending_ || !events_pending_())) {
      return -1;  // nothing can type any more
    } else if (mode_ == Ui_Mode::Window &&
               (main_window_ == nullptr || !main_window_->isVisible())) {
      return -1;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (mode_ == Ui_Mode::Window) QThread::msleep(5);
  }
}

void Qt_Ui::Set_Answers(const std::string& comma_separated) {
  answers_.clear();
  std::string item;
  for (char c : comma_separated) {
    if (c == ',') {
      answers_.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  if (!item.empty() || !comma_separated.empty()) answers_.push_back(item);
}

std::string Qt_Ui::Next_Answer() {
  if (answers_.empty()) return {};
  std::string answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace mvx
