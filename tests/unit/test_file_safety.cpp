// Files under failure: a refused open leaves its number free, refusals of the
// file system are reported, and numbers cannot size the tables past a limit.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Test_Runtime.h"

namespace fs = std::filesystem;

namespace mvx {
namespace {

struct Scratch_Folder {
  fs::path Path;
  Scratch_Folder() {
    std::string pattern = (fs::temp_directory_path() / "mvx-files-XXXXXX").string();
    Path = ::mkdtemp(pattern.data());
  }
  ~Scratch_Folder() {
    std::error_code error;
    fs::permissions(Path, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(Path, error);
  }
  std::string operator/(const std::string& name) const { return (Path / name).string(); }
};

std::string Read_All(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The message of the last catalogue error, without its line.
std::string Error_Of(test::Test_Runtime& t) {
  const std::string& box = t.Ui.Last_Error_Box;
  return box.substr(0, box.find(". Line"));
}

// Runs one statement after clearing what the previous one reported.
void Run_Statement(test::Test_Runtime& t, const std::string& statement) {
  t.Ui.Last_Error_Box.clear();
  t.Ui.Last_External_Error.clear();
  t.Execute(statement);
}

TEST(FileSafety, AFailedOpenForWritingLeavesTheNumberFree) {
  Scratch_Folder dir;
  const std::string missing = "\"" + dir / "no-such-folder/x.txt" + "\"";
  for (const char* open : {"FILE_OPEN_WRITE", "FILE_OPEN_APPEND"}) {
    test::Test_Runtime t;
    t.Prepare({"A"});
    Run_Statement(t, std::string(open) + " 1, " + missing);
    EXPECT_NE(t.Ui.Last_External_Error.find("Cannot open for writing"), std::string::npos) << open;
    // Every statement on the number now finds it free instead of reaching no file.
    const std::pair<const char*, const char*> later[] = {
        {"FILE_WRITE 1, \"a\"", "(109) FILE number not used for writing"},
        {"FILE_WRITELN 1, \"a\"", "(109) FILE number not used for writing"},
        {"FILE_WRITEBUF 1, \"a\", 3", "(109) FILE number not used for writing"},
        {"FILE_CLOSE 1", "(108) FILE number not defined"},
    };
    for (const auto& [statement, error] : later) {
      Run_Statement(t, statement);
      EXPECT_EQ(Error_Of(t), error) << open << " then " << statement;
    }
    Run_Statement(t, "FILE_OPEN_WRITE 1, \"" + dir / "ok.txt" + "\"");
    EXPECT_EQ(t.Ui.Last_Error_Box, "") << open;
    EXPECT_EQ(t.Ui.Last_External_Error, "") << open;
    Run_Statement(t, "FILE_CLOSE 1");
  }
}

// Runs the statement where the folder refuses it: as root, in a child that
// gives up root (root passes permission checks), else here in a folder
// without write permission. Answers the external error it gave.
std::string External_Error_Where_Refused(const std::string& statement) {
  auto run = [&statement] {
    test::Test_Runtime t;
    t.Prepare({"A"});
    Run_Statement(t, statement);
    return t.Ui.Last_External_Error;
  };
  if (::geteuid() != 0) return run();
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_ends[0]);
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    const std::string reported = run();
    const ssize_t written = ::write(pipe_ends[1], reported.data(), reported.size());
    ::_exit(written == static_cast<ssize_t>(reported.size()) ? 0 : 3);
  }
  ::close(pipe_ends[1]);
  std::string reported;
  char buffer[512];
  ssize_t got = 0;
  while ((got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0) reported.append(buffer, got);
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return reported;
}

TEST(FileSafety, FileStatementsTheSystemRefusesAreReported) {
  Scratch_Folder dir;
  fs::permissions(dir.Path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
  const std::string locked = dir / "locked";
  fs::create_directory(locked);
  std::ofstream(locked + "/a.txt") << "keep";
  std::ofstream(dir / "plain") << "a file, not a folder";
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  const std::pair<std::string, std::string> cases[] = {
      {"FILE_DELETE \"" + locked + "/a.txt\"", "Cannot delete"},
      {"FILE_RENAME \"" + locked + "/a.txt\", \"" + locked + "/b.txt\"", "Cannot rename"},
      // The new name lies below a file: no folder holds it.
      {"FILE_RENAME \"" + locked + "/a.txt\", \"" + dir / "plain/b.txt" + "\"", "Cannot rename"},
      {"FILE_MOVE \"" + locked + "/a.txt\", \"" + locked + "/b.txt\"", "Cannot move"},
      {"FILE_MOVE \"" + locked + "/a.txt\", \"" + dir / "b.txt" + "\"", "Cannot move"},
      {"FILE_MOVE \"" + dir / "missing.txt" + "\", \"" + dir / "c.txt" + "\"", "Cannot move"},
  };
  for (const auto& [statement, external] : cases) {
    const std::string reported = External_Error_Where_Refused(statement);
    EXPECT_NE(reported.find(external), std::string::npos) << statement << ": " << reported;
  }
  // Permissions only the file's owner may change (root, in a child that
  // gives root up, changes another user's file).
  if (::geteuid() == 0) {
    for (const char* statement : {"FILE_READ_ONLY_OFF", "FILE_READ_ONLY"}) {
      const std::string reported =
          External_Error_Where_Refused(std::string(statement) + " \"" + locked + "/a.txt\"");
      EXPECT_NE(reported.find("Cannot change the permissions"), std::string::npos)
          << statement << ": " << reported;
    }
  }
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_EQ(Read_All(locked + "/a.txt"), "keep");
  EXPECT_FALSE(fs::exists(locked + "/b.txt"));
  EXPECT_FALSE(fs::exists(dir / "b.txt"));
  // A missing file has no attribute to change: no error.
  test::Test_Runtime t;
  t.Prepare({"A"});
  Run_Statement(t, "FILE_READ_ONLY_OFF \"" + dir / "missing.txt" + "\"");
  EXPECT_EQ(t.Ui.Last_External_Error, "");
  EXPECT_EQ(t.Ui.Last_Error_Box, "");
}

TEST(FileSafety, FileNumbersAreCappedBeforeAnythingGrows) {
  Scratch_Folder dir;
  const std::string name = "\"" + dir / "x.bin" + "\"";
  const std::pair<std::string, std::string> cases[] = {
      {"FILE_OPEN_WRITE 100000000, " + name, "(78) FILE number out of range"},
      {"FILE_OPEN_READ 10000, " + name, "(78) FILE number out of range"},
      {"FILEBIN_OPEN_WRITE 50000000, " + name, "(78) FILE number out of range"},
      {"FILEBIN_OPEN_READ 4294967297, " + name, "(78) FILE number out of range"},
  };
  for (const auto& [statement, error] : cases) {
    test::Test_Runtime t;
    t.Prepare({"A"});
    const std::size_t text_before = t.Rt.Files.Text.size();
    const std::size_t binary_before = t.Rt.Files.Binary.size();
    Run_Statement(t, statement);
    EXPECT_EQ(Error_Of(t), error) << statement;
    EXPECT_EQ(t.Rt.Files.Text.size(), text_before) << statement;
    EXPECT_EQ(t.Rt.Files.Binary.size(), binary_before) << statement;
  }
  test::Test_Runtime t;
  t.Prepare({"A"});
  Run_Statement(t, "FILE_OPEN_WRITE 9999, " + name);
  EXPECT_EQ(t.Ui.Last_Error_Box, "");
  Run_Statement(t, "FILE_CLOSE 9999");
  EXPECT_EQ(t.Ui.Last_Error_Box, "");
}

// A file that may not grow past 64 bytes stands for a full disk: the write
// that fails must be reported, at the latest when the file is closed.
TEST(FileSafety, AWriteTheDiskRefusesIsReported) {
  Scratch_Folder dir;
  struct Case {
    std::vector<std::string> Statements;
  };
  const std::string text = "\"" + dir / "t.txt" + "\"";
  const std::string bin = "\"" + dir / "b.bin" + "\"";
  const Case cases[] = {
      {{"FILE_OPEN_WRITE 1, " + text, "FILE_WRITELN 1, STRING$(200, \"a\")", "FILE_CLOSE 1"}},
      {{"FILE_OPEN_WRITE 1, " + text, "FILE_WRITE 1, STRING$(200, \"a\")"}},
      {{"FILEBIN_OPEN_WRITE 1, " + bin, "FILEBIN_HEXA_WRITE 1, 100, STRING$(200, \"4\")",
        "FILEBIN_CLOSE 1"}},
  };
  struct rlimit old_limit {};
  ::getrlimit(RLIMIT_FSIZE, &old_limit);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  for (const Case& c : cases) {
    test::Test_Runtime t;
    t.Prepare({"A"});
    struct rlimit small = old_limit;
    small.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::string reported;
    for (const std::string& statement : c.Statements) {
      Run_Statement(t, statement);
      if (!t.Ui.Last_External_Error.empty()) reported = t.Ui.Last_External_Error;
    }
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    EXPECT_NE(reported.find("Cannot"), std::string::npos) << c.Statements[1];
  }
  std::signal(SIGXFSZ, old_handler);
}

}  // namespace
}  // namespace mvx
