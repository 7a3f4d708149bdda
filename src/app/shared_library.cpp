#include "app/shared_library.h"

namespace quorvex {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* reason = dlerror();
    error_ = soname_ + " cannot be loaded";
    if (reason != nullptr) error_.append(": ").append(reason);
  }
}

void* SharedLibrary::Find(const char* name) {
  if (handle_ == nullptr) return nullptr;
  void* symbol = dlsym(handle_, name);
  if (symbol == nullptr && error_.empty()) {
    error_ = soname_ + " has no " + name;
  }
  return symbol;
}

}  // namespace quorvex
