// The lock that keeps two processes from talking to one keyboard at once.
#include "app/keyboard_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace quorvex {
namespace {

using std::chrono::milliseconds;

std::filesystem::path LockFile() {
  return std::filesystem::temp_directory_path() /
         ("quorvex-lock-test-" + std::to_string(::getpid()) + ".lock");
}

// Whether another process could take the lock of `file` now (a child that asks with flock).
bool OtherProcessCouldLock(const std::filesystem::path& file) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT, 0600);
    std::_Exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(KeyboardLockTest, TheHoldingProcessTakesItAgainOthersWait) {
  const std::filesystem::path file = LockFile();
  {
    KeyboardLock held = KeyboardLock::Acquire(file, milliseconds(0));
    ASSERT_TRUE(held.Held()) << held.Error();
    {
      // The same process (quorvexctl's worker inside a command) goes on.
      const KeyboardLock again = KeyboardLock::Acquire(file, milliseconds(0));
      EXPECT_TRUE(again.Held());
    }
    EXPECT_FALSE(OtherProcessCouldLock(file)) << "held until the last holder lets go";
  }
  EXPECT_TRUE(OtherProcessCouldLock(file));

  // Held by another process: busy after the wait.
  int ready[2];
  int release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) std::_Exit(1);
    char byte = 1;
    (void)::write(ready[1], &byte, 1);
    (void)::read(release[0], &byte, 1);
    std::_Exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  const KeyboardLock busy = KeyboardLock::Acquire(file, milliseconds(50));
  EXPECT_FALSE(busy.Held());
  EXPECT_TRUE(busy.Busy());
  (void)::write(release[1], &byte, 1);
  ::waitpid(holder, nullptr, 0);
  EXPECT_TRUE(KeyboardLock::Acquire(file, milliseconds(1000)).Held()) << "free again";
  for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
  std::filesystem::remove(file);
}

TEST(KeyboardLockTest, AnUnusableFolderIsNotBusy) {
  const KeyboardLock lock =
      KeyboardLock::Acquire("/proc/no-such-folder/keyboard.lock", milliseconds(0));
  EXPECT_FALSE(lock.Held());
  EXPECT_FALSE(lock.Busy()) << "callers go on without the lock";
  EXPECT_FALSE(lock.Error().empty());
}

}  // namespace
}  // namespace quorvex
