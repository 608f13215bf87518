// The program block appended to a stand-alone executable: scrambled line
// records, their total size (little-endian) and the "3.BE" marker at the very
// end. The pack tool writes it with the same key stream.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mvx {

inline constexpr char kAppendedMarker[4] = {'3', '.', 'B', 'E'};
inline constexpr std::int32_t kScrambleSeed = 20231;
inline constexpr std::int32_t kScrambleIncrement = 97;
inline constexpr std::int32_t kScrambleModulus = 2147483629;
inline constexpr std::size_t kMaxAppendedLineLength = 65535;

class Key_Stream {
 public:
  // The next key byte, 1..254.
  std::uint8_t Next_Key_Byte();

 private:
  std::int32_t state_ = kScrambleSeed;
};

// The lines of the program appended to the file, or nothing when the file
// does not end with the marker (or cannot be read).
std::optional<std::vector<std::string>> Read_Appended_Program(const std::string& executable_path);
std::optional<std::vector<std::string>> Read_Appended_Program_From_Bytes(const std::string& bytes);
// The block to append: records, size, marker. Lines longer than a record can
// hold are refused (std::length_error).
std::string Build_Appended_Block(const std::vector<std::string>& lines);

}  // namespace mvx
