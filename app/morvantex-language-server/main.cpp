// morvantex-language-server: the language in any editor that speaks the
// Language Server Protocol, over standard input and output.
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/Provenance.h"
#include "host/Reference.h"
#include "platform/language/LanguageServer.h"
#include "platform/language/Transport.h"

namespace {

constexpr const char* kHelp =
    "Usage: morvantex-language-server [--help | --version]\n"
    "\n"
    "The MORVANTEX language server: an editor starts it and speaks the Language\n"
    "Server Protocol with it over standard input and output. It gives\n"
    "diagnostics as you type (the errors and warnings of morvantex-cli --check),\n"
    "completion, hover help from the language reference, signature help, go to\n"
    "definition and find references for labels, SUBs and variables, the\n"
    "document's labels and SUBs, and formatting (morvantex-cli --format).\n"
    "\n"
    "Options:\n"
    "  --help      show this help\n"
    "  --version   show the version\n"
    "\n"
    "Exit status: 0 after the protocol's shutdown and exit, 1 otherwise, 2 bad options.\n";

std::string Executable_Path() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::puts(mvx::Version_Line("morvantex-language-server").c_str());
      return 0;
    }
    // Clients add --stdio by habit: it is what the server does anyway.
    if (arg == "--stdio") continue;
    std::fprintf(stderr,
                 "morvantex-language-server: unknown option %s\n"
                 "Try 'morvantex-language-server --help'.\n",
                 arg.c_str());
    return 2;
  }
  mvx::Language_Server server(mvx::Reference_Folder(Executable_Path()));
  while (auto body = mvx::Read_Framed_Message(stdin)) {
    for (const auto& out : server.Receive_Text(*body)) {
      mvx::Write_Framed_Message(stdout,
                                out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    if (server.Exit_Requested()) return server.Exit_Code();
  }
  return server.Exit_Code();
}
