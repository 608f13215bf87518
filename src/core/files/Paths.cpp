/*
 * Converts file names between the program's Windows-1252 form and the file system's UTF-8 form,
 * and resolves relative names against one process-wide list of data folders that
 * Set_Program_Data_Folders replaces as a whole.
 */
#include "files/Paths.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "values/Cp1252.h"

namespace mvx {

namespace {

std::vector<std::string>& Data_Folders() {
  static std::vector<std::string> folders;
  return folders;
}

}  // namespace

void Set_Program_Data_Folders(std::vector<std::string> folders) {
  Data_Folders() = std::move(folders);
}

const std::vector<std::string>& Program_Data_Folders() {
  return Data_Folders();
}

std::string Slashed_Path(std::string_view path) {
  std::string slashed(path);
  for (char& c : slashed) {
    if (c == '\\') c = '/';
  }
  return slashed;
}

std::string Native_Path(std::string_view program_path) {
  std::string path = Slashed_Path(Cp1252_To_Utf8(program_path));
  // Absolute or empty names, and runs with no data folders, are returned without any search.
  if (Data_Folders().empty() || path.empty() || path.front() == '/') return path;
  std::error_code error;
  // The current folder wins; otherwise the folders are tried in list order, and a name found
  // nowhere comes back unchanged, still relative to the current folder.
  if (std::filesystem::exists(path, error)) return path;
  for (const std::string& folder : Data_Folders()) {
    std::filesystem::path candidate = std::filesystem::path(folder) / path;
    if (std::filesystem::exists(candidate, error)) return candidate.string();
  }
  return path;
}

std::string Program_Path(std::string_view native_path) {
  return Utf8_To_Cp1252(native_path);
}

}  // namespace mvx
