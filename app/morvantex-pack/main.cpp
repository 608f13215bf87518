// morvantex-pack: makes a stand-alone executable, the run-time with a
// program appended behind it.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/AppendedProgram.h"
#include "host/HostState.h"
#include "host/ProgramText.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kHelp =
    "Usage: morvantex-pack PROGRAM.bas -o APP [--runtime MORVANTEX]\n"
    "\n"
    "Writes APP, a copy of the run-time (the morvantex beside this tool unless\n"
    "--runtime names another) with PROGRAM appended. APP runs the program by\n"
    "itself; given exactly one argument it runs that program file instead.\n"
    "APP needs the run-time's libraries (Qt 6, libzip ...) installed on the\n"
    "machine where it runs.\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "morvantex-pack: %s\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string program, output, runtime;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("morvantex-pack %s\n", mvx::kVersionText);
      return 0;
    }
    if ((arg == "-o" || arg == "--runtime") && i + 1 < argc) {
      (arg == "-o" ? output : runtime) = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && program.empty()) {
      program = arg;
    } else {
      return Fail("bad argument " + arg + "; try --help");
    }
  }
  if (program.empty() || output.empty()) return Fail("a program and -o APP are needed; try --help");
  if (runtime.empty())
    runtime = (fs::path(fs::canonical("/proc/self/exe")).parent_path() / "morvantex").string();
  // The output replaces its file: never the program's source nor the run-time.
  for (const std::string* kept : {&program, &runtime}) {
    std::error_code error;
    if (fs::equivalent(output, *kept, error)) {
      return Fail("the output " + output + " is " +
                  (kept == &program ? "the program itself" : "the run-time itself") +
                  "; name another file");
    }
  }

  std::ifstream base(runtime, std::ios::binary);
  if (!base) return Fail("cannot read the run-time " + runtime);
  std::ostringstream bytes;
  bytes << base.rdbuf();
  std::string executable = bytes.str();
  // A run-time that already carries a program gives its own part only.
  if (executable.size() >= 8 &&
      std::memcmp(executable.data() + executable.size() - 4, mvx::kAppendedMarker, 4) == 0) {
    const auto* end = reinterpret_cast<const unsigned char*>(executable.data() + executable.size());
    const std::size_t size = std::size_t{end[-8]} | std::size_t{end[-7]} << 8 |
                             std::size_t{end[-6]} << 16 | std::size_t{end[-5]} << 24;
    if (size + 8 <= executable.size()) executable.resize(executable.size() - size - 8);
  }

  std::string block;
  try {
    block = mvx::Build_Appended_Block(mvx::Load_Program_File(program));
  } catch (const std::exception& failure) {
    return Fail(failure.what());
  }

  // Written beside the target and renamed when complete.
  const std::string temporary = output + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(executable.data(), static_cast<std::streamsize>(executable.size()));
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    if (!out.flush()) {
      fs::remove(temporary);
      return Fail("cannot write " + output);
    }
  }
  ::chmod(temporary.c_str(), 0755);
  std::error_code error;
  fs::rename(temporary, output, error);
  if (error) {
    fs::remove(temporary);
    return Fail("cannot write " + output + ": " + error.message());
  }
  return 0;
}
