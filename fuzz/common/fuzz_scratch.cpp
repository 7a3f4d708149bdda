#include "fuzz_scratch.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>
#include <system_error>

namespace quorvex::fuzz {

namespace {

constexpr std::string_view kPrefix = "quorvex-fuzz-";

std::filesystem::path Base() {
  std::error_code error;
  const std::filesystem::path shm("/dev/shm");
  if (std::filesystem::is_directory(shm, error) && ::access(shm.c_str(), W_OK) == 0) return shm;
  return std::filesystem::temp_directory_path();
}

// Folders are named quorvex-fuzz-<name>-<process id>; those of processes that no longer
// run are what a crash left behind.
void RemoveLeftovers(const std::filesystem::path& base) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
    const std::string folder = entry.path().filename().string();
    if (folder.rfind(kPrefix, 0) != 0) continue;
    const std::size_t dash = folder.rfind('-');
    const long pid = std::strtol(folder.c_str() + dash + 1, nullptr, 10);
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      std::filesystem::remove_all(entry.path(), error);
    }
  }
}

// Never destroyed: the clean-up at exit still needs the names.
std::map<std::string, std::filesystem::path, std::less<>>& Folders() {
  static auto* folders = new std::map<std::string, std::filesystem::path, std::less<>>;
  return *folders;
}

void RemoveAll() {
  std::error_code ignored;
  for (const auto& [name, folder] : Folders()) std::filesystem::remove_all(folder, ignored);
}

}  // namespace

const std::filesystem::path& ScratchFolder(std::string_view name) {
  auto& folders = Folders();
  if (const auto found = folders.find(name); found != folders.end()) return found->second;
  const std::filesystem::path base = Base();
  if (folders.empty()) {
    RemoveLeftovers(base);
    std::atexit(RemoveAll);
  }
  const std::filesystem::path folder =
      base / (std::string(kPrefix) + std::string(name) + "-" + std::to_string(::getpid()));
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directories(folder / "config", error);
  if (error) std::abort();
  ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  return folders.emplace(std::string(name), folder).first->second;
}

}  // namespace quorvex::fuzz
