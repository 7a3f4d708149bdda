#include "app/language_text.h"

#include <sys/stat.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "app/paths.h"
#include "app/private_profile.h"
#include "app/settings_store.h"
#include "app/text_file.h"

namespace quorvex {

namespace {

std::atomic<int> g_current_language{kFallbackLanguage};

std::mutex g_mutex;
std::set<int> g_supported_languages;
int g_default_language = kDefaultLanguageWithoutConfig;
std::function<void()> g_refresh;

// The language file last read, kept while the file is unchanged: a window builds
// hundreds of texts, and reading the file for each made start-up slow.
struct CachedLanguageFile {
  std::filesystem::path path;
  timespec written{};
  off_t size = 0;
  std::shared_ptr<const ProfileText> text;
};
std::mutex g_cache_mutex;
CachedLanguageFile g_cache;

// The texts of `file` as it is now on disk; none when it cannot be read.
std::shared_ptr<const ProfileText> LanguageFileText(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return std::make_shared<const ProfileText>("");
  const std::lock_guard lock(g_cache_mutex);
  if (!g_cache.text || g_cache.path != file || g_cache.size != status.st_size ||
      g_cache.written.tv_sec != status.st_mtim.tv_sec ||
      g_cache.written.tv_nsec != status.st_mtim.tv_nsec) {
    g_cache = {file, status.st_mtim, status.st_size,
               std::make_shared<const ProfileText>(ReadTextFile(file).value_or(std::string()))};
  }
  return g_cache.text;
}

}  // namespace

int CurrentLanguage() {
  return g_current_language.load();
}

void SetCurrentLanguage(int language) {
  g_current_language.store(language);
}

std::set<int> SupportedLanguages() {
  std::lock_guard lock(g_mutex);
  return g_supported_languages;
}

void SetSupportedLanguages(const std::set<int>& languages) {
  std::lock_guard lock(g_mutex);
  g_supported_languages = languages;
}

int DefaultLanguage() {
  std::lock_guard lock(g_mutex);
  return g_default_language;
}

void SetDefaultLanguage(int language) {
  std::lock_guard lock(g_mutex);
  g_default_language = language > 0 ? language : kDefaultLanguageWithoutConfig;
}

std::filesystem::path LanguageFile(int language) {
  return ShippedDataFolder() / "language" / (std::to_string(language) + ".lan");
}

std::wstring GetText(std::wstring_view section, int number) {
  const std::shared_ptr<const ProfileText> text = LanguageFileText(LanguageFile(CurrentLanguage()));
  return text->Find(section, std::to_wstring(number));
}

std::wstring GetText(int number) {
  return GetText(kSectionDialog, number);
}

bool SwitchLanguage(int language) {
  SetCurrentLanguage(language);
  const bool stored = StoreSettingString(kSettingLanguage, std::to_wstring(language));
  std::function<void()> refresh;
  {
    std::lock_guard lock(g_mutex);
    refresh = g_refresh;
  }
  if (refresh) refresh();
  return stored;
}

void SetLanguageRefreshHandler(std::function<void()> refresh) {
  std::lock_guard lock(g_mutex);
  g_refresh = std::move(refresh);
}

}  // namespace quorvex
