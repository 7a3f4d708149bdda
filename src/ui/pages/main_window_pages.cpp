#include "ui/pages/main_window_pages.h"

#include <memory>

#include "ui/keyboard_dlg.h"
#include "ui/pages/device_page.h"
#include "ui/pages/home_page.h"
#include "ui/pages/keys_page.h"
#include "ui/pages/lighting_page.h"
#include "ui/pages/macros_page.h"
#include "ui/pages/music_page.h"
#include "ui/pages/profile_section.h"
#include "ui/pages/settings_page.h"
#include "ui/pages/tray_section.h"
#include "ui/pages/update_page.h"
#include "ui/window_input.h"

namespace quorvex {

void AddMainWindowPages(KeyboardDlg& window) {
  window.AddPage(std::make_unique<HomePage>());
  window.AddPage(std::make_unique<LightingPage>());
  // The PC's keyboard and mouse, for the pages that watch them.
  auto input = std::make_shared<WindowInput>();
  window.AddPage(std::make_unique<KeysPage>(input));
  window.AddPage(std::make_unique<MacrosPage>(input));
  window.AddPage(std::make_unique<MusicPage>());
  window.AddPage(std::make_unique<DevicePage>());
  window.AddPage(std::make_unique<ProfileSection>());
  // Not tabs: the settings panel with its update button, and the tray icon.
  window.AddPage(std::make_unique<SettingsPage>());
  window.AddPage(std::make_unique<UpdatePage>());
  window.AddPage(std::make_unique<TraySection>());
}

}  // namespace quorvex
