#include "ui/pages/macros_page.h"

#include "ui/keyboard_dlg.h"
#include "ui/main_frame.h"

namespace quorvex {

void MacrosPage::Shown(KeyboardDlg& window, int) {
  ShowKeyboardGroup(window, true, false, false);
}

}  // namespace quorvex
