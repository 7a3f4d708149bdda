#include "ui/pages/lighting_page.h"

#include "ui/keyboard_dlg.h"
#include "ui/main_frame.h"
#include "ui/widgets/keyboard_ctrl.h"

namespace quorvex {

void LightingPage::Shown(KeyboardDlg& window, int) {
  if (auto* keyboard = window.GetControl<KeyboardCtrl>(kIdKeyboard)) {
    keyboard->SetLightModeColor(0, kDefaultKeyColour);
    keyboard->SetKeyboardCtrlMode(KeyboardCtrl::kModeDisplay);
    keyboard->ResetAllItemCheck(0);
  }
  ShowKeyboardGroup(window, true, false, true);
}

}  // namespace quorvex
