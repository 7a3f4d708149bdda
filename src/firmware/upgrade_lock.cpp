#include "firmware/upgrade_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "app/app_identity.h"
#include "app/paths.h"
#include "app/trace.h"
#include "app/utf8.h"

namespace quorvex {

UpgradeLock::UpgradeLock() {
  CreateFolderPath(RuntimeFolder());
  const auto path = RuntimeFolder() / (ToUtf8(ApplicationName()) + "-firmware.lock");
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    Trace("FirmUpgrade: cannot open the upgrade lock %s\n", path.c_str());
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    busy_ = errno == EWOULDBLOCK;
    if (!busy_) Trace("FirmUpgrade: cannot lock %s\n", path.c_str());
    ::close(fd_);
    fd_ = -1;
  }
}

UpgradeLock::~UpgradeLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace quorvex
