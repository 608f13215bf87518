// Data files packed with a program (morvantex-pack --with): a block placed
// between the run-time and the appended program, so the program block keeps
// its place at the very end and programs packed without data read as before.
//
//   entries: u32 name length, name (relative, "/"-separated), u64 size, bytes
//   u64 content hash, u64 size of the entries, "MVXDATA1"   (little-endian)
//
// At start the run-time unpacks the block once into a folder of the user's
// cache named by the content hash; the program finds the files there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mvx {

inline constexpr char kDataMarker[8] = {'M', 'V', 'X', 'D', 'A', 'T', 'A', '1'};
inline constexpr std::size_t kDataTrailerSize = 24;

struct Packed_File {
  std::string Name;  // relative, "/"-separated
  std::string Bytes;
};

// The block to put in front of the program block.
std::string Build_Data_Block(const std::vector<Packed_File>& files);

// Where the data block of an executable lies, found from the end of the file.
struct Data_Block_Place {
  std::uint64_t Offset = 0;  // of the entries
  std::uint64_t Size = 0;    // of the entries
  std::uint64_t Hash = 0;
};
// Searches BYTES (a whole executable) or the file at PATH.
std::optional<Data_Block_Place> Find_Data_Block(const std::string& bytes);
std::optional<Data_Block_Place> Find_Data_Block_In_File(const std::string& path);
// Where the run-time part of an executable ends: before its data block and
// its program block, if it has them.
std::uint64_t Runtime_Part_Size(const std::string& bytes);

// The entries of the block; std::nullopt when it is damaged or a name would
// leave the folder (absolute, "..", empty parts).
std::optional<std::vector<Packed_File>> Read_Data_Entries(const std::string& entries);
bool Safe_Packed_Name(const std::string& name);

// Unpacks the data block of EXECUTABLE (once per content) under CACHE_ROOT
// and gives the folder; std::nullopt and REASON when it cannot.
std::optional<std::string> Unpack_Program_Data(const std::string& executable,
                                               const std::string& cache_root, std::string& reason);
// $XDG_CACHE_HOME/morvantex/data, else ~/.cache/morvantex/data, else a
// folder of this user's only under the temporary directory; empty when that
// folder is another user's or open to others.
std::string Default_Data_Cache();

}  // namespace mvx
