#include "app/keyboard_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "app/paths.h"

namespace quorvex {

namespace {

constexpr std::chrono::milliseconds kRetryEvery{10};

struct HeldFile {
  int fd = -1;
  int count = 0;
};

std::mutex g_held_mutex;
std::map<std::string, HeldFile> g_held;  // the lock files this process holds

}  // namespace

std::filesystem::path KeyboardLockFile(int device_type) {
  return DataFolder() / ("keyboard-" + std::to_string(device_type) + ".lock");
}

KeyboardLock::KeyboardLock(KeyboardLock&& other) noexcept
    : file_(std::move(other.file_)), error_(std::move(other.error_)), busy_(other.busy_) {
  other.file_.clear();
}

KeyboardLock& KeyboardLock::operator=(KeyboardLock&& other) noexcept {
  if (this != &other) {
    Release();
    file_ = std::move(other.file_);
    error_ = std::move(other.error_);
    busy_ = other.busy_;
    other.file_.clear();
  }
  return *this;
}

KeyboardLock::~KeyboardLock() {
  Release();
}

KeyboardLock KeyboardLock::Acquire(const std::filesystem::path& file,
                                   std::chrono::milliseconds wait,
                                   const std::function<bool()>& give_up) {
  KeyboardLock lock;
  const std::string name = file.string();
  {
    std::lock_guard guard(g_held_mutex);
    const auto held = g_held.find(name);
    if (held != g_held.end()) {
      ++held->second.count;
      lock.file_ = name;
      return lock;
    }
  }
  CreateFolderPath(file.parent_path());
  const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    lock.error_ = "cannot open " + name + ": " + std::strerror(errno);
    return lock;
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      lock.error_ = "cannot lock " + name + ": " + std::strerror(errno);
      ::close(fd);
      return lock;
    }
    if (std::chrono::steady_clock::now() >= deadline || give_up()) {
      lock.error_ = "another program is talking to the keyboard (" + name + ")";
      lock.busy_ = true;
      ::close(fd);
      return lock;
    }
    std::this_thread::sleep_for(kRetryEvery);
  }
  std::lock_guard guard(g_held_mutex);
  g_held[name] = {fd, 1};
  lock.file_ = name;
  return lock;
}

void KeyboardLock::Release() {
  if (file_.empty()) return;
  std::lock_guard guard(g_held_mutex);
  const auto held = g_held.find(file_);
  if (held != g_held.end() && --held->second.count == 0) {
    ::flock(held->second.fd, LOCK_UN);
    ::close(held->second.fd);
    g_held.erase(held);
  }
  file_.clear();
}

}  // namespace quorvex
