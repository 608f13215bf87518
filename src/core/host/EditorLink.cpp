/*
 * Places the link's sockets in a folder of the user's own and turns messages into frames and back:
 * Encode_Frame and Decode_Frame are each other's inverse, with kind and length written
 * little-endian in front of the payload.
 */
#include "host/EditorLink.h"

#include <unistd.h>
#include <cstdlib>
#include <stdexcept>

#include "host/PrivateFolder.h"

namespace mvx {

namespace {

// Lowest byte first: 700 becomes the bytes BC 02 00 00.
void Put_32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

std::uint32_t Get_32(const std::string& in, std::size_t at) {
  std::uint32_t value = 0;
  // Reads from the fourth byte down, so the byte at at+3 ends up most significant; the caller must
  // hold four bytes from at.
  for (int k = 3; k >= 0; --k)
    value = (value << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(k)]);
  return value;
}

}  // namespace

std::string Link_Directory() {
  std::string base;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
      runtime != nullptr && *runtime != '\0') {
    base = std::string(runtime) + "/morvantex";
  } else {
    base = "/tmp/morvantex-" + std::to_string(::getuid());
  }
  // Only a folder of our own, closed to everyone else, carries the link.
  return Private_Folder(base) ? base : std::string();
}

std::string Editor_Socket_Path() {
  const std::string folder = Link_Directory();
  return folder.empty() ? std::string() : folder + "/editor";
}

std::string Runtime_Socket_Path(long long identifier) {
  const std::string folder = Link_Directory();
  return folder.empty() ? std::string() : folder + "/runtime-" + std::to_string(identifier);
}

std::string Encode_Frame(std::int32_t kind, const std::string& payload) {
  std::string frame;
  Put_32(frame, static_cast<std::uint32_t>(kind));
  Put_32(frame, static_cast<std::uint32_t>(payload.size()));
  return frame + payload;
}

std::optional<Frame> Decode_Frame(std::string& buffer) {
  if (buffer.size() < 8) return std::nullopt;
  const std::uint32_t length = Get_32(buffer, 4);
  // Checked before completeness, so a header with too great a length throws at once instead of
  // buffering up to that length.
  if (length > kMaxFrameLength) throw std::length_error("frame too long");
  if (buffer.size() < 8 + static_cast<std::size_t>(length)) return std::nullopt;
  Frame frame{static_cast<std::int32_t>(Get_32(buffer, 0)), buffer.substr(8, length)};
  // Bytes after the frame stay in buffer for the next call.
  buffer.erase(0, 8 + static_cast<std::size_t>(length));
  return frame;
}

}  // namespace mvx
