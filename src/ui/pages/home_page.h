#pragma once
// The home page: the device list of the catalogue's models. Choosing a model in it makes
// it the selected one; the keyboard view and the tab strip are hidden here.

#include "ui/main_window_page.h"
#include "ui/window_ids.h"

namespace quorvex {

class HomePage final : public MainWindowPage {
 public:
  int PageId() const override { return kPageHome; }
  void RegisterRoutes(KeyboardDlg& window) override;
  void Shown(KeyboardDlg& window, int previous_page) override;
};

}  // namespace quorvex
