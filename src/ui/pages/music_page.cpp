#include "ui/pages/music_page.h"

#include "ui/keyboard_dlg.h"
#include "ui/main_frame.h"
#include "ui/widgets/keyboard_ctrl.h"

namespace quorvex {

void MusicPage::Shown(KeyboardDlg& window, int) {
  if (auto* keyboard = window.GetControl<KeyboardCtrl>(kIdKeyboard)) {
    keyboard->SetKeyboardCtrlMode(KeyboardCtrl::kModeSelect);
  }
  ShowKeyboardGroup(window, true, false, true);
}

}  // namespace quorvex
