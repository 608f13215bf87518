#include "host/Modules.h"

#include <dlfcn.h>

#include <filesystem>
#include <set>
#include <system_error>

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

}  // namespace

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
