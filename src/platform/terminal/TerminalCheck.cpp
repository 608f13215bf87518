/*
 * Reads, checks and formats program files for the command line without running them. Each function
 * walks its files, reports on standard output or error, and goes on after a failing file. The exit
 * code starts at kExitNormal. A problem, or a change in check-only mode, raises it to
 * kExitProgramError only from normal. An unreadable or unwritable file sets kExitUsage, which
 * later files never lower.
 */
#include "platform/terminal/TerminalCheck.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "host/ProgramCheck.h"
#include "host/ProgramText.h"
#include "host/SourceFormat.h"
#include "platform/terminal/ProblemReport.h"
#include "platform/terminal/TerminalRun.h"

namespace mvx {

namespace {

bool Read_Bytes(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  bytes = text.str();
  // Only a hard read error counts as failure; an empty file gives empty bytes.
  return !in.bad();
}

// Written beside the file and renamed over it, so that a failed write never
// leaves half a program.
bool Save_Text_File(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".morvantex-format";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Closing flushes the data, so the state is checked after close; a failed write removes the
    // temporary and leaves the original file as it was.
    if (!out) {
      std::filesystem::remove(temporary);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) std::filesystem::remove(temporary, error);
  return !error;
}

}  // namespace

int Check_Files(const std::vector<std::string>& files, const Check_Settings& settings) {
  Check_Options options;
  options.Warnings = settings.Warnings;
  options.Allowed = settings.Allowed;
  int code = kExitNormal;
  for (const std::string& file : files) {
    std::vector<std::string> lines;
    try {
      lines = Load_Program_File(file);
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "morvantex-cli: %s\n", failure.what());
      code = kExitUsage;
      continue;
    }
    const Program_Check check = Check_Program(lines, options);
    for (const Check_Problem& problem : check.Problems) {
      const std::string line =
          settings.Json ? Problem_Json(problem, file) : Problem_Text(problem, file);
      std::printf("%s\n", line.c_str());
    }
    // Problems raise the code to 1 only from 0, so a 2 from an earlier unreadable file stays.
    if (!check.Problems.empty() && code == kExitNormal) code = kExitProgramError;
  }
  // Report lines were written through stdout's buffer and are flushed before returning.
  std::fflush(stdout);
  return code;
}

int Format_Files(const std::vector<std::string>& files, Format_Mode mode) {
  int code = kExitNormal;
  for (const std::string& file : files) {
    std::string bytes;
    if (!Read_Bytes(file, bytes)) {
      std::fprintf(stderr, "morvantex-cli: cannot read %s\n", file.c_str());
      code = kExitUsage;
      continue;
    }
    const std::string formatted = Format_Text(bytes);
    if (mode == Format_Mode::Print) {
      std::fwrite(formatted.data(), 1, formatted.size(), stdout);
    } else if (mode == Format_Mode::Check_Only) {
      // In check-only mode an unchanged file prints nothing.
      if (formatted == bytes) continue;
      std::printf("%s: formatting would change it\n", file.c_str());
      if (code == kExitNormal) code = kExitProgramError;
    } else if (formatted != bytes && !Save_Text_File(file, formatted)) {
      std::fprintf(stderr, "morvantex-cli: cannot write %s\n", file.c_str());
      code = kExitUsage;
    }
  }
  std::fflush(stdout);
  return code;
}

}  // namespace mvx
