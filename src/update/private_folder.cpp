#include "update/private_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace quorvex {

namespace {

std::string Failed(const char* what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

FolderCheck MakePrivateFolder(const std::filesystem::path& folder) {
  FolderCheck check;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Opened without following a link, so the checks and the mode change below apply to
  // the folder itself.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    check.reason = Failed("cannot open the folder", folder);
    return check;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    check.reason = Failed("cannot examine the folder", folder);
  } else if (status.st_uid != ::geteuid()) {
    check.reason = "the folder " + folder.string() + " belongs to another user";
  } else if ((status.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0) {
    check.reason = Failed("cannot make the folder private", folder);
  } else {
    check.ok = true;
  }
  ::close(fd);
  return check;
}

std::optional<FolderLock> FolderLock::TryAcquire(const std::filesystem::path& lock_file,
                                                 std::string& reason) {
  const int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    reason = Failed("cannot open the lock file", lock_file);
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    reason = errno == EWOULDBLOCK ? "another process is installing an update"
                                  : Failed("cannot lock", lock_file);
    ::close(fd);
    return std::nullopt;
  }
  return FolderLock(fd);
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace quorvex
