#pragma once
// A system library opened when it is first needed instead of with the program. The web
// client and the signature check of updates are needed by few runs, yet loading them
// with every start costs start-up time and several megabytes of resident memory.

#include <dlfcn.h>

#include <string>

namespace quorvex {

class SharedLibrary {
 public:
  // Opens `soname` (resolving every symbol now, visible to nobody else); Error() says
  // why when it cannot be opened. The library stays loaded until the process ends, as
  // a linked one would: the ones we open keep threads and global state.
  explicit SharedLibrary(const char* soname);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool Loaded() const { return handle_ != nullptr; }
  const std::string& Error() const { return error_; }

  // Points `function` at the library's `name`; false, with Error() naming the missing
  // symbol, when the library lacks it or is not loaded.
  template <typename Function>
  bool Resolve(const char* name, Function*& function) {
    function = reinterpret_cast<Function*>(Find(name));
    return function != nullptr;
  }

 private:
  void* Find(const char* name);

  std::string soname_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace quorvex
