#pragma once
// One conversation with a keyboard model at a time, across processes: an advisory lock
// (flock) on a file in the data folder, held for one worker task or one quorvexctl
// command's keyboard work. Taken again by the process that holds it, it only counts, so
// quorvexctl's worker, running inside a command that holds the lock, goes on. The kernel
// drops the lock of a process that dies.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace quorvex {

// The lock file of a keyboard model.
std::filesystem::path KeyboardLockFile(int device_type);

class KeyboardLock {
 public:
  KeyboardLock() = default;
  KeyboardLock(KeyboardLock&& other) noexcept;
  KeyboardLock& operator=(KeyboardLock&& other) noexcept;
  KeyboardLock(const KeyboardLock&) = delete;
  KeyboardLock& operator=(const KeyboardLock&) = delete;
  ~KeyboardLock();

  // Waits for the lock of `file` until `wait` has passed or `give_up` says so (checked
  // every few milliseconds). Not held afterwards when it could not be had (`error` then
  // says why: busy, or the file could not be opened).
  static KeyboardLock Acquire(
      const std::filesystem::path& file, std::chrono::milliseconds wait,
      const std::function<bool()>& give_up = [] { return false; });

  bool Held() const { return !file_.empty(); }
  // Another process held it for the whole wait. Otherwise a lock that is not held could
  // not be taken at all (the data folder is not writable): callers then go on without.
  bool Busy() const { return busy_; }
  const std::string& Error() const { return error_; }

 private:
  void Release();

  std::string file_;  // empty when not held
  std::string error_;
  bool busy_ = false;
};

}  // namespace quorvex
