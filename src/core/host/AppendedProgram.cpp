/*
 * Reads and writes a program block kept at the end of an executable: length-prefixed line records,
 * each byte XORed with one key stream, then an 8-byte trailer of the records' size and the marker.
 * Building and reading each start a fresh Key_Stream and draw one key byte per record byte in the
 * same order, so a block decodes only when read from its first byte.
 */
#include "host/AppendedProgram.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

namespace mvx {

// Advances the state by the increment modulo the modulus and takes the state modulo 255, drawing
// again on 0; a state of 510, for example, gives 0 and is skipped.
std::uint8_t Key_Stream::Next_Key_Byte() {
  std::int32_t key = 0;
  do {
    // The sum is taken in 64 bits because a state just below the modulus plus the increment would
    // overflow 32 bits.
    state_ = static_cast<std::int32_t>((static_cast<std::int64_t>(state_) + kScrambleIncrement) %
                                       kScrambleModulus);
    key = state_ % 255;
  } while (key == 0);
  return static_cast<std::uint8_t>(key);
}

namespace {

// Reads the record area; records that run past it are cut at its end.
std::vector<std::string> Decode_Records(const unsigned char* area, std::uint64_t size) {
  // Each record is a two-byte big-endian length, then that many bytes; the key stream runs on
  // across records, so one lost byte shifts every key after it.
  std::vector<std::string> lines;
  Key_Stream keys;
  std::uint64_t consumed = 0;
  const auto next = [&]() -> int {
    if (consumed >= size) return -1;
    return area[consumed++] ^ keys.Next_Key_Byte();
  };
  while (consumed < size) {
    const int high = next();
    const int low = next();
    if (high < 0 || low < 0) break;
    // For example, decoded length bytes 1 and 2 give 1 * 256 + 2 = 258 bytes of line.
    const std::size_t length = static_cast<std::size_t>(high) * 256 + static_cast<std::size_t>(low);
    std::string line;
    line.reserve(length);
    for (std::size_t k = 0; k < length; ++k) {
      const int byte = next();
      // A record cut off by the end of the area is kept with the bytes it has.
      if (byte < 0) break;
      line += static_cast<char>(byte);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

std::optional<std::vector<std::string>> Read_Appended_Program_From_Bytes(const std::string& bytes) {
  // The last four bytes must be the marker, and the four before them give the record area's size,
  // little-endian: bytes 16, 0, 0, 0 mean 16 bytes just before the trailer.
  if (bytes.size() < 8 || std::memcmp(bytes.data() + bytes.size() - 4, kAppendedMarker, 4) != 0) {
    return std::nullopt;
  }
  const auto* end = reinterpret_cast<const unsigned char*>(bytes.data() + bytes.size());
  std::uint64_t size = std::uint64_t{end[-8]} | std::uint64_t{end[-7]} << 8 |
                       std::uint64_t{end[-6]} << 16 | std::uint64_t{end[-5]} << 24;
  // A size larger than the file holds is cut to what is there.
  const std::uint64_t available = bytes.size() - 8;
  if (size > available) size = available;
  const auto* area = end - 8 - size;
  return Decode_Records(area, size);
}

std::optional<std::vector<std::string>> Read_Appended_Program(const std::string& executable_path) {
  std::ifstream file(executable_path, std::ios::binary);
  if (!file) return std::nullopt;
  file.seekg(0, std::ios::end);
  const std::streamoff file_size = file.tellg();
  if (file_size < 8) return std::nullopt;
  char trailer[8];
  file.seekg(file_size - 8);
  if (!file.read(trailer, 8) || std::memcmp(trailer + 4, kAppendedMarker, 4) != 0) {
    return std::nullopt;
  }
  const auto* t = reinterpret_cast<const unsigned char*>(trailer);
  std::uint64_t size = std::uint64_t{t[0]} | std::uint64_t{t[1]} << 8 | std::uint64_t{t[2]} << 16 |
                       std::uint64_t{t[3]} << 24;
  const auto available = static_cast<std::uint64_t>(file_size - 8);
  if (size > available) size = available;
  std::string area(size, '\0');
  // Only the trailer and the record area are read; the rest of the executable is skipped.
  file.seekg(file_size - 8 - static_cast<std::streamoff>(size));
  if (!file.read(area.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return Decode_Records(reinterpret_cast<const unsigned char*>(area.data()), size);
}

std::string Build_Appended_Block(const std::vector<std::string>& lines) {
  std::string block;
  Key_Stream keys;
  const auto put = [&](unsigned char byte) {
    block += static_cast<char>(byte ^ keys.Next_Key_Byte());
  };
  for (const std::string& line : lines) {
    // A length has to fit the two-byte record prefix, so 65535 bytes is the most a line can have.
    if (line.size() > kMaxAppendedLineLength) {
      throw std::length_error("A program line is longer than 65535 bytes");
    }
    put(static_cast<unsigned char>(line.size() >> 8));
    put(static_cast<unsigned char>(line.size() & 0xFF));
    for (char c : line) put(static_cast<unsigned char>(c));
  }
  const auto size = static_cast<std::uint32_t>(block.size());
  for (int shift = 0; shift < 32; shift += 8) block += static_cast<char>((size >> shift) & 0xFF);
  block.append(kAppendedMarker, 4);
  return block;
}

}  // namespace mvx
