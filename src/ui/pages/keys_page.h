#pragma once
// The key page: the keyboard view with the layer switch, the restore buttons and the key
// test, where a click selects the key to give a function.

#include "ui/main_window_page.h"
#include "ui/window_ids.h"

namespace quorvex {

class KeysPage final : public MainWindowPage {
 public:
  int PageId() const override { return kPageKeys; }
  void Shown(KeyboardDlg& window, int previous_page) override;
};

}  // namespace quorvex
