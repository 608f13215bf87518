/*
 * Reads and writes the protocol's framing. Unread bytes stay in the caller's buffer between calls,
 * so bytes past one message are kept for the next. Read_Framed_Message reads from the descriptor
 * only when Take_Framed_Message cannot yet cut a whole message off the front of the buffer.
 */
#include "platform/language/Transport.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "values/Text.h"

namespace mvx {

namespace {

// Lengths beyond this are no message of ours: the header is taken as broken.
constexpr long kLongestMessage = 64L * 1024 * 1024;

}  // namespace

std::optional<std::string> Read_Framed_Message(int fd, std::string& buffer) {
  while (true) {
    if (auto body = Take_Framed_Message(buffer)) return body;
    char chunk[65536];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    // End of input or a read error ends the reading. Any partial message is left in the buffer.
    if (n <= 0) return std::nullopt;
    buffer.append(chunk, static_cast<std::size_t>(n));
  }
}

// For example, "Content-Length: 2\r\n\r\n{}" gives end 17 and length 2, and needs 23 bytes before
// the body "{}" is cut off. The header name is matched in any case. A missing, non-numeric,
// negative or oversized length drops the header block, and the loop retries on the bytes after it.
std::optional<std::string> Take_Framed_Message(std::string& buffer) {
  while (true) {
    const std::size_t end = buffer.find("\r\n\r\n");
    if (end == std::string::npos) return std::nullopt;
    long length = -1;
    std::size_t start = 0;
    while (start < end) {
      std::size_t stop = buffer.find("\r\n", start);
      if (stop == std::string::npos || stop > end) stop = end;
      const std::string line = buffer.substr(start, stop - start);
      // A later Content-Length line in the same block overrides an earlier one. The 15 skipped
      // characters are the header name and its colon.
      if (Starts_With(Upper_Case(line), "CONTENT-LENGTH:")) {
        const std::string value = Trim(line.substr(15));
        char* tail = nullptr;
        length = std::strtol(value.c_str(), &tail, 10);
        if (value.empty() || *tail != '\0' || length < 0 || length > kLongestMessage) length = -1;
      }
      start = stop + 2;
    }
    if (length < 0) {
      buffer.erase(0, end + 4);
      continue;
    }
    // The headers are complete but the body is not, so everything stays in the buffer until more
    // bytes arrive.
    if (buffer.size() < end + 4 + static_cast<std::size_t>(length)) return std::nullopt;
    std::string body = buffer.substr(end + 4, static_cast<std::size_t>(length));
    buffer.erase(0, end + 4 + static_cast<std::size_t>(length));
    return body;
  }
}

void Write_Framed_Message(std::FILE* out, const std::string& body) {
  // The header is written before the body, and the flush sends the whole message to the client at
  // once.
  std::fprintf(out, "Content-Length: %zu\r\n\r\n", body.size());
  std::fwrite(body.data(), 1, body.size(), out);
  std::fflush(out);
}

}  // namespace mvx
