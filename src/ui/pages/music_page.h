#pragma once
// The music lighting page: the keyboard view selects keys for the music's picture.

#include "ui/main_window_page.h"
#include "ui/window_ids.h"

namespace quorvex {

class MusicPage final : public MainWindowPage {
 public:
  int PageId() const override { return kPageMusic; }
  void Shown(KeyboardDlg& window, int previous_page) override;
};

}  // namespace quorvex
