#include "host/Modules.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

#include "host/Runtime.h"

namespace mvx {

namespace {

std::set<std::string>& Loaded() {
  static std::set<std::string> loaded;
  return loaded;
}

// Beside the running executable, else where the build put it (a program
// packed into an executable of its own may run from anywhere).
std::string Module_Path(const std::string& name) {
  const std::string file = "morvantex-" + name + ".so";
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && std::filesystem::exists(exe.parent_path() / file, error)) {
    return (exe.parent_path() / file).string();
  }
#ifdef MORVANTEX_MODULE_DIR
  return (std::filesystem::path(MORVANTEX_MODULE_DIR) / file).string();
#else
  return file;
#endif
}

// The folders of the run-time's own libraries after LD_LIBRARY_PATH: the
// executable's folder. (The installed library folder belongs here too.)
std::vector<std::filesystem::path> Runtime_Library_Folders() {
  std::vector<std::filesystem::path> folders;
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) folders.push_back(exe.parent_path());
  return folders;
}

}  // namespace

void* Open_Runtime_Library(const std::string& file, int flags) {
  std::error_code error;
  const char* search = std::getenv("LD_LIBRARY_PATH");
  std::string_view paths = search != nullptr ? search : "";
  while (!paths.empty()) {
    const std::size_t colon = paths.find(':');
    const std::filesystem::path folder(std::string(paths.substr(0, colon)));
    paths = colon == std::string_view::npos ? std::string_view() : paths.substr(colon + 1);
    if (!folder.empty() && std::filesystem::exists(folder / file, error)) {
      if (void* library = dlopen((folder / file).c_str(), flags)) return library;
    }
  }
  for (const std::filesystem::path& folder : Runtime_Library_Folders()) {
    if (std::filesystem::exists(folder / file, error)) {
      if (void* library = dlopen((folder / file).c_str(), flags)) return library;
    }
  }
  return dlopen(file.c_str(), flags);
}

bool Module_Loaded(const std::string& name) {
  return Loaded().count(name) != 0;
}

void Load_Module(Runtime& rt, const std::string& name) {
  if (Module_Loaded(name)) return;
  const std::string path = Module_Path(name);
  // Global: a module loaded later (media) takes its symbols from one loaded before (desktop).
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (module == nullptr) throw External_Error("Cannot load " + path + ": " + dlerror());
  using Install = void (*)(Runtime&);
  auto install = reinterpret_cast<Install>(dlsym(module, "morvantex_module_install"));
  if (install == nullptr) throw External_Error("Cannot load " + path + ": no install function");
  // Marked first: a module is installed once even if a program ends inside.
  Loaded().insert(name);
  install(rt);
}

}  // namespace mvx
