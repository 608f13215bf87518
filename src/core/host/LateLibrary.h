// Libraries opened on first use (dlopen) instead of linked: a library linked
// at start-up costs every run its loading, used or not. Each user keeps a
// table of typed function pointers and fills it once, this one way:
//   Late_Library library("libzip.so.4");
//   library.Find("zip_open", api.Open).Find("zip_close", api.Close);
//   if (!library.Ready()) ...
#pragma once

#include <dlfcn.h>

#include <string>

namespace mvx {

class Late_Library {
 public:
  // Opens the library privately (its names do not reach later libraries).
  explicit Late_Library(const char* file) : handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) {
      const char* reason = dlerror();
      failure_ = reason != nullptr ? reason : std::string("cannot open ") + file;
    }
  }

  // Looks one function up into its typed pointer; after a failure nothing
  // more is looked up.
  template <typename F>
  Late_Library& Find(const char* name, F& function) {
    if (!failure_.empty()) return *this;
    function = reinterpret_cast<F>(dlsym(handle_, name));
    if (function == nullptr) failure_ = std::string("the library lacks ") + name;
    return *this;
  }

  // The library opened (its functions may still be missing).
  bool Opened() const { return handle_ != nullptr; }
  // Opened, and every function asked for was found.
  bool Ready() const { return failure_.empty(); }
  // Why it is not ready: the loader's reason, or the first missing function.
  const std::string& Failure() const { return failure_; }

 private:
  void* handle_;
  std::string failure_;
};

}  // namespace mvx
