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

// Beside the running executable (where the build and the install put them).
std::string Module_Path(const std::string& name) {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::string file = "morvantex-" + name + ".so";
  return error ? file : (exe.parent_path() / file).string();
}

}  // namespace

bool Module_Loaded(const std::string& name) { return Loaded().count(name) != 0; }

void Load_Module(Runtime& rt, const std::string& name) {
  if (Module_Loaded(name)) return;
  const std::string path = Module_Path(name);
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) throw External_Error("Cannot load " + path + ": " + dlerror());
  using Install = void (*)(Runtime&);
  auto install = reinterpret_cast<Install>(dlsym(module, "morvantex_module_install"));
  if (install == nullptr) throw External_Error("Cannot load " + path + ": no install function");
  // Marked first: a module is installed once even if a program ends inside.
  Loaded().insert(name);
  install(rt);
}

}  // namespace mvx
