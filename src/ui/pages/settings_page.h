#pragma once
// The settings panel (panel 72), opened by the header's settings button. Glue between
// its controls and the desktop settings (app/desktop_settings.h), which hold the
// workflow the command-line tool shares:
//
//   41       settings button  the panel opens showing the settings as they are now
//   215      back             the panel closes (the window's own route, OnSettingsBack)
//   218      language         English, 简体中文, Francais, Deutsch: every text of the
//                             window is read again and the keyboard's key functions are
//                             read anew (task 8), so key names follow too
//   223      autorun          the autostart entry written or deleted; start minimised is
//                             offered only with it, and switched off with it
//   224      start minimised  "autorun_minimize"
//   227/228  close button     hide to the tray / quit ("exit_mode"), and the close
//                             button's tooltip with it
//   42, 234  website; 235 feedback; 236 questions; 43 store: the device catalogue's
//            addresses, opened by the desktop's handler; a link the catalogue does not
//            have is not shown
//
// A change that does not take is told in a message box, and the panel then shows what
// holds. The update button of the panel belongs to UpdatePage.

#include <string>

#include "device/catalogue.h"
#include "ui/main_window_page.h"
#include "ui/window_ids.h"

namespace quorvex {

class SettingsPage final : public MainWindowPage {
 public:
  int PageId() const override { return kPageSettings; }
  void RegisterRoutes(KeyboardDlg& window) override;
  void Build(KeyboardDlg& window) override;
  void RefreshTexts(KeyboardDlg& window) override;

 private:
  // The controls show the stored settings and the catalogue's links.
  static void ShowState(KeyboardDlg& window);
  static void ShowStartMinimised(KeyboardDlg& window, bool shown, bool on);
  static void OnLanguage(KeyboardDlg& window);
  static void OnAutorun(KeyboardDlg& window);
  static void OnStartMinimised(KeyboardDlg& window);
  static void OnExitMode(KeyboardDlg& window);
  static void OpenLink(KeyboardDlg& window, std::wstring CatalogueLinks::*link);
};

}  // namespace quorvex
