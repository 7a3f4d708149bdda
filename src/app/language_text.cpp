#include "app/language_text.h"

#include <atomic>
#include <mutex>

#include "app/paths.h"
#include "app/private_profile.h"
#include "app/settings_store.h"

namespace quorvex {

namespace {

std::atomic<int> g_current_language{kFallbackLanguage};

std::mutex g_mutex;
std::set<int> g_supported_languages;
int g_default_language = kDefaultLanguageWithoutConfig;
std::function<void()> g_refresh;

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
  return ReadProfileString(LanguageFile(CurrentLanguage()), section, std::to_wstring(number));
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
