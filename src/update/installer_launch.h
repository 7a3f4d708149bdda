#pragma once
// Starting the downloaded installer.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

namespace quorvex {

struct [[nodiscard]] LaunchResult {
  bool started = false;
  pid_t pid = -1;
  std::string reason;  // why it did not start; empty when started
};

// Starts `installer` as a program of its own: the path is its only argument (an
// argument vector, never a shell command line), in a session of its own so that it
// outlives the application that started it, with default signal handling.
LaunchResult StartInstaller(const std::filesystem::path& installer);

// What starts the installer; tests put a recorder in its place.
using InstallerLauncher = std::function<LaunchResult(const std::filesystem::path&)>;

}  // namespace quorvex
