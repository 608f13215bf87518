/*
 * Writes and reads the data block that sits between the run-time and the appended program block,
 * and unpacks it into a cache folder named by content. Numbers are stored little-endian through
 * Put_Number and Get_Number. Finding the block works backwards from the file's end: the program
 * block's marker and size give where it starts, and the 24-byte trailer just before that gives the
 * hash and the entries' size, hence their offset. Unpacking checks the hash and every name. It
 * writes into a per-process partial folder and renames it, so a complete folder appears all at
 * once.
 */
#include "host/PackedData.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "host/AppendedProgram.h"
#include "host/PrivateFolder.h"

namespace mvx {

namespace fs = std::filesystem;

namespace {

void Put_Number(std::string& out, std::uint64_t value, int bytes) {
  // Writes the low BYTES bytes least significant first, and higher bytes are dropped: 0x0102
  // written with 1 byte gives just 0x02.
  for (int k = 0; k < bytes; ++k) out += static_cast<char>((value >> (8 * k)) & 0xFF);
}

std::uint64_t Get_Number(const char* at, int bytes) {
  std::uint64_t value = 0;
  // Reads from the last byte down, so at[0] ends up least significant: bytes 02 01 give 0x0102.
  for (int k = bytes - 1; k >= 0; --k) value = value << 8 | static_cast<unsigned char>(at[k]);
  return value;
}

// FNV-1a: names the unpacked folder, so that changed data never meets an
// older copy.
std::uint64_t Content_Hash(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

// The size of the program block at the end of BYTES' tail, 0 when none.
// TAIL holds the last bytes of a file of FILE_SIZE bytes.
std::uint64_t Program_Block_Size(const char* end, std::uint64_t file_size) {
  // The program block ends with a 4-byte marker preceded by a 4-byte size of the program alone, so
  // the whole block is that size plus 8.
  if (file_size < 8 || std::memcmp(end - 4, kAppendedMarker, 4) != 0) return 0;
  const std::uint64_t size = Get_Number(end - 8, 4);
  // A size that claims more than the file holds means no block; for example, 100 in a 50-byte file
  // returns 0.
  return size + 8 <= file_size ? size + 8 : 0;
}

std::optional<Data_Block_Place> Place_From_Trailer(const char* trailer, std::uint64_t trailer_end) {
  // The trailer is laid out as hash (8 bytes), entries size (8 bytes) and marker (8 bytes), in
  // that order.
  if (std::memcmp(trailer + 16, kDataMarker, 8) != 0) return std::nullopt;
  Data_Block_Place place;
  place.Hash = Get_Number(trailer, 8);
  place.Size = Get_Number(trailer + 8, 8);
  // A size larger than the bytes before the trailer is refused, so Offset cannot wrap below zero.
  if (place.Size > trailer_end - kDataTrailerSize) return std::nullopt;
  place.Offset = trailer_end - kDataTrailerSize - place.Size;
  return place;
}

}  // namespace

std::string Build_Data_Block(const std::vector<Packed_File>& files) {
  std::string entries;
  for (const Packed_File& file : files) {
    Put_Number(entries, file.Name.size(), 4);
    entries += file.Name;
    Put_Number(entries, file.Bytes.size(), 8);
    entries += file.Bytes;
  }
  std::string block = entries;
  // The hash covers the entries only, which is what Unpack_Program_Data recomputes after reading
  // them.
  Put_Number(block, Content_Hash(entries), 8);
  Put_Number(block, entries.size(), 8);
  block.append(kDataMarker, 8);
  return block;
}

std::optional<Data_Block_Place> Find_Data_Block(const std::string& bytes) {
  const std::uint64_t program = Program_Block_Size(bytes.data() + bytes.size(), bytes.size());
  if (program == 0) return std::nullopt;
  const std::uint64_t end = bytes.size() - program;
  // There must be room for a whole trailer before the program block.
  if (end < kDataTrailerSize) return std::nullopt;
  return Place_From_Trailer(bytes.data() + end - kDataTrailerSize, end);
}

std::optional<Data_Block_Place> Find_Data_Block_In_File(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  file.seekg(0, std::ios::end);
  const std::streamoff file_size = file.tellg();
  if (file_size < 8) return std::nullopt;
  char tail[8];
  file.seekg(file_size - 8);
  if (!file.read(tail, 8)) return std::nullopt;
  // Program_Block_Size reads only the 8 bytes before END, so this 8-byte tail is all it needs.
  const std::uint64_t program = Program_Block_Size(tail + 8, static_cast<std::uint64_t>(file_size));
  if (program == 0) return std::nullopt;
  const std::uint64_t end = static_cast<std::uint64_t>(file_size) - program;
  if (end < kDataTrailerSize) return std::nullopt;
  char trailer[kDataTrailerSize];
  file.seekg(static_cast<std::streamoff>(end - kDataTrailerSize));
  if (!file.read(trailer, kDataTrailerSize)) return std::nullopt;
  return Place_From_Trailer(trailer, end);
}

std::uint64_t Runtime_Part_Size(const std::string& bytes) {
  const std::uint64_t program = Program_Block_Size(bytes.data() + bytes.size(), bytes.size());
  // The run-time ends where the data block begins; without one it ends at the program block, and
  // without either it is the whole file.
  if (const auto data = Find_Data_Block(bytes)) return data->Offset;
  return bytes.size() - program;
}

bool Safe_Packed_Name(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
  std::size_t start = 0;
  // The loop runs while start reaches the size, so a trailing "/" yields an empty last part. As a
  // result, "a/", "a//b", "./x" and "../x" are all refused.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::vector<Packed_File>> Read_Data_Entries(const std::string& entries) {
  std::vector<Packed_File> files;
  std::size_t at = 0;
  while (at < entries.size()) {
    // Each check compares against the bytes still left instead of adding to at, so a large length
    // cannot overflow the sum.
    if (entries.size() - at < 4) return std::nullopt;
    const std::uint64_t name_size = Get_Number(entries.data() + at, 4);
    at += 4;
    if (entries.size() - at < name_size + 8) return std::nullopt;
    Packed_File file;
    file.Name = entries.substr(at, name_size);
    at += name_size;
    const std::uint64_t size = Get_Number(entries.data() + at, 8);
    at += 8;
    // A name that fails the check rejects the whole block, not just that one file.
    if (entries.size() - at < size || !Safe_Packed_Name(file.Name)) return std::nullopt;
    file.Bytes = entries.substr(at, size);
    at += size;
    files.push_back(std::move(file));
  }
  return files;
}

std::string Default_Data_Cache() {
  // Only absolute values are taken; a relative XDG_CACHE_HOME or HOME falls through to the next
  // choice.
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && *cache == '/') {
    return (fs::path(cache) / "morvantex" / "data").string();
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
    return (fs::path(home) / ".cache" / "morvantex" / "data").string();
  }
  // The shared temporary folder: another user may have made the folder first.
  std::error_code error;
  const std::string folder =
      (fs::temp_directory_path(error) / ("morvantex-data-" + std::to_string(::getuid()))).string();
  return !error && Private_Folder(folder) ? folder : std::string();
}

std::optional<std::string> Unpack_Program_Data(const std::string& executable,
                                               const std::string& cache_root, std::string& reason) {
  const auto place = Find_Data_Block_In_File(executable);
  // The comma operator sets REASON and then returns nullopt.
  if (!place) return reason = "no data block", std::nullopt;
  if (cache_root.empty()) return reason = "no cache folder of this user's own", std::nullopt;
  char name[17];
  // The hash is written as 16 hex digits, and name has room for the terminating zero as well.
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(place->Hash));
  const fs::path folder = fs::path(cache_root) / name;
  std::error_code error;
  // Complete folders only ever appear (renamed into place), so one that
  // exists holds every file.
  if (fs::is_directory(folder, error)) return folder.string();

  std::ifstream file(executable, std::ios::binary);
  std::string entries(place->Size, '\0');
  file.seekg(static_cast<std::streamoff>(place->Offset));
  if (!file.read(entries.data(), static_cast<std::streamsize>(entries.size()))) {
    return reason = "cannot read " + executable, std::nullopt;
  }
  // The recomputed hash catches a block whose bytes changed after the trailer was written.
  if (Content_Hash(entries) != place->Hash)
    return reason = "the data block is damaged", std::nullopt;
  const auto files = Read_Data_Entries(entries);
  if (!files) return reason = "the data block is damaged", std::nullopt;

  fs::create_directories(cache_root, error);
  const fs::path partial =
      fs::path(cache_root) / (std::string(name) + ".part-" + std::to_string(::getpid()));
  fs::remove_all(partial, error);
  // Every failure after this point first removes the partial folder, so no half-written copy is
  // left behind.
  const auto fail = [&](const std::string& why) {
    fs::remove_all(partial, error);
    reason = why;
    return std::nullopt;
  };
  // The folder was just removed, so false here means it could not be created.
  if (!fs::create_directories(partial, error)) return fail("cannot make " + partial.string());
  for (const Packed_File& packed : *files) {
    const fs::path target = partial / packed.Name;
    fs::create_directories(target.parent_path(), error);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(packed.Bytes.data(), static_cast<std::streamsize>(packed.Bytes.size()));
    if (!out.flush()) return fail("cannot write " + target.string());
  }
  // Renaming onto a folder that already exists fails and sets error, which leads to the check
  // below.
  fs::rename(partial, folder, error);
  // Another start of the same program may have finished first: its copy is as good.
  if (error) {
    fs::remove_all(partial, error);
    if (!fs::is_directory(folder, error))
      return reason = "cannot make " + folder.string(), std::nullopt;
  }
  return folder.string();
}

}  // namespace mvx
