#include "profile/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace quorvex {

namespace {

constexpr int kNameAttempts = 100;

std::string SystemMessage(int error) {
  return std::generic_category().message(error);
}

// Opens a new file beside `file` under a name no other writer uses, created with the
// mode an ordinary new file gets.
int CreateTemporarySibling(const std::filesystem::path& file, std::filesystem::path& temporary) {
  static std::atomic<unsigned> counter = 0;
  int fd = -1;
  for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely on a chain of operator+.
    std::string name = ".";
    name += file.filename().string();
    name += '.';
    name += std::to_string(::getpid());
    name += '.';
    name += std::to_string(counter++);
    name += ".tmp";
    temporary = file.parent_path() / name;
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  return fd;
}

bool WriteAll(int fd, std::string_view content) {
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string ReplaceFileContent(const std::filesystem::path& file, std::string_view content) {
  if (!file.has_filename()) return SystemMessage(EISDIR);
  std::filesystem::path temporary;
  const int fd = CreateTemporarySibling(file, temporary);
  if (fd < 0) return SystemMessage(errno);

  struct stat existing {};
  bool ok = true;
  int error = 0;
  if (::stat(file.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
  }
  if (ok) ok = WriteAll(fd, content);
  if (ok) ok = ::fsync(fd) == 0;
  if (!ok) error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(temporary.c_str(), file.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return SystemMessage(error);
  }
  // Makes the rename itself durable; the content is complete either way.
  const int folder = ::open(temporary.parent_path().empty() ? "." : temporary.parent_path().c_str(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return {};
}

}  // namespace quorvex
