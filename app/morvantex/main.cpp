// morvantex: the desktop run-time. No argument: editor mode; one argument: the
// program file to run; an executable with an appended program runs that.
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/HostState.h"
#include "host/Provenance.h"
#include "platform/qt/Desktop.h"

namespace {

constexpr const char* kHelp =
    "Usage: morvantex [PROGRAM.bas]\n"
    "\n"
    "Runs a MORVANTEX program in its window.\n"
    "  PROGRAM.bas   the program to run (Windows-1252 or UTF-8 text)\n"
    "With no argument the window waits for a program from the editor.\n"
    "\n"
    "Options (only as the single argument):\n"
    "  --help        show this help\n"
    "  --version     show the version\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::puts(mvx::Version_Line("morvantex").c_str());
    return 0;
  }
  QApplication app(argc, argv);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return mvx::Run_Desktop(QCoreApplication::applicationFilePath().toStdString(), arguments);
}
