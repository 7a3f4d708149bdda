#pragma once
// One firmware upgrade at a time per user: the window and quorvexctl (or two scripts)
// must never interleave packets to one bootloader. An exclusive, non-waiting lock on
// <runtime folder>/<name>-firmware.lock, held for the object's life and released by
// the system if the process dies.

namespace quorvex {

class UpgradeLock {
 public:
  UpgradeLock();  // tries once
  ~UpgradeLock();
  UpgradeLock(const UpgradeLock&) = delete;
  UpgradeLock& operator=(const UpgradeLock&) = delete;

  // False only when another upgrade holds the lock. A lock file that cannot be made
  // (an unwritable runtime folder) does not stop the upgrade; it is traced.
  bool Held() const { return !busy_; }

 private:
  int fd_ = -1;
  bool busy_ = false;
};

}  // namespace quorvex
