// morvantex-editor: the source editor of the language.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "editor/EditorWindow.h"
#include "editor/Translations.h"
#include "host/HostState.h"
#include "host/Provenance.h"

namespace {

constexpr const char* kHelp =
    "Usage: morvantex-editor [PROGRAM.bas] [--run]\n"
    "\n"
    "Edits MORVANTEX programs. F9 runs the program in a run-time started for\n"
    "it, Shift+F9 stops it; the output pane keeps what it printed and its\n"
    "errors, and an error's line is marked. File > Make executable writes a\n"
    "stand-alone program with morvantex-pack.\n"
    "  --run       run the program at once\n"
    "  --help      show this help\n"
    "  --version   show the version\n";

}  // namespace

int main(int argc, char** argv) {
  QString file;
  bool run = false;
  // Arguments are read before QApplication exists, so --help and --version work without a display.
  // Any other argument, even an unknown "--x", is taken as the file name, and the last one given
  // wins.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::puts(mvx::Version_Line("morvantex-editor").c_str());
      return 0;
    }
    if (std::strcmp(argv[i], "--run") == 0) {
      run = true;
    } else {
      file = QString::fromLocal8Bit(argv[i]);
    }
  }
  QApplication app(argc, argv);
  mvx::Install_Translations(QLocale::system());
  mvx::Editor_Window window(QCoreApplication::applicationDirPath());
  // A file that cannot be opened ends the editor with status 2 before any window is shown.
  if (!file.isEmpty() && !window.Open_File(file)) return 2;
  window.show();
  // A zero-delay timer delays Run until exec() has started the event loop with the window already
  // shown.
  if (run) QTimer::singleShot(0, &window, &mvx::Editor_Window::Run);
  return QApplication::exec();
}
