#pragma once
// The device page: the keyboard view on display, the firmware upgrade and the factory
// reset.
//   - The upgrade button, and the offer the synchronisation posts when the shipped
//     firmware is newer than the keyboard's (after the user agreed), run task 22 under
//     the progress dialog and then say in a message box how it ended and what to do.
//   - The factory reset asks first, clears the background settings and, with a keyboard
//     attached, recreates the profile database and has the keyboard restore its factory
//     settings (task 18).

#include "ui/main_window_page.h"
#include "ui/widgets/widget_types.h"
#include "ui/window_ids.h"

namespace quorvex {

class DevicePage final : public MainWindowPage {
 public:
  int PageId() const override { return kPageDevice; }
  void RegisterRoutes(KeyboardDlg& window) override;
  void Build(KeyboardDlg& window) override;
  void RefreshTexts(KeyboardDlg& window) override;
  void Shown(KeyboardDlg& window, int previous_page) override;

 private:
  static LResult FactoryReset(KeyboardDlg& window);
  static void OfferFirmware(KeyboardDlg& window);
  static void UpgradeFirmware(KeyboardDlg& window);
};

}  // namespace quorvex
