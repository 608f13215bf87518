// Zip archives: ARCHIVER_ON / OFF, ARCHIVER_ADD (a folder into a new archive)
// and ARCHIVER_EXTRACT (an archive into a folder).
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "files/FileArguments.h"
#include "files/Paths.h"
#include "host/LateLibrary.h"
#include "host/Runtime.h"
#include "interpreter/StatementFamilies.h"

namespace fs = std::filesystem;

namespace mvx {

namespace {

// The archive library (and the compression and cryptography libraries it
// brings) is opened by the first archive statement.
struct Zip_Api {
  decltype(&zip_open) Open = nullptr;
  decltype(&zip_discard) Discard = nullptr;
  decltype(&zip_close) Close = nullptr;
  decltype(&zip_strerror) Error_Text = nullptr;
  decltype(&zip_error_init_with_code) Error_Init = nullptr;
  decltype(&zip_error_strerror) Error_Code_Text = nullptr;
  decltype(&zip_error_fini) Error_Fini = nullptr;
  decltype(&zip_dir_add) Add_Folder = nullptr;
  decltype(&zip_source_file) File_Source = nullptr;
  decltype(&zip_source_free) Free_Source = nullptr;
  decltype(&zip_file_add) Add_File = nullptr;
  decltype(&zip_get_num_entries) Entry_Count = nullptr;
  decltype(&zip_get_name) Entry_Name = nullptr;
  decltype(&zip_fopen_index) Open_Entry = nullptr;
  decltype(&zip_fread) Read_Entry = nullptr;
  decltype(&zip_fclose) Close_Entry = nullptr;
  decltype(&zip_stat_index) Stat = nullptr;
};

const Zip_Api& Zip() {
  static const Zip_Api* api = []() -> const Zip_Api* {
    static Zip_Api z;
    Late_Library library("libzip.so.4");
    library.Find("zip_open", z.Open)
        .Find("zip_discard", z.Discard)
        .Find("zip_close", z.Close)
        .Find("zip_strerror", z.Error_Text)
        .Find("zip_error_init_with_code", z.Error_Init)
        .Find("zip_error_strerror", z.Error_Code_Text)
        .Find("zip_error_fini", z.Error_Fini)
        .Find("zip_dir_add", z.Add_Folder)
        .Find("zip_source_file", z.File_Source)
        .Find("zip_source_free", z.Free_Source)
        .Find("zip_file_add", z.Add_File)
        .Find("zip_get_num_entries", z.Entry_Count)
        .Find("zip_get_name", z.Entry_Name)
        .Find("zip_fopen_index", z.Open_Entry)
        .Find("zip_fread", z.Read_Entry)
        .Find("zip_fclose", z.Close_Entry)
        .Find("zip_stat_index", z.Stat);
    if (!library.Ready()) return nullptr;
    return &z;
  }();
  if (api == nullptr) throw External_Error("Cannot load the archive library libzip.so.4");
  return *api;
}

struct Zip_Closer {
  void operator()(zip_t* archive) const {
    if (archive != nullptr) Zip().Discard(archive);
  }
};
using Zip_Handle = std::unique_ptr<zip_t, Zip_Closer>;

// An extraction writes at most this much: an archive whose entries expand
// past it (a few megabytes that would fill the disk) is refused.
constexpr zip_uint64_t kMaxExtractedBytes = zip_uint64_t{2} << 30;

[[noreturn]] void Archive_Failure(const std::string& what, zip_t* archive) {
  throw External_Error(what +
                       (archive != nullptr ? std::string(": ") + Zip().Error_Text(archive) : ""));
}

// The archiver has no state of its own worth keeping between statements:
// each statement opens and closes its archive, so ON and OFF only mark it.
void Archiver_On(Runtime& rt) {
  rt.Archiver_On = true;
}
void Archiver_Off(Runtime& rt) {
  rt.Archiver_On = false;
}

void Add(Runtime& rt) {
  std::string directory, archive;
  if (!Text_Argument(rt, rt.Host.Parameter[1], directory) ||
      !Text_Argument(rt, rt.Host.Parameter[2], archive)) {
    return;
  }
  const fs::path base = Native_Path(directory);
  std::error_code error;
  if (!fs::is_directory(base, error))
    return void(Report_Runtime_Error(rt, Error::Unknown_Directory));
  const fs::path target = fs::absolute(Native_Path(archive), error);

  // Every file below the folder, with its path relative to it; the archive
  // itself is left out when it lies inside the folder.
  std::vector<fs::path> files;
  std::vector<fs::path> folders;
  for (auto it = fs::recursive_directory_iterator(base, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_directory(error)) {
      folders.push_back(fs::relative(it->path(), base, error));
    } else if (it->is_regular_file(error) && !fs::equivalent(it->path(), target, error)) {
      files.push_back(fs::relative(it->path(), base, error));
    }
  }
  if (error)
    throw External_Error("Cannot read the folder \"" + directory + "\": " + error.message());

  // libzip writes a temporary file and renames it on close: an archive that
  // cannot be completed leaves any earlier file of that name untouched. A
  // temporary file a killed run left is kept: a name like it may be the
  // user's (data.zip.backup), or another run's that is writing now.
  int code = 0;
  Zip_Handle zip(Zip().Open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
  if (!zip) {
    zip_error_t failure;
    Zip().Error_Init(&failure, code);
    const std::string message = Zip().Error_Code_Text(&failure);
    Zip().Error_Fini(&failure);
    throw External_Error("Cannot create the archive \"" + archive + "\": " + message);
  }
  for (const fs::path& folder : folders) {
    if (Zip().Add_Folder(zip.get(), folder.generic_string().c_str(), ZIP_FL_ENC_UTF_8) < 0) {
      Archive_Failure("Cannot add \"" + Program_Path(folder.string()) + "\"", zip.get());
    }
  }
  for (const fs::path& file : files) {
    zip_source_t* source = Zip().File_Source(zip.get(), (base / file).c_str(), 0, -1);
    if (source == nullptr ||
        Zip().Add_File(zip.get(), file.generic_string().c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      if (source != nullptr) Zip().Free_Source(source);
      Archive_Failure("Cannot add \"" + Program_Path(file.string()) + "\"", zip.get());
    }
  }
  if (Zip().Close(zip.get()) < 0)
    Archive_Failure("Cannot write the archive \"" + archive + "\"", zip.get());
  zip.release();
}

External_Error Too_Large(const std::string& archive) {
  return External_Error("The archive \"" + archive + "\" expands past " +
                        std::to_string(kMaxExtractedBytes) + " bytes");
}

// An entry that would land outside the target folder is refused.
bool Safe_Entry_Name(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  const fs::path path(Slashed_Path(name));
  for (const fs::path& part : path) {
    if (part == "..") return false;
  }
  return true;
}

void Extract(Runtime& rt) {
  std::string archive, directory;
  if (!Text_Argument(rt, rt.Host.Parameter[1], archive) ||
      !Text_Argument(rt, rt.Host.Parameter[2], directory)) {
    return;
  }
  int code = 0;
  Zip_Handle zip(Zip().Open(Native_Path(archive).c_str(), ZIP_RDONLY, &code));
  if (!zip) throw External_Error("Cannot open the archive \"" + archive + "\"");
  const zip_int64_t count = Zip().Entry_Count(zip.get(), 0);
  // Every name is checked before anything is written.
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = Zip().Entry_Name(zip.get(), static_cast<zip_uint64_t>(i), 0);
    if (name == nullptr) Archive_Failure("Cannot read the archive \"" + archive + "\"", zip.get());
    if (!Safe_Entry_Name(name)) {
      throw External_Error("The archive \"" + archive +
                           "\" holds an entry outside its folder: " + name);
    }
  }
  // What the entries say they expand to, before anything is written.
  zip_uint64_t declared = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (Zip().Stat(zip.get(), static_cast<zip_uint64_t>(i), 0, &stat) == 0 &&
        (stat.valid & ZIP_STAT_SIZE) != 0) {
      declared += std::min(stat.size, kMaxExtractedBytes + 1);
    }
    if (declared > kMaxExtractedBytes) throw Too_Large(archive);
  }
  const fs::path base = Native_Path(directory);
  std::error_code error;
  fs::create_directories(base, error);
  zip_uint64_t written = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    const std::string name = Zip().Entry_Name(zip.get(), static_cast<zip_uint64_t>(i), 0);
    // Entry names are UTF-8 already.
    const fs::path target = base / fs::path(Slashed_Path(name));
    if (name.back() == '/' || name.back() == '\\') {
      fs::create_directories(target, error);
      continue;
    }
    fs::create_directories(target.parent_path(), error);
    zip_file_t* entry = Zip().Open_Entry(zip.get(), static_cast<zip_uint64_t>(i), 0);
    if (entry == nullptr) Archive_Failure("Cannot read \"" + name + "\"", zip.get());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    char buffer[65536];
    zip_int64_t read = 0;
    // Counted too: the sizes an archive declares may lie.
    while (out && written <= kMaxExtractedBytes &&
           (read = Zip().Read_Entry(entry, buffer, sizeof buffer)) > 0) {
      out.write(buffer, read);
      written += static_cast<zip_uint64_t>(read);
    }
    // A bad checksum shows only when the entry is closed.
    const bool checked = Zip().Close_Entry(entry) == 0;
    out.close();
    if (read < 0 || !checked || !out || written > kMaxExtractedBytes) {
      // No partial file stays behind.
      std::error_code ignored;
      fs::remove(target, ignored);
      if (written > kMaxExtractedBytes) throw Too_Large(archive);
      throw External_Error("Cannot extract \"" + name + "\" to \"" + directory + "\"");
    }
  }
}

constexpr Statement_Binding kBindings[] = {
    {"ARCHIVER_ON", Archiver_On},
    {"ARCHIVER_OFF", Archiver_Off},
    {"ARCHIVER_ADD", Add},
    {"ARCHIVER_EXTRACT", Extract},
};

}  // namespace

Statement_Family Archive_Statements() {
  return {"archives", kBindings};
}

}  // namespace mvx
