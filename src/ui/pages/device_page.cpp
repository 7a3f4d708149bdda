#include "ui/pages/device_page.h"

#include "app/language_text.h"
#include "app/settings_store.h"
#include "app/text_ids.h"
#include "app/utf8.h"
#include "controller/controller_runtime.h"
#include "ui/keyboard_dlg.h"
#include "ui/main_frame.h"
#include "ui/main_window_devices.h"
#include "ui/message_box.h"
#include "ui/widgets/keyboard_ctrl.h"

namespace quorvex {

void DevicePage::RegisterRoutes(KeyboardDlg& window) {
  if (window.Devices() == nullptr) return;  // no keyboards: nothing to reset
  window.RouteClick(kIdFactoryReset,
                    [&window](unsigned, int, LParam) { return FactoryReset(window); });
  window.AddQuitClosedWindow(KeyboardDlg::QuitClose::kMessageBox, CUIMessageBox::kWindowName);
}

void DevicePage::Shown(KeyboardDlg& window, int) {
  if (auto* keyboard = window.GetControl<KeyboardCtrl>(kIdKeyboard)) {
    keyboard->SetKeyboardCtrlMode(KeyboardCtrl::kModeDisplay);
  }
  ShowKeyboardGroup(window, true, false, true);
}

LResult DevicePage::FactoryReset(KeyboardDlg& window) {
  window.ShowOverlay(true);
  const int answer =
      ShowMessageBox(GetText(kTextFactoryResetTitle), GetText(kTextFactoryResetQuestion), &window,
                     kMessageBoxConfirm);
  window.ShowOverlay(false);
  if (answer != kResultOk) return 0;
  WriteSettingString(kSettingThemeBackground, L"");
  WriteSettingString(kSettingThemeBackgroundGif, L"");
  // With the setting cleared this is the shipped background.
  window.LoadBKImage(FromUtf8(MainBackgroundImage().string()));
  const ControllerRuntime::ResetOutcome reset = window.Devices()->Runtime().ResetModelDatabase();
  if (reset.result == ControllerRuntime::ResetResult::kDatabaseFailed) {
    ShowDatabaseFailure(window, kTextCouldNotRecreateDatabase, reset.reason);
  }
  return reset.result == ControllerRuntime::ResetResult::kQueued ? 1 : 0;
}

}  // namespace quorvex
