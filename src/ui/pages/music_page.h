#pragma once
// The music page: the keys show a moving spectrum of what the computer plays. Its
// controls choose the foreground pattern and its amplitude, the background pattern and
// its brightness, and a brightness that is only kept; each change is stored in the
// current profile's music settings (MusicLighting). Entering the page loads the
// profile's settings and starts the drawing; leaving it puts the profile's lighting
// back. Without a sound server (or playback device) the page says so and the keys
// show the background pattern.

#include "ui/main_window_page.h"
#include "ui/widgets/widget_types.h"
#include "ui/window_ids.h"

namespace quorvex {

class MusicPage final : public MainWindowPage {
 public:
  int PageId() const override { return kPageMusic; }
  void RegisterRoutes(KeyboardDlg& window) override;
  void Build(KeyboardDlg& window) override;
  void RefreshTexts(KeyboardDlg& window) override;
  void Shown(KeyboardDlg& window, int previous_page) override;
  void Left(KeyboardDlg& window, int next_page) override;
};

}  // namespace quorvex
