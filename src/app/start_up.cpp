#include "app/start_up.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "app/language_text.h"
#include "app/settings_store.h"

namespace quorvex {

namespace {

struct LocaleLanguage {
  std::string_view prefix;  // "ll" or "ll_CC"; the longest matching prefix wins
  int language;
};

constexpr LocaleLanguage kLocaleLanguages[] = {
    {"en", 1033},    {"en_GB", 2057}, {"zh", 2052},    {"zh_CN", 2052}, {"zh_SG", 4100},
    {"zh_TW", 1028}, {"zh_HK", 3076}, {"fr", 1036},    {"fr_CA", 3084}, {"fr_BE", 2060},
    {"fr_CH", 4108}, {"de", 1031},    {"de_AT", 3079}, {"de_CH", 2055}, {"uk", 1058},
    {"ru", 1049},    {"es", 3082},    {"it", 1040},    {"ja", 1041},    {"ko", 1042},
    {"pt", 2070},    {"pt_BR", 1046}, {"pl", 1045},    {"nl", 1043},    {"sv", 1053},
    {"cs", 1029},    {"tr", 1055},
};

}  // namespace

int LanguageIdForLocale(const std::string& locale) {
  std::string_view name(locale);
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return 1033;
  int best = 0;
  std::size_t best_length = 0;
  for (const auto& entry : kLocaleLanguages) {
    const bool matches = name.substr(0, entry.prefix.size()) == entry.prefix &&
                         (name.size() == entry.prefix.size() || name[entry.prefix.size()] == '_');
    if (matches && entry.prefix.size() > best_length) {
      best = entry.language;
      best_length = entry.prefix.size();
    }
  }
  return best;
}

int UserDefaultUiLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return LanguageIdForLocale(value);
  }
  return 1033;
}

int ChooseLanguage(const std::set<int>& supported, int user_default_ui_language) {
  int language = ReadLanguageSetting();
  if (language == 0) {
    language =
        supported.contains(user_default_ui_language) ? user_default_ui_language : kFallbackLanguage;
    WriteLanguageSetting(language);
  }
  if (!supported.contains(language)) {
    language = kFallbackLanguage;
    WriteLanguageSetting(language);
  }
  // A language without a file would leave every text empty (and default profile names
  // such as " 1" stored for good).
  std::error_code error;
  if (!std::filesystem::is_regular_file(LanguageFile(language), error)) {
    language = DefaultLanguage();
    WriteLanguageSetting(language);
  }
  SetCurrentLanguage(language);
  return language;
}

int ShowCommandFor(const std::vector<std::string>& arguments, bool start_minimised) {
  if (!start_minimised) return kShowNormal;
  for (const auto& argument : arguments) {
    if (argument.find("autorun") != std::string::npos) return kShowMinimized;
  }
  return kShowNormal;
}

int ScalePercentFromDpi(int dpi) {
  if (dpi <= 96) return 100;
  if (dpi == 120) return 125;
  if (dpi == 144 || dpi == 168 || dpi == 192) return dpi;
  return 100;
}

bool NeedsDpiAwareness(int screen_width, int screen_height, int scale_percent) {
  return screen_width < 1400 || screen_height < 788 ||
         (screen_width == 1920 && screen_height == 1080 && scale_percent > 125);
}

}  // namespace quorvex
