#pragma once
// The macro page: the keyboard group without the keyboard view.

#include "ui/main_window_page.h"
#include "ui/window_ids.h"

namespace quorvex {

class MacrosPage final : public MainWindowPage {
 public:
  int PageId() const override { return kPageMacros; }
  void Shown(KeyboardDlg& window, int previous_page) override;
};

}  // namespace quorvex
