// Libraries opened on first use (dlopen) instead of linked: a library linked
// at start-up costs every run its loading, used or not.
#pragma once

#include <dlfcn.h>

namespace mvx {

// Looks up one function of an opened library into a typed pointer; false
// when the library lacks it.
template <typename F>
bool Find_Symbol(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace mvx
