/*
 * Finds and loads the run-time's own shared files. Runtime_Folders lists candidate folders from
 * the executable's place and build-time macros, and Runtime_File_Path and Open_Runtime_Library
 * search them in that order. Load_Module opens a module with global symbols, records its handle in
 * a process-wide map keyed by name and runs its install function. Module_Function looks symbols up
 * only through that map, so a module must go through Load_Module first. Handles stay open for the
 * life of the process.
 */
#include "host/Modules.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string_view>
#include <system_error>
#include <vector>

#include "host/Runtime.h"

// Relative to the prefix an installed executable sits in (bin/..).
#ifndef MORVANTEX_LIBRARY_DIR
#define MORVANTEX_LIBRARY_DIR "lib/morvantex"
#endif

namespace mvx {

namespace {

// The modules loaded, by name: their handles.
std::map<std::string, void*>& Loaded() {
  // A function-local static is built on first use, so it exists whenever any caller reaches it.
  static std::map<std::string, void*> loaded;
  return loaded;
}

std::filesystem::path Executable_Folder() {
  std::error_code error;
  // On failure the path is empty, and Runtime_Folders then holds only the build-time folders.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

std::vector<std::string> Runtime_Folders() {
  const std::filesystem::path exe = Executable_Folder();
  std::vector<std::string> folders;
  if (!exe.empty()) {
    folders.push_back(exe.string());
    folders.push_back((exe.parent_path() / MORVANTEX_LIBRARY_DIR).lexically_normal().string());
  }
#ifdef MORVANTEX_MODULE_DIR
  folders.emplace_back(MORVANTEX_MODULE_DIR);
#endif
#ifdef MORVANTEX_INSTALL_DIR
  folders.emplace_back(MORVANTEX_INSTALL_DIR);
#endif
  return folders;
}

std::string Runtime_File_Path(const std::string& file) {
  const std::vector<std::string> folders = Runtime_Folders();
  std::error_code error;
  for (const std::string& folder : folders) {
    const std::filesystem::path path = std::filesystem::path(folder) / file;
    if (std::filesystem::exists(path, error)) return path.string();
  }
  // With no folder at all, the bare name is returned and left to the caller's working directory.
  return folders.empty() ? file : (std::filesystem::path(folders.front()) / file).string();
}

void* Open_Runtime_Library(const std::string& file, int flags) {
  std::error_code error;
  const char* search = std::getenv("LD_LIBRARY_PATH");
  std::string_view paths = search != nullptr ? search : "";
  while (!paths.empty()) {
    const std::size_t colon = paths.find(':');
    const std::filesystem::path folder(std::string(paths.substr(0, colon)));
    // Splitting at ":" leaves empty entries for "a::b" or a leading colon; the empty check below
    // skips them.
    paths = colon == std::string_view::npos ? std::string_view() : paths.substr(colon + 1);
    // dlopen is tried only where the file exists, and a failed open moves on to the next folder
    // rather than stopping.
    if (!folder.empty() && std::filesystem::exists(folder / file, error)) {
      if (void* library = dlopen((folder / file).c_str(), flags)) return library;
    }
  }
  for (const std::string& folder : Runtime_Folders()) {
    const std::filesystem::path path = std::filesystem::path(folder) / file;
    if (std::filesystem::exists(path, error)) {
      if (void* library = dlopen(path.c_str(), flags)) return library;
    }
  }
  // The last resort hands the bare name to the system loader's own search.
  return dlopen(file.c_str(), flags);
}

bool Module_Loaded(const std::string& name) {
  return Loaded().count(name) != 0;
}

void Load_Module(Runtime& rt, const std::string& name) {
  if (Module_Loaded(name)) return;
  const std::string path = Runtime_File_Path("morvantex-" + name + ".so");
  // Global: a module loaded later (media) takes its symbols from one loaded before (desktop).
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (module == nullptr) throw External_Error("Cannot load " + path + ": " + dlerror());
  using Install = void (*)(Runtime&);
  // A module without an install function still loads and counts as loaded.
  auto install = reinterpret_cast<Install>(dlsym(module, "morvantex_module_install"));
  // Marked first: a module is installed once even if a program ends inside.
  Loaded().emplace(name, module);
  if (install != nullptr) install(rt);
}

void* Module_Function(const std::string& module, const char* name) {
  const auto loaded = Loaded().find(module);
  return loaded != Loaded().end() ? dlsym(loaded->second, name) : nullptr;
}

}  // namespace mvx
