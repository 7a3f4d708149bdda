#pragma once
// The lighting page: the keyboard view shows the keys' colours.

#include "ui/main_window_page.h"
#include "ui/window_ids.h"

namespace quorvex {

class LightingPage final : public MainWindowPage {
 public:
  int PageId() const override { return kPageLighting; }
  void Shown(KeyboardDlg& window, int previous_page) override;
};

}  // namespace quorvex
