#pragma once
// The application name from config.xml and the current skin theme. The name is the
// single identity of an installation: it names the settings folder, the data folder,
// the single-instance lock and the main window's title.

#include <string>

namespace quorvex {

// Used when config.xml gives no name.
inline constexpr wchar_t kDefaultApplicationName[] = L"Quorvex";
inline constexpr wchar_t kDefaultTheme[] = L"theme1";

std::wstring ApplicationName();
void SetApplicationName(const std::wstring& name);

std::wstring ThemeSkins();
void SetThemeSkins(const std::wstring& theme);

}  // namespace quorvex
