#include "platform/language/Transport.h"

#include <cstdlib>

#include "values/Text.h"

namespace mvx {

namespace {

// Lengths beyond this are no message of ours: the header is taken as broken.
constexpr long kLongestMessage = 64L * 1024 * 1024;

bool Read_Line(std::FILE* in, std::string& line) {
  line.clear();
  int c = 0;
  while ((c = std::fgetc(in)) != EOF) {
    if (c == '\n') break;
    line += static_cast<char>(c);
  }
  if (c == EOF && line.empty()) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace

std::optional<std::string> Read_Framed_Message(std::FILE* in) {
  while (true) {
    long length = -1;
    std::string line;
    bool any = false;
    while (true) {
      if (!Read_Line(in, line)) return std::nullopt;
      if (line.empty()) {
        if (any) break;
        continue;  // blank lines between messages
      }
      any = true;
      const std::string upper = Upper_Case(line);
      if (Starts_With(upper, "CONTENT-LENGTH:")) {
        char* end = nullptr;
        const std::string value = Trim(line.substr(15));
        length = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || length < 0 || length > kLongestMessage) length = -1;
      }
    }
    if (length < 0) continue;
    std::string body(static_cast<std::size_t>(length), '\0');
    if (length > 0 && std::fread(body.data(), 1, body.size(), in) != body.size()) {
      return std::nullopt;
    }
    return body;
  }
}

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
    if (buffer.size() < end + 4 + static_cast<std::size_t>(length)) return std::nullopt;
    std::string body = buffer.substr(end + 4, static_cast<std::size_t>(length));
    buffer.erase(0, end + 4 + static_cast<std::size_t>(length));
    return body;
  }
}

void Write_Framed_Message(std::FILE* out, const std::string& body) {
  std::fprintf(out, "Content-Length: %zu\r\n\r\n", body.size());
  std::fwrite(body.data(), 1, body.size(), out);
  std::fflush(out);
}

}  // namespace mvx
