#pragma once
// The pages of the main window, added in the order of their tabs: home, lighting, keys,
// macros, music, device; then those without a tab: the profile section, the settings
// panel with its update button, and the tray icon. Call after KeyboardDlg::AttachDevices
// (the pages reach the services through it) and before KeyboardDlg::CreateMainWindow.

namespace quorvex {

class KeyboardDlg;

void AddMainWindowPages(KeyboardDlg& window);

}  // namespace quorvex
