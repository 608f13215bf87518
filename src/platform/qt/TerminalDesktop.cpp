// The windowed half of morvantex-cli, built as the module "desktop": loaded
// the first time a program needs a window (or at start for --gui and
// --events), it brings the Qt application, the main window and every family
// that needs windows into the running terminal run-time.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "host/RunLoop.h"
#include "host/Runtime.h"
#include "link/LinkServer.h"
#include "objects/EventSources.h"
#include "objects/MainWindow.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/EventScript.h"
#include "platform/qt/QtUi.h"
#include "ui/DesktopHalf.h"

namespace mvx {

namespace {

// Qt's own diagnostics would mix with the program's dialog and error lines;
// MORVANTEX_QT_MESSAGES=1 lets them through for debugging.
void Quiet_Qt_Messages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg || type == QtCriticalMsg ||
      std::getenv("MORVANTEX_QT_MESSAGES") != nullptr) {
    std::fprintf(stderr, "qt: %s\n", message.toLocal8Bit().constData());
  }
}

QApplication* Start_Application(const std::string& program_name) {
  static std::string name = program_name.empty() ? "morvantex-cli" : program_name;
  static char* argv[] = {name.data(), nullptr};
  static int argc = 1;
  qInstallMessageHandler(Quiet_Qt_Messages);
  return new QApplication(argc, argv);
}

class Terminal_Desktop : public Desktop_Half {
 public:
  Terminal_Desktop(Runtime& rt, const Terminal_Options& options, Key_Reader read_key)
      : gui_(options.Gui), app_(Start_Application(options.Program_Name)), window_(rt) {
    // INPUT also takes keys typed on the terminal.
    ui_.Set_Outside_Keys(read_key);
    ui_.Set_Events_Pending([&rt] { return Events_May_Arrive(rt); });
    ui_.Set_Main_Window(&window_);
    const std::size_t resets = rt.Desktop_Resets.size();
    Install_Desktop(rt, window_);
    // The run may have started without these families: they take their
    // start state now, as a run's start gives it to them.
    for (std::size_t k = resets; k < rt.Desktop_Resets.size(); ++k) rt.Desktop_Resets[k](rt);
    // Programs from the editor and user events from other programs.
    link_ = std::make_unique<Link_Server>(rt, window_);
    if (!options.Events_Path.empty()) {
      script_ = std::make_unique<Event_Script>(QString::fromStdString(options.Events_Path));
      Event_Script* events = script_.get();
      Register_Event_Source([events] { return !events->Finished(); });
      events->Start([] { return Waiting_For_Events(); });
    }
  }

  ~Terminal_Desktop() override {
    script_.reset();
    link_.reset();
    // Off screen nothing outlives the process (no display, no clipboard to
    // hand over), and destroying the application object would load the whole
    // font configuration only to free it: it is left to the end of the process.
    if (!gui_) (void)app_.release();
  }

  Ui& Platform() override { return ui_; }
  bool Script_Failed() const override { return script_ != nullptr && script_->Failed(); }

  int Wait_For_Events(Runtime& rt) override {
    if (!Events_May_Arrive(rt)) return 0;
    QTimer idle_check;
    QObject::connect(&idle_check, &QTimer::timeout, [&rt] {
      if (!Events_May_Arrive(rt)) QCoreApplication::exit(0);
    });
    idle_check.start(50);
    ui_.Set_Event_Loop_Running(true);
    const int code = QApplication::exec();
    ui_.Set_Event_Loop_Running(false);
    return code;
  }

 private:
  bool gui_;
  // Declared first: the application outlives every widget.
  std::unique_ptr<QApplication> app_;
  Qt_Ui ui_;
  Main_Window window_;
  std::unique_ptr<Link_Server> link_;
  std::unique_ptr<Event_Script> script_;
};

}  // namespace

}  // namespace mvx

// The one entry of the module (ui/DesktopHalf.h: kMakeDesktopHalf).
extern "C" __attribute__((visibility("default"))) mvx::Desktop_Half* morvantex_desktop_half(
    mvx::Runtime& rt, const mvx::Terminal_Options& options, mvx::Key_Reader read_key) {
  return new mvx::Terminal_Desktop(rt, options, read_key);
}
