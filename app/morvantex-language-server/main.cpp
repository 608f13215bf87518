// morvantex-language-server: the language in any editor that speaks the
// Language Server Protocol, over standard input and output.
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/Reference.h"
#include "platform/language/LanguageServer.h"
#include "platform/language/ToolOptions.h"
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

// This returns an empty string if /proc/self/exe cannot be read, which Reference_Folder then
// receives.
std::string Executable_Path() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto code = mvx::Read_Tool_Options(argc, argv, "morvantex-language-server", kHelp))
    return *code;
  // The reference folder is found from this executable's location and is handed over once, at
  // construction.
  mvx::Language_Server server(mvx::Reference_Folder(Executable_Path()));
  // input lives outside the loop, so bytes read past one framed message stay buffered for the next
  // call.
  std::string input;
  // Reads framed messages from file descriptor 0, and the loop ends when no message comes back.
  while (auto body = mvx::Read_Framed_Message(0, input)) {
    for (const auto& out : server.Receive_Text(*body)) {
      // Each reply is framed on standard output in compact JSON with non-ASCII kept as is. The
      // replace handler turns invalid UTF-8 into U+FFFD instead of throwing.
      mvx::Write_Framed_Message(stdout,
                                out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    // The server returns as soon as the exit it requested has been handled, without reading
    // further input.
    if (server.Exit_Requested()) return server.Exit_Code();
  }
  // This is reached when input ends without an exit request, and the server decides the status.
  return server.Exit_Code();
}
