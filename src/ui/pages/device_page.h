#pragma once
// The device page: the keyboard view on display, and the factory reset, which asks first,
// clears the background settings and, with a keyboard attached, recreates the profile
// database and has the keyboard restore its factory settings (task 18).

#include "ui/main_window_page.h"
#include "ui/widgets/widget_types.h"
#include "ui/window_ids.h"

namespace quorvex {

class DevicePage final : public MainWindowPage {
 public:
  int PageId() const override { return kPageDevice; }
  void RegisterRoutes(KeyboardDlg& window) override;
  void Shown(KeyboardDlg& window, int previous_page) override;

 private:
  static LResult FactoryReset(KeyboardDlg& window);
};

}  // namespace quorvex
