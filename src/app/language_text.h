#pragma once
// Every user-visible text of the window is looked up by number in the language file
// of the current language: <shipped data folder>/language/<id>.lan. Nothing is cached,
// so a language switch takes effect for every text read after it.

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace quorvex {

inline constexpr wchar_t kSectionDialog[] = L"KB.DIALOG";
inline constexpr wchar_t kSectionCaption[] = L"CAPTION";
inline constexpr wchar_t kSectionOem[] = L"OEM";

// Start-up fallback when neither the stored nor the user's language is supported.
inline constexpr int kFallbackLanguage = 1058;
// The default language when config.xml names none.
inline constexpr int kDefaultLanguageWithoutConfig = 1033;

int CurrentLanguage();
void SetCurrentLanguage(int language);

// Languages listed in config.xml (filled by ReadAppConfig).
std::set<int> SupportedLanguages();
void SetSupportedLanguages(const std::set<int>& languages);
// The language config.xml names as its default ("default_lan"; 1033 when it names none),
// taken where the chosen language has no language file.
int DefaultLanguage();
void SetDefaultLanguage(int language);

// <shipped data folder>/language/<id>.lan
std::filesystem::path LanguageFile(int language);

// The entry `number` of `section` in the current language's file; empty when the
// file, the section or the entry is missing. Never fails.
std::wstring GetText(std::wstring_view section, int number);
// GetText of the "KB.DIALOG" section, the one most texts come from.
std::wstring GetText(int number);

// The language selector's handler: store the id, write it to "LCID", then run the
// window's text refresh (registered by the main window; nothing when none is set).
// False when "LCID" could not be written: the language is switched for this run all
// the same, but the next start will not keep it.
[[nodiscard]] bool SwitchLanguage(int language);
void SetLanguageRefreshHandler(std::function<void()> refresh);

}  // namespace quorvex
