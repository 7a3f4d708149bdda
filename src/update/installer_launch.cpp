#include "update/installer_launch.h"

#include <signal.h>
#include <spawn.h>

#include <cstring>

extern char** environ;

namespace quorvex {

LaunchResult StartInstaller(const std::filesystem::path& installer) {
  LaunchResult result;
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) {
    result.reason = "cannot prepare the installer's process";
    return result;
  }
  sigset_t all_signals;
  sigset_t no_signals;
  sigfillset(&all_signals);
  sigemptyset(&no_signals);
  posix_spawnattr_setsigdefault(&attributes, &all_signals);
  posix_spawnattr_setsigmask(&attributes, &no_signals);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::string path = installer.string();
  char* const arguments[] = {path.data(), nullptr};
  const int error =
      posix_spawn(&result.pid, path.c_str(), nullptr, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    result.pid = -1;
    result.reason = "cannot start " + path + ": " + std::strerror(error);
    return result;
  }
  result.started = true;
  return result;
}

}  // namespace quorvex
