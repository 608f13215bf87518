// morvantex-send: talks to a running MORVANTEX run-time over the link, or
// listens in the editor's place. For scripts and tests.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/EditorLink.h"
#include "host/HostState.h"
#include "host/Provenance.h"

namespace {

constexpr const char* kHelp =
    "Usage:\n"
    "  morvantex-send --program FILE [--tag N] ID   send a program (tag 40 unless given)\n"
    "  morvantex-send --event WPARAM LPARAM ID       send a user event\n"
    "  morvantex-send --listen [--count N]           listen in the editor's place and\n"
    "                                                print each text received\n"
    "  morvantex-send --help | --version\n"
    "\n"
    "ID is the run-time's identifier, the value of HANDLE_APPLICATION (its process id).\n";

// Prints the message with the program's prefix and returns exit status 2, so each caller can end
// with return Fail(...).
int Fail(const std::string& message) {
  std::fprintf(stderr, "morvantex-send: %s\n", message.c_str());
  return 2;
}

// The path is cut to fit sun_path, less one byte. The zeroed struct supplies the terminating zero.
sockaddr_un Address_Of(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  return address;
}

// send may write only part of the bytes, so it loops until all are out. MSG_NOSIGNAL makes a
// closed peer give an error instead of a SIGPIPE. A return of 0 or -1 gives false.
bool Send_All(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

int Send_Frame(const std::string& identifier, std::int32_t kind, const std::string& payload) {
  char* end = nullptr;
  // The identifier must be a whole decimal number: for "12x" or "" end stops short of the
  // terminator, and it is refused.
  const long long id = std::strtoll(identifier.c_str(), &end, 10);
  if (end == identifier.c_str() || *end != '\0')
    return Fail("not a run-time identifier: " + identifier);
  const std::string path = mvx::Runtime_Socket_Path(id);
  // An empty path stands for a link folder that other users could reach.
  if (path.empty()) return Fail("the link folder is not private to this user");
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const sockaddr_un address = Address_Of(path);
  if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    return Fail("no run-time listens as " + identifier + ": " + std::strerror(errno));
  }
  // The connection carries exactly one frame, then it is closed.
  const bool ok = Send_All(fd, mvx::Encode_Frame(kind, payload));
  ::close(fd);
  return ok ? 0 : Fail("the run-time closed the link");
}

// Gives the value's low 32 bits, least significant byte first. For example, 258 gives 02 01 00 00
// and -1 gives FF FF FF FF.
std::string Int32_Bytes(long value) {
  std::string bytes;
  const auto v = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((v >> shift) & 0xFF);
  return bytes;
}

int Listen(long count) {
  const std::string path = mvx::Editor_Socket_Path();
  if (path.empty()) return Fail("the link folder is not private to this user");
  ::unlink(path.c_str());
  const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const sockaddr_un address = Address_Of(path);
  if (server < 0 ||
      ::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(server, 8) != 0) {
    return Fail("cannot listen at " + path + ": " + std::strerror(errno));
  }
  std::printf("listening\n");
  std::fflush(stdout);
  // A run-time keeps one connection for its whole run: frames are printed as
  // they arrive, from every connection at once.
  long received = 0;
  // watched[0] is the listening socket. For each k of at least 1, watched[k] and buffers[k] belong
  // to the same client and are erased together.
  std::vector<pollfd> watched{{server, POLLIN, 0}};
  std::vector<std::string> buffers{std::string()};
  // A count of zero or less means listening never stops by count.
  while (count <= 0 || received < count) {
    if (::poll(watched.data(), watched.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (watched[0].revents & POLLIN) {
      const int client = ::accept(server, nullptr, nullptr);
      if (client >= 0) watched.push_back({client, POLLIN, 0}), buffers.emplace_back();
    }
    // Walks backwards, so that erasing entry k leaves the entries still to visit in place.
    for (std::size_t k = watched.size(); k-- > 1;) {
      if (watched[k].revents == 0) continue;
      char chunk[4096];
      const ssize_t n = ::recv(watched[k].fd, chunk, sizeof chunk, 0);
      bool drop = n <= 0;
      if (n > 0) buffers[k].append(chunk, static_cast<std::size_t>(n));
      try {
        // Complete frames are taken out of the buffer while there are any. Frames of other kinds
        // are skipped. Once count is reached, the remaining frames are read but not printed.
        while (auto frame = mvx::Decode_Frame(buffers[k])) {
          if (frame->Kind != mvx::kEditorTextTag) continue;
          if (count > 0 && received >= count) continue;
          std::printf("%s\n", frame->Payload.c_str());
          std::fflush(stdout);
          ++received;
        }
      } catch (const std::length_error&) {
        drop = true;
      }
      if (drop) {
        ::close(watched[k].fd);
        watched.erase(watched.begin() + static_cast<std::ptrdiff_t>(k));
        buffers.erase(buffers.begin() + static_cast<std::ptrdiff_t>(k));
      }
    }
  }
  // The remaining clients, the socket and its file are released before returning.
  for (std::size_t k = 1; k < watched.size(); ++k) ::close(watched[k].fd);
  ::close(server);
  ::unlink(path.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  // Without arguments the help goes to stderr with status 2; --help sends it to stdout with status
  // 0.
  if (first == "--help" || argc < 2) {
    std::fputs(kHelp, argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  if (first == "--version") {
    std::puts(mvx::Version_Line("morvantex-send").c_str());
    return 0;
  }
  if (first == "--listen") {
    long count = 0;
    // Any other shape of arguments listens without limit. A --count value that is not a number
    // also gives 0, which means no limit.
    if (argc == 4 && std::string(argv[2]) == "--count") count = std::strtol(argv[3], nullptr, 10);
    return Listen(count);
  }
  // The payload is eight bytes: WPARAM first, then LPARAM.
  if (first == "--event" && argc == 5) {
    return Send_Frame(argv[4], mvx::kUserEventTag,
                      Int32_Bytes(std::strtol(argv[2], nullptr, 10)) +
                          Int32_Bytes(std::strtol(argv[3], nullptr, 10)));
  }
  // With 4 arguments: --program FILE ID. With 6 arguments: --program FILE --tag N ID. The ID is
  // always the last argument.
  if (first == "--program" && (argc == 4 || argc == 6)) {
    std::ifstream file(argv[2], std::ios::binary);
    if (!file) return Fail(std::string("cannot read ") + argv[2]);
    std::ostringstream content;
    content << file.rdbuf();
    std::int32_t tag = mvx::kProgramTag;
    if (argc == 6) {
      if (std::string(argv[3]) != "--tag") return Fail("unknown option " + std::string(argv[3]));
      tag = static_cast<std::int32_t>(std::strtol(argv[4], nullptr, 10));
    }
    return Send_Frame(argv[argc - 1], tag, content.str());
  }
  return Fail("bad arguments; try --help");
}
