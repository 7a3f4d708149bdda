#pragma once
// The temporary folder an update is downloaded to and started from: only the user may
// write it, and one process at a time works in it.

#include <filesystem>
#include <optional>
#include <string>

namespace quorvex {

struct [[nodiscard]] FolderCheck {
  bool ok = false;
  std::string reason;  // why the folder cannot be used; empty when ok
};

// Creates `folder` with every missing level and restricts it to the user (mode 0700).
// Fails when it is not a real folder (a link, a file), belongs to someone else, or
// stays writable by others.
FolderCheck MakePrivateFolder(const std::filesystem::path& folder);

// An exclusive lock on a file, held until the object goes away (or the process ends).
class FolderLock {
 public:
  // Nothing when another process holds the lock or the lock file cannot be opened;
  // `reason` then says which.
  static std::optional<FolderLock> TryAcquire(const std::filesystem::path& lock_file,
                                              std::string& reason);
  FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderLock& operator=(FolderLock&&) = delete;
  FolderLock(const FolderLock&) = delete;
  ~FolderLock();

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace quorvex
