#pragma once
// The widget library's process-wide settings: the instance handle it was given, the
// application name it holds for everyone, and the skin theme its images come from.

#include <string>

namespace quorvex {

class Manager {
 public:
  // Kept for the callers that hand it over; nothing on Linux needs it.
  static void SetInstance(void* instance);
  static void* GetInstance();

  // The application name (config.xml "software"/"name"); the single identity of the
  // installation. Forwards to the application shell, which owns it.
  static void SetDeviceName(const std::wstring& name);
  static std::wstring GetDeviceName();

  // The folder name of the current skin theme under skins/.
  static std::wstring GetThemeSkins();
};

}  // namespace quorvex
