/*
 * Bridges a Debug Adapter Protocol client on standard input and output to the windowed run-time,
 * which it forks inside a private temporary folder and reaches over Unix stream sockets. Serve
 * polls stdin, the debug link and the editor connections. Protocol messages go through Request and
 * Answer, while link and editor frames go through Link_Frame and Editor_Frame, which turn them
 * into events. Launch forks and connects, and once both launch and configurationDone have arrived,
 * Start_Program sends the breakpoints and the program text. Losing the link, the child exiting or
 * a terminate request leads to a single exited and terminated pair. Each stop caches a variables
 * text and a stack text, which stackTrace, scopes, variables and evaluate read.
 */
#include "platform/language/DebugAdapter.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "host/Debugger.h"
#include "host/EditorLink.h"
#include "host/ProgramText.h"
#include "platform/language/Transport.h"
#include "values/Cp1252.h"
#include "values/Text.h"

namespace mvx {

namespace {

using Json = nlohmann::json;

// How long the run-time may take to listen on a busy machine.
constexpr int kConnectAttempts = 1200;
// With 1200 attempts spaced 50 ms apart, Launch waits about a minute for the run-time's socket.
constexpr int kConnectPause = 50;  // milliseconds

// A stream socket and the address of path; -1 when the path is too long.
int Unix_Socket(const std::string& path, sockaddr_un& address) {
  address = {};
  // sun_path must hold the path plus its terminating NUL, so a path of sizeof sun_path bytes or
  // more is refused, as is an empty path. The memcpy of size + 1 bytes copies that NUL.
  if (path.empty() || path.size() >= sizeof address.sun_path) return -1;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

int Connect_To(const std::string& path) {
  sockaddr_un address;
  const int fd = Unix_Socket(path, address);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
  ::close(fd);
  return -1;
}

int Listen_At(const std::string& path) {
  sockaddr_un address;
  const int fd = Unix_Socket(path, address);
  if (fd < 0) return -1;
  ::unlink(path.c_str());
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, 4) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool Write_All(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may accept fewer bytes than asked, so the loop resumes at the offset reached. It
    // retries after EINTR and returns false on an error or a write of zero bytes.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The lines of a text of the session, each cut into its fields.
std::vector<std::vector<std::string>> Debug_Lines(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // Empty lines produce no entry, and a last line without a trailing newline is still taken. For
    // example "a\n\nb" gives two lines.
    if (end > start) lines.push_back(Split_Debug_Fields(text.substr(start, end - start)));
    start = end + 1;
  }
  return lines;
}

std::string Join_Lines(const std::vector<std::string>& lines) {
  std::string text;
  // Every line, the last included, ends with "\n".
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace

Debug_Adapter::Debug_Adapter(std::string runtime) : runtime_(std::move(runtime)) {}

Debug_Adapter::~Debug_Adapter() {
  if (link_ >= 0) ::close(link_);
  for (int fd : editor_) ::close(fd);
  if (editor_listen_ >= 0) ::close(editor_listen_);
  // A child that is still running is killed and then reaped, so no zombie process is left behind.
  // Failure to remove the folder is ignored through error_code.
  if (child_ > 0) {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  if (!folder_.empty()) {
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
}

void Debug_Adapter::Send(Json message) {
  // Sequence numbers start at 1 and rise by one for every message sent, responses and events
  // alike.
  message["seq"] = sequence_++;
  // The replace handler substitutes invalid UTF-8 in payloads instead of letting dump throw.
  Write_Framed_Message(stdout, message.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void Debug_Adapter::Event(const std::string& event, Json body) {
  Send({{"type", "event"}, {"event", event}, {"body", std::move(body)}});
}

int Debug_Adapter::Serve() {
  std::string input;
  while (!done_) {
    // The watch list is rebuilt on each turn because the link and editor connections come and go.
    // The 200 ms timeout lets the child-exit check below run even when nothing arrives.
    std::vector<pollfd> watched = {{STDIN_FILENO, POLLIN, 0}};
    if (link_ >= 0) watched.push_back({link_, POLLIN, 0});
    if (editor_listen_ >= 0) watched.push_back({editor_listen_, POLLIN, 0});
    for (int fd : editor_) watched.push_back({fd, POLLIN, 0});
    if (::poll(watched.data(), watched.size(), 200) < 0 && errno != EINTR) return 1;
    for (const pollfd& p : watched) {
      // Hang-up and error events are also read, so that read returns 0 or less and the descriptor
      // is dropped.
      if ((p.revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      if (p.fd == editor_listen_) {
        // The listening socket is ready when a connection is waiting, so it is accepted here
        // rather than read.
        const int fd = ::accept4(editor_listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) editor_.push_back(fd);
        continue;
      }
      char chunk[65536];
      const ssize_t n = ::read(p.fd, chunk, sizeof chunk);
      // When stdin ends, Serve returns 0. When another descriptor ends, it is closed and its
      // buffer dropped, and if it was the link, the session is ended.
      if (n <= 0) {
        if (p.fd == STDIN_FILENO) return 0;  // the client went away
        ::close(p.fd);
        buffers_.erase(p.fd);
        if (p.fd == link_) {
          link_ = -1;
          Ended();
        }
        std::erase(editor_, p.fd);
        continue;
      }
      if (p.fd == STDIN_FILENO) {
        input.append(chunk, static_cast<std::size_t>(n));
        // One chunk may carry several messages, or only part of one; input keeps whatever is left
        // over for the next read. Processing stops once a disconnect or terminate request has set
        // done_.
        while (auto body = Take_Framed_Message(input)) {
          // With exceptions turned off, bad JSON yields a discarded value. That value is not an
          // object, so Request answers it as no request.
          Json message = Json::parse(*body, nullptr, false);
          Request(message);
          if (done_) break;
        }
        continue;
      }
      // Each connection keeps its own buffer, because a frame may be split across reads.
      std::string& buffer = buffers_[p.fd];
      buffer.append(chunk, static_cast<std::size_t>(n));
      try {
        while (auto frame = Decode_Frame(buffer)) {
          if (p.fd == link_) {
            Link_Frame(frame->Kind, frame->Payload);
          } else {
            Editor_Frame(frame->Kind, frame->Payload);
          }
        }
      } catch (const std::length_error&) {
        // On a std::length_error while decoding, everything buffered for that connection is thrown
        // away and reading continues with the next bytes.
        buffer.clear();
      }
    }
    // The run-time ended without closing the session first.
    if (child_ > 0 && link_ < 0 && launched_ && ::waitpid(child_, nullptr, WNOHANG) == child_) {
      child_ = -1;
      Ended();
    }
  }
  return 0;
}

void Debug_Adapter::Request(const Json& message) {
  if (!message.is_object() || message.value("type", "") != "request" ||
      !message.contains("command") || !message["command"].is_string()) {
    // The protocol has no answer without a request's sequence number: said
    // as an output event instead, so that a client sees it.
    Event("output", {{"category", "console"}, {"output", "a message that is no request\n"}});
    return;
  }
  const std::string command = message["command"].get<std::string>();
  // request_seq echoes the request's seq, or 0 when the request has none.
  Json response = {{"type", "response"},
                   {"request_seq", message.value("seq", 0)},
                   {"command", command},
                   {"success", true}};
  try {
    const Json arguments = message.contains("arguments") ? message["arguments"] : Json::object();
    Json body = Answer(command, arguments);
    if (!body.is_null()) response["body"] = std::move(body);
  } catch (const std::exception& failure) {
    response["success"] = false;
    response["message"] = failure.what();
  }
  Send(response);
  // The initialized event follows the initialize response only when that response succeeded.
  if (command == "initialize" && response["success"]) Event("initialized");
  // Start_Program checks its own preconditions, so calling it after both launch and
  // configurationDone starts the program on whichever of the two arrives last.
  if (command == "configurationDone" || command == "launch") Start_Program();
  if (command == "disconnect" || command == "terminate") {
    // Only terminate sends exited and terminated. Disconnect just stops serving, and the
    // destructor then kills the child.
    if (command == "terminate") Ended();
    done_ = true;
  }
}

Json Debug_Adapter::Answer(const std::string& command, const Json& arguments) {
  if (command == "initialize") {
    return {{"supportsConfigurationDoneRequest", true},
            {"supportsTerminateRequest", true},
            {"supportsEvaluateForHovers", true}};
  }
  if (command == "launch") {
    Launch(arguments);
    return nullptr;
  }
  if (command == "setBreakpoints") {
    // Each setBreakpoints replaces the whole list, and every line is reported as verified without
    // any check. The lines travel space-separated, so 3 and 10 become "3 10". Before the program
    // is sent, they wait for Start_Program.
    breakpoints_.clear();
    Json verified = Json::array();
    for (const Json& b : arguments.value("breakpoints", Json::array())) {
      const int line = b.at("line").get<int>();
      breakpoints_.push_back(line);
      verified.push_back({{"verified", true}, {"line", line}});
    }
    std::string lines;
    for (int line : breakpoints_) lines += (lines.empty() ? "" : " ") + std::to_string(line);
    if (program_sent_) Send_Frame(kDebugBreakpointsTag, lines);
    return {{"breakpoints", verified}};
  }
  if (command == "setExceptionBreakpoints") return {{"breakpoints", Json::array()}};
  if (command == "configurationDone") {
    configured_ = true;
    return nullptr;
  }
  if (command == "threads") return {{"threads", {{{"id", 1}, {"name", "program"}}}}};
  if (command == "continue") {
    Send_Frame(kDebugContinueTag);
    return {{"allThreadsContinued", true}};
  }
  if (command == "next" || command == "stepIn" || command == "stepOut" || command == "pause") {
    // stepped_ becomes true at the first next, stepIn or stepOut and then stays true, so later
    // step stops are not reported as the entry. Pause leaves it as it is.
    stepped_ = stepped_ || command != "pause";
    Send_Frame(command == "next"      ? kDebugStepOverTag
               : command == "stepIn"  ? kDebugStepIntoTag
               : command == "stepOut" ? kDebugStepOutTag
                                      : kDebugPauseTag);
    return nullptr;
  }
  if (command == "stackTrace") return Stack_Trace();
  if (command == "scopes") return Scopes();
  // at() throws when the argument is absent, which turns the request into a failed response.
  if (command == "variables") return Variables(arguments.at("variablesReference").get<int>());
  if (command == "evaluate") return Evaluate(arguments.at("expression").get<std::string>());
  if (command == "disconnect" || command == "terminate") return nullptr;
  throw std::runtime_error("no command " + command);
}

void Debug_Adapter::Launch(const Json& arguments) {
  // Each adapter launches at most one program.
  if (launched_) throw std::runtime_error("a program is running already");
  program_path_ = arguments.at("program").get<std::string>();
  stop_on_entry_ = arguments.value("stopOnEntry", false);
  // The run-time reads Windows-1252 or UTF-8 files; the link carries UTF-8.
  program_text_ = Cp1252_To_Utf8(Join_Lines(Load_Program_File(program_path_)));

  char folder[] = "/tmp/morvantex-debug-XXXXXX";
  // mkdtemp replaces the XXXXXX and creates the folder, readable only by its owner.
  if (::mkdtemp(folder) == nullptr) throw std::runtime_error("cannot make the link's folder");
  folder_ = folder;
  // This process and the run-time find the link in the same private folder.
  ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  editor_listen_ = Listen_At(Editor_Socket_Path());
  if (editor_listen_ < 0) throw std::runtime_error("cannot listen for the program's output");

  // The run-time works in the program file's folder. The path is computed before the fork.
  const std::string working = std::filesystem::absolute(program_path_).parent_path().string();
  child_ = ::fork();
  if (child_ < 0) throw std::runtime_error("cannot start the run-time");
  if (child_ == 0) {
    // The child exits with 127 when chdir or exec fails, and the parent's connect loop then sees
    // that exit.
    if (::chdir(working.c_str()) != 0) _exit(127);
    // With no display available, Qt is told to draw offscreen. Passing 0 as the last argument
    // keeps a platform that was already chosen.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
      ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    // The protocol's stream is not the program's.
    const int null = ::open("/dev/null", O_RDWR);
    // Only stdin and stdout are redirected, so the run-time's stderr still reaches the adapter's
    // stderr.
    if (null >= 0) ::dup2(null, STDIN_FILENO), ::dup2(null, STDOUT_FILENO);
    ::execl(runtime_.c_str(), runtime_.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The run-time's socket path is derived from the child's process id.
  const std::string path = Runtime_Socket_Path(child_);
  for (int attempt = 0; attempt < kConnectAttempts && link_ < 0; ++attempt) {
    link_ = Connect_To(path);
    if (link_ >= 0) break;
    // A child that has already exited ends the wait early. child_ becomes -1, so nothing is left
    // to kill or reap.
    if (::waitpid(child_, nullptr, WNOHANG) == child_) {
      child_ = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kConnectPause));
  }
  // If the connection times out, the child stays in child_ and the destructor kills it.
  if (link_ < 0) throw std::runtime_error("the run-time " + runtime_ + " does not answer");
  launched_ = true;
  // "step" when stopOnEntry is set, so the program's first stop is reported as the entry.
  Send_Frame(kDebugStartTag, stop_on_entry_ ? "step" : "");
}

// The program goes once the client has set its breakpoints.
void Debug_Adapter::Start_Program() {
  // The program is sent only once, and only after both launch and configurationDone, while the
  // link is open.
  if (!launched_ || !configured_ || program_sent_ || link_ < 0) return;
  std::string lines;
  for (int line : breakpoints_) lines += (lines.empty() ? "" : " ") + std::to_string(line);
  Send_Frame(kDebugBreakpointsTag, lines);
  Send_Frame(kProgramTag, program_text_);
  program_sent_ = true;
}

void Debug_Adapter::Send_Frame(int kind, const std::string& payload) {
  // These exceptions reach Request through Answer and become failed responses.
  if (link_ < 0) throw std::runtime_error("no program is running");
  if (!Write_All(link_, Encode_Frame(kind, payload)))
    throw std::runtime_error("the link is closed");
}

void Debug_Adapter::Link_Frame(int kind, const std::string& payload) {
  // The variables text and the stack text stay cached until the next frame of the same kind
  // replaces them.
  if (kind == kDebugVariablesTag) variables_text_ = payload;
  if (kind == kDebugStackTag) stack_text_ = payload;
  if (kind == kDebugRunningTag)
    Event("continued", {{"threadId", 1}, {"allThreadsContinued", true}});
  if (kind == kDebugPausedTag) {
    const std::size_t tab = payload.find('\t');
    paused_line_ = std::atoi(payload.substr(0, tab).c_str());
    const std::string reason = tab == std::string::npos ? "pause" : payload.substr(tab + 1);
    // The first stop of a session started in steps is its entry.
    const std::string said = reason == "breakpoint" ? "breakpoint"
                             : reason != "step"     ? "pause"
                             : stepped_             ? "step"
                                                    : "entry";
    Event("stopped", {{"reason", said}, {"threadId", 1}, {"allThreadsStopped", true}});
  }
  if (kind == kEditorOutputTag || kind == kEditorTextTag || kind == kEditorExternalErrorTag ||
      kind == kEditorDialogTag) {
    // Output kinds that arrive on the link are handled exactly like those from editor connections.
    Editor_Frame(kind, payload);
  }
}

void Debug_Adapter::Editor_Frame(int kind, const std::string& payload) {
  if (kind == kEditorOutputTag) {
    Event("output", {{"category", "stdout"}, {"output", payload}});
  } else if (kind == kEditorDialogTag) {
    Event("output", {{"category", "console"}, {"output", "[dialog] " + payload + "\n"}});
  } else if (kind == kEditorTextTag || kind == kEditorExternalErrorTag) {
    // "line/message": negative lines are the run-time's own news, not errors.
    const std::size_t slash = payload.find('/');
    const int line = std::atoi(payload.substr(0, slash).c_str());
    if (kind == kEditorTextTag && line < 0 && line != -1) return;
    const std::string message = slash == std::string::npos ? payload : payload.substr(slash + 1);
    Json body = {{"category", "stderr"},
                 {"output", message + (line > 0 ? ". Line : " + std::to_string(line) : "") + "\n"}};
    if (line > 0) {
      body["source"] = {{"path", program_path_}};
      body["line"] = line;
    }
    Event("output", body);
  }
}

void Debug_Adapter::Ended() {
  // ended_ makes sure exited and terminated are sent only once, whether the end comes from losing
  // the link, the child exiting or a terminate request.
  if (ended_) return;
  ended_ = true;
  int code = 0;
  if (child_ > 0) {
    // The run-time ends its application once the program has; a program
    // that waits for events is ended here.
    for (int k = 0; k < 100 && ::waitpid(child_, &code, WNOHANG) == 0; ++k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (k == 99) ::kill(child_, SIGTERM), ::waitpid(child_, &code, 0);
    }
    child_ = -1;
  }
  // The exit code is the child's status when it exited normally and 1 when a signal ended it. With
  // no child left to wait for, code stays 0 and so does the exit code.
  Event("exited", {{"exitCode", WIFEXITED(code) ? WEXITSTATUS(code) : 1}});
  Event("terminated");
}

Json Debug_Adapter::Stack_Trace() {
  Json frames = Json::array();
  const Json source = {{"name", std::filesystem::path(program_path_).filename().string()},
                       {"path", program_path_}};
  // Each stack line whose fields fit gives field 1 as the line and field 2 as the name. Lines with
  // fewer than three fields are skipped.
  const std::vector<std::vector<std::string>> calls = Debug_Lines(stack_text_);
  // Innermost first: where the program stands, in the innermost call's name.
  const std::string here = calls.empty() || calls.back().size() < 3 ? "program" : calls.back()[2];
  frames.push_back(
      {{"id", 0}, {"name", here}, {"line", paused_line_}, {"column", 1}, {"source", source}});
  for (std::size_t k = calls.size(); k-- > 0;) {
    const auto& call = calls[k];
    if (call.size() < 3) continue;
    const std::string caller = k == 0 ? "program" : calls[k - 1].size() >= 3 ? calls[k - 1][2] : "";
    // Ids are the frames' positions, starting at 0 for the stop itself.
    frames.push_back({{"id", static_cast<int>(frames.size())},
                      {"name", caller + " (" + call[0] + " " + call[2] + ")"},
                      {"line", std::atoi(call[1].c_str())},
                      {"column", 1},
                      {"source", source}});
  }
  return {{"stackFrames", frames}, {"totalFrames", frames.size()}};
}

Json Debug_Adapter::Scopes() {
  // Each stop renumbers the containers: the program's own first, then SUBs.
  containers_ = {{"", ""}};
  std::vector<std::string> subs;
  for (const auto& fields : Debug_Lines(variables_text_)) {
    if (fields.size() >= 2 && fields[0] != "element" && !fields[1].empty() &&
        std::find(subs.begin(), subs.end(), fields[1]) == subs.end())
      subs.push_back(fields[1]);
  }
  Json scopes =
      Json::array({{{"name", "Program"}, {"variablesReference", 1}, {"expensive", false}}});
  for (const std::string& sub : subs) {
    containers_.push_back({sub, ""});
    scopes.push_back({{"name", "SUB " + sub},
                      {"variablesReference", static_cast<int>(containers_.size())},
                      {"expensive", false}});
  }
  return {{"scopes", scopes}};
}

Json Debug_Adapter::Variables(int reference) {
  // If variables is asked before any scopes request, the references are built here.
  if (containers_.empty()) Scopes();
  if (reference < 1 || reference > static_cast<int>(containers_.size())) {
    throw std::runtime_error("no such variables reference");
  }
  // This is a copy rather than a reference, because the push_back below may reallocate
  // containers_.
  const Container wanted = containers_[static_cast<std::size_t>(reference - 1)];
  Json list = Json::array();
  bool in_wanted_array = false;
  // Non-element lines carry field 1 as the scope, 2 as the name and 3 as the type. Field 4 is a
  // scalar's value or an array's first bound, and field 5 is the array's second bound. Element
  // lines follow their array and give an index and a value.
  for (const auto& f : Debug_Lines(variables_text_)) {
    if (f.empty()) continue;
    if (f[0] == "element") {
      if (in_wanted_array && f.size() >= 3) {
        list.push_back({{"name", wanted.Array + "(" + f[1] + ")"},
                        {"value", f[2]},
                        {"variablesReference", 0}});
      }
      continue;
    }
    // Any non-element line ends the run of elements belonging to the array before it.
    in_wanted_array = false;
    if (f.size() < 4 || f[1] != wanted.Scope) continue;
    if (!wanted.Array.empty()) {
      // An array reference lists only the elements of that array within its scope.
      in_wanted_array = f[0] == "array" && f[2] == wanted.Array;
      continue;
    }
    if (f[0] == "scalar" && f.size() >= 5) {
      list.push_back({{"name", f[2]}, {"value", f[4]}, {"type", f[3]}, {"variablesReference", 0}});
    } else if (f[0] == "array" && f.size() >= 6) {
      // Each array listed adds one reference numbered by its position, so repeated variables
      // requests keep adding references until the next scopes request.
      containers_.push_back({wanted.Scope, f[2]});
      // A second bound of "-1" marks a single dimension. For example "10" and "-1" show as "(10)",
      // while "3" and "4" show as "(3,4)".
      const std::string bounds = f[5] == "-1" ? f[4] : f[4] + "," + f[5];
      list.push_back({{"name", f[2]},
                      {"value", f[3] + " array (" + bounds + ")"},
                      {"type", f[3]},
                      {"variablesReference", static_cast<int>(containers_.size())}});
    }
  }
  return {{"variables", list}};
}

// A variable's or an element's value at the stop: the link reads no
// expressions, so a name (or NAME(i), NAME(i,j)) is what can be evaluated.
Json Debug_Adapter::Evaluate(const std::string& expression) {
  std::string wanted = Upper_Case(Trim(expression));
  // The expression is trimmed, upper-cased and stripped of every space, so " a ( 2, 3 ) " becomes
  // "A(2,3)" with name "A" and index "2,3". The last character is dropped as the closing
  // parenthesis.
  for (char& c : wanted) c = c == ' ' ? '\0' : c;
  wanted.erase(std::remove(wanted.begin(), wanted.end(), '\0'), wanted.end());
  const std::size_t open = wanted.find('(');
  const std::string name = wanted.substr(0, open);
  const std::string index =
      open == std::string::npos ? "" : wanted.substr(open + 1, wanted.size() - open - 2);
  bool in_array = false;
  for (const auto& f : Debug_Lines(variables_text_)) {
    if (f.size() >= 3 && f[0] == "element") {
      if (in_array && f[1] == index) return {{"result", f[2]}, {"variablesReference", 0}};
      continue;
    }
    // An array matches only when an index was given, and a scalar only when none was. Names are
    // compared in upper case, while an element's index must match the index text exactly, such as
    // "2,3".
    in_array = f.size() >= 3 && f[0] == "array" && Upper_Case(f[2]) == name && !index.empty();
    if (f.size() >= 5 && f[0] == "scalar" && Upper_Case(f[2]) == name && index.empty()) {
      return {{"result", f[4]}, {"type", f[3]}, {"variablesReference", 0}};
    }
  }
  // When nothing matches, the evaluate request fails with this message.
  throw std::runtime_error("only a variable or an element of an array can be evaluated here");
}

}  // namespace mvx
