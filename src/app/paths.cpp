#include "app/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "app/app_identity.h"
#include "app/utf8.h"

namespace quorvex {

namespace {

std::mutex g_folder_mutex;
std::filesystem::path g_executable_folder_override;

// An XDG variable counts only when it holds an absolute path (as the XDG base directory
// rules say); otherwise the default under $HOME applies.
std::filesystem::path XdgFolder(const char* variable, const char* fallback_under_home) {
  const char* value = std::getenv(variable);
  if (value != nullptr && value[0] == '/') return std::filesystem::path(value);
  const char* home = std::getenv("HOME");
  std::filesystem::path base = (home != nullptr && home[0] != '\0') ? home : "/tmp";
  return base / fallback_under_home;
}

// The running executable's folder does not change while the process lives; pictures
// ask for it on every paint, so it is read once.
const std::filesystem::path& OwnExecutableFolder() {
  static const std::filesystem::path folder = [] {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path(error) : exe.parent_path();
  }();
  return folder;
}

// The data folder that belongs to a program folder (see ShippedDataFolder).
std::filesystem::path DataFolderOf(const std::filesystem::path& program_folder) {
  std::error_code error;
  if (std::filesystem::is_regular_file(program_folder / "config.xml", error)) {
    return program_folder;
  }
  std::filesystem::path installed = program_folder.parent_path() / kInstalledDataFolder;
  if (std::filesystem::is_regular_file(installed / "config.xml", error)) return installed;
  return program_folder;
}

std::filesystem::path NamePath(const std::wstring& suffix) {
  return std::filesystem::path(ToUtf8(ApplicationName() + suffix));
}

}  // namespace

std::filesystem::path ExecutableFolder() {
  {
    std::lock_guard lock(g_folder_mutex);
    if (!g_executable_folder_override.empty()) return g_executable_folder_override;
  }
  return OwnExecutableFolder();
}

void SetExecutableFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(g_folder_mutex);
  g_executable_folder_override = folder;
}

std::filesystem::path ShippedDataFolder() {
  {
    std::lock_guard lock(g_folder_mutex);
    if (!g_executable_folder_override.empty()) {
      return DataFolderOf(g_executable_folder_override);
    }
  }
  // Asked for on every paint of a picture; the answer does not change while the
  // process lives.
  static const std::filesystem::path folder = DataFolderOf(OwnExecutableFolder());
  return folder;
}

std::filesystem::path SkinFolder() {
  return ShippedDataFolder() / "skins" / std::filesystem::path(ToUtf8(ThemeSkins()));
}

std::filesystem::path DataFolder() {
  return XdgFolder("XDG_DATA_HOME", ".local/share") / NamePath(L" Files");
}

std::filesystem::path ConfigHome() {
  return XdgFolder("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path ConfigFolder() {
  return ConfigHome() / NamePath(L"");
}

std::filesystem::path RuntimeFolder() {
  const char* value = std::getenv("XDG_RUNTIME_DIR");
  if (value != nullptr && value[0] == '/') return std::filesystem::path(value);
  return DataFolder();
}

bool CreateFolderPath(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return true;
  std::filesystem::create_directories(path, error);
  return std::filesystem::is_directory(path, error);
}

}  // namespace quorvex
