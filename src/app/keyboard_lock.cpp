#include "app/keyboard_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

struct LockFile {
  int fd = -1;
  int count = 0;  // holders in this process; the flock is held while above 0
};

std::mutex g_held_mutex;
// The lock files this process opened. They stay open once opened, so the worker's idle
// round (every few milliseconds on the music page) only locks and unlocks.
std::map<std::string, LockFile> g_held;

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
  int fd = -1;
  {
    std::lock_guard guard(g_held_mutex);
    const auto held = g_held.find(name);
    if (held != g_held.end() && held->second.count > 0) {
      ++held->second.count;
      lock.file_ = name;
      return lock;
    }
    if (held != g_held.end()) {
      // A file removed since (the data folder deleted) would lock nobody out.
      struct stat opened {};
      struct stat named {};
      if (::fstat(held->second.fd, &opened) == 0 && ::stat(name.c_str(), &named) == 0 &&
          opened.st_ino == named.st_ino && opened.st_dev == named.st_dev) {
        fd = held->second.fd;
      } else {
        ::close(held->second.fd);
        g_held.erase(held);
      }
    }
  }
  if (fd < 0) {
    CreateFolderPath(file.parent_path());
    fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
      lock.error_ = "cannot open " + name + ": " + std::strerror(errno);
      return lock;
    }
    std::lock_guard guard(g_held_mutex);
    g_held[name] = {fd, 0};
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      lock.error_ = "cannot lock " + name + ": " + std::strerror(errno);
      return lock;
    }
    if (std::chrono::steady_clock::now() >= deadline || give_up()) {
      lock.error_ = "another program is talking to the keyboard (" + name + ")";
      lock.busy_ = true;
      return lock;
    }
    std::this_thread::sleep_for(kRetryEvery);
  }
  std::lock_guard guard(g_held_mutex);
  g_held[name].count = 1;
  lock.file_ = name;
  return lock;
}

void KeyboardLock::Release() {
  if (file_.empty()) return;
  std::lock_guard guard(g_held_mutex);
  const auto held = g_held.find(file_);
  if (held != g_held.end() && --held->second.count == 0) ::flock(held->second.fd, LOCK_UN);
  file_.clear();
}

}  // namespace quorvex
