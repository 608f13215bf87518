/*
 * Calc_Bridge runs the helper script under /usr/bin/python3 with its stdin and stdout on pipes and
 * trades single lines with it: Start sends start and needs an OK reply, Request sends tab-joined
 * escaped fields and reads one reply, Stop sends quit and waits. Read_Line keeps unread bytes in
 * pending_ for the next call. A failed write, a timeout or end of output leads to Kill, which
 * closes both pipes and ends the process, leaving Running false.
 */
#include "devices/CalcBridge.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "host/Modules.h"
#include "values/Text.h"

extern char** environ;

namespace mvx {

namespace {

// The first start of the application makes its profile: give it time.
constexpr int kStartTimeoutMs = 120000;
constexpr int kRequestTimeoutMs = 60000;

// Carries on after short writes and writes interrupted by a signal; a zero-length or failed write
// gives false.
bool Write_All(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string Calc_Bridge_Path() {
  // A variable that is set but empty counts as unset.
  if (const char* path = std::getenv("MORVANTEX_CALC_BRIDGE"); path != nullptr && *path != 0) {
    return path;
  }
  return Runtime_File_Path("morvantex-calc-bridge");
}

Calc_Bridge::~Calc_Bridge() {
  Stop();
}

bool Calc_Bridge::Start(std::string& reason) {
  // A helper that dies must not take the run-time with it on the next write.
  std::signal(SIGPIPE, SIG_IGN);
  const std::string script = Calc_Bridge_Path();
  if (!std::filesystem::exists(script)) {
    reason = "the automation bridge " + script + " is missing";
    return false;
  }
  int in[2];
  int out[2];
  // Close-on-exec keeps the parent's pipe ends out of the child; dup2 onto 0 and 1 makes copies
  // without the flag, so only those two survive the exec.
  if (::pipe2(in, O_CLOEXEC) != 0) return reason = "no pipe", false;
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    return reason = "no pipe", false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  // The binding belongs to the system's own interpreter, whatever is first on PATH.
  std::string python = "/usr/bin/python3";
  char* argv[] = {python.data(), const_cast<char*>(script.c_str()), nullptr};
  const int failed = posix_spawn(&pid_, python.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  to_helper_ = in[1];
  from_helper_ = out[0];
  if (failed != 0) {
    pid_ = -1;
    Kill();
    reason = "/usr/bin/python3 cannot be started";
    return false;
  }
  pending_.clear();
  std::string line;
  if (!Write_All(to_helper_, "start\n") || !Read_Line(line, kStartTimeoutMs)) {
    Kill();
    reason = "the automation bridge did not answer";
    return false;
  }
  if (line.rfind("OK", 0) != 0) {
    // A reply not starting with OK gives as reason what follows its first four characters,
    // unescaped; a line of four or fewer characters gives an empty reason.
    reason = Unescape_Field(line.size() > 4 ? std::string_view(line).substr(4) : "");
    Kill();
    return false;
  }
  return true;
}

bool Calc_Bridge::Request(const std::vector<std::string>& fields, std::string& answer) {
  answer.clear();
  if (!Running()) return answer = "the spreadsheet application has ended", false;
  std::string request;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) request += '\t';
    request += Escape_Field(fields[i]);
  }
  request += '\n';
  std::string line;
  if (!Write_All(to_helper_, request) || !Read_Line(line, kRequestTimeoutMs)) {
    Kill();
    return answer = "the spreadsheet application does not answer", false;
  }
  // Without a tab the answer stays empty, whether or not the line began with OK.
  const bool ok = line.rfind("OK", 0) == 0;
  const std::size_t tab = line.find('\t');
  if (tab != std::string::npos) answer = Unescape_Field(std::string_view(line).substr(tab + 1));
  return ok;
}

bool Calc_Bridge::Read_Line(std::string& line, int timeout_ms) {
  for (;;) {
    const std::size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return true;
    }
    pollfd ready{from_helper_, POLLIN, 0};
    // The timeout restarts with each chunk read, so a reply arriving in pieces can take longer in
    // total.
    const int n = ::poll(&ready, 1, timeout_ms);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    char buffer[4096];
    const ssize_t got = ::read(from_helper_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
}

void Calc_Bridge::Stop() {
  if (!Running()) return;
  std::string answer;
  Request({"quit"}, answer);
  // End of input ends the helper, which ends the application.
  if (to_helper_ >= 0) ::close(to_helper_);
  to_helper_ = -1;
  if (pid_ > 0) {
    // Up to 200 checks 100 ms apart, about 20 seconds, before Kill sends SIGTERM to a helper still
    // running.
    for (int waited = 0; waited < 200; ++waited) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      ::usleep(100000);
    }
  }
  Kill();
}

void Calc_Bridge::Kill() {
  if (to_helper_ >= 0) ::close(to_helper_);
  if (from_helper_ >= 0) ::close(from_helper_);
  to_helper_ = from_helper_ = -1;
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
  pending_.clear();
}

}  // namespace mvx
