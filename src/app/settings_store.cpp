#include "app/settings_store.h"

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>

#include "app/paths.h"
#include "app/set_aside.h"
#include "app/settings_file.h"
#include "app/text_file.h"
#include "app/trace.h"
#include "app/utf8.h"

namespace quorvex {

namespace {

// The read buffer holds 255 bytes of UTF-16 text including its terminator.
constexpr std::size_t kReadBufferBytes = 255;
// A handful of short values; a file far larger than that is damaged, and reading it on
// every look-up would make every start and command slow.
constexpr std::uintmax_t kLargestSettingsFile = 1024 * 1024;

std::mutex g_store_mutex;
int g_device_type_for_run = 0;  // 0: none chosen, the store decides

enum class OpenResult { kOpened, kMissing, kFailed };

struct OpenedStore {
  OpenResult result = OpenResult::kFailed;
  SettingsFile file;
};

OpenedStore OpenStore(bool create_when_missing) {
  OpenedStore store;
  const auto path = SettingsFilePath();
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    if (error) return store;
    if (!create_when_missing) {
      store.result = OpenResult::kMissing;
      return store;
    }
    if (!CreateFolderPath(path.parent_path())) {
      store.result = OpenResult::kMissing;
      return store;
    }
    std::ofstream created(path, std::ios::binary);
    store.result = created ? OpenResult::kOpened : OpenResult::kMissing;
    return store;
  }
  if (!std::filesystem::is_regular_file(path, error)) return store;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return store;
  if (size > kLargestSettingsFile) {
    const auto aside = SetAside(path);
    if (!aside) return store;
    Trace("settings: %s is damaged (%ju bytes); kept as %s\n", path.c_str(), size, aside->c_str());
    return OpenStore(create_when_missing);
  }
  const std::optional<std::string> text = ReadTextFile(path);
  if (!text) return store;
  store.file = SettingsFile::Parse(*text);
  store.result = OpenResult::kOpened;
  return store;
}

bool FitsReadBuffer(const std::wstring& value) {
  return (Utf16Length(value) + 1) * 2 <= kReadBufferBytes;
}

std::optional<std::wstring> ReadValue(const SettingsFile& file, const char* name) {
  const auto raw = file.Get(name);
  if (!raw) return std::nullopt;
  std::wstring value = FromUtf8(*raw);
  if (!FitsReadBuffer(value)) return std::nullopt;
  return value;
}

// As _wtoi: leading blanks, an optional sign, then digits; anything else (and an absent
// value) gives 0.
int ReadIntValue(const SettingsFile& file, const char* name) {
  const auto value = ReadValue(file, name);
  return value ? static_cast<int>(std::wcstol(value->c_str(), nullptr, 10)) : 0;
}

}  // namespace

std::filesystem::path SettingsFilePath() {
  return ConfigFolder() / "settings.ini";
}

bool SettingsStoreExists() {
  std::error_code error;
  return std::filesystem::exists(SettingsFilePath(), error);
}

int ReadSettingInt(const char* name) {
  std::lock_guard lock(g_store_mutex);
  const OpenedStore store = OpenStore(true);
  if (store.result != OpenResult::kOpened) return 0;
  return ReadIntValue(store.file, name);
}

std::wstring ReadSettingString(const char* name) {
  std::lock_guard lock(g_store_mutex);
  const OpenedStore store = OpenStore(true);
  if (store.result != OpenResult::kOpened) return {};
  return ReadValue(store.file, name).value_or(std::wstring());
}

bool StoreSettingString(const char* name, const std::wstring& value) {
  std::lock_guard lock(g_store_mutex);
  OpenedStore store = OpenStore(false);
  if (store.result != OpenResult::kOpened) return false;
  const std::string text = ToUtf8(value);
  // Every refresh of the device list stores the selected model again; a value that is
  // already there costs no rewrite (and no sync to disk).
  if (store.file.Get(name) == text) return true;
  store.file.Set(name, text);
  return WriteTextFileAtomically(SettingsFilePath(), store.file.Serialize());
}

void WriteSettingString(const char* name, const std::wstring& value) {
  // Silent by contract: the callers have nothing to tell the user.
  (void)StoreSettingString(name, value);
}

int ReadLanguageSetting() {
  std::lock_guard lock(g_store_mutex);
  const OpenedStore store = OpenStore(true);
  // Missing here means it could not be created.
  if (store.result != OpenResult::kOpened) return kLanguageReadFailure;
  return ReadIntValue(store.file, kSettingLanguage);
}

void WriteLanguageSetting(int language) {
  WriteSettingString(kSettingLanguage, std::to_wstring(language));
}

int ReadDeviceTypeSetting() {
  std::lock_guard lock(g_store_mutex);
  if (g_device_type_for_run != 0) return g_device_type_for_run;
  const OpenedStore store = OpenStore(false);
  if (store.result != OpenResult::kOpened) return 0;
  return ReadIntValue(store.file, kSettingDeviceType);
}

void WriteDeviceTypeSetting(int device_type) {
  {
    std::lock_guard lock(g_store_mutex);
    if (g_device_type_for_run != 0) g_device_type_for_run = device_type;
  }
  WriteSettingString(kSettingDeviceType, std::to_wstring(device_type));
}

void ChooseDeviceTypeForThisRun(int device_type) {
  {
    std::lock_guard lock(g_store_mutex);
    g_device_type_for_run = device_type;
  }
  WriteSettingString(kSettingDeviceType, std::to_wstring(device_type));
}

}  // namespace quorvex
