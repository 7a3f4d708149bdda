#include "ui/pages/keys_page.h"

#include "ui/keyboard_dlg.h"
#include "ui/main_frame.h"
#include "ui/widgets/keyboard_ctrl.h"

namespace quorvex {

void KeysPage::Shown(KeyboardDlg& window, int) {
  if (auto* keyboard = window.GetControl<KeyboardCtrl>(kIdKeyboard)) {
    keyboard->SetKeyboardCtrlMode(KeyboardCtrl::kModeKeyPage);
    keyboard->SetLightModeColor(0, kDefaultKeyColour);
    keyboard->SetPerKeyColoring(false);
    keyboard->ResetAllItemCheck(0);
  }
  ShowKeyboardGroup(window, true, true, true);
}

}  // namespace quorvex
