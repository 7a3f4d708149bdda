#include "ui/pages/device_page.h"

#include "app/language_text.h"
#include "app/settings_store.h"
#include "app/text_ids.h"
#include "app/utf8.h"
#include "controller/controller_runtime.h"
#include "firmware/firmware_file.h"
#include "firmware/firmware_service.h"
#include "protocol/version_captions.h"
#include "ui/keyboard_dlg.h"
#include "ui/main_frame.h"
#include "ui/main_window_devices.h"
#include "ui/message_box.h"
#include "ui/update_process_dlg.h"
#include "ui/widgets/keyboard_ctrl.h"
#include "ui/widgets/widgets.h"

namespace quorvex {

static_assert(kMsgUpdateOffer == static_cast<unsigned>(kFirmwareOfferMessage));

namespace {

constexpr MRect kUpgradeButtonRect{24, 24, 264, 60};
constexpr MRect kResetButtonRect{24, 76, 264, 112};
// Beside the upgrade button: the version the keyboard has, and whether a newer one is
// shipped.
constexpr MRect kFirmwareCaptionRect{288, 20, 900, 42};
constexpr MRect kUpdateCaptionRect{288, 42, 900, 64};

}  // namespace

void DevicePage::RegisterRoutes(KeyboardDlg& window) {
  if (window.Devices() == nullptr) return;  // no keyboards: nothing to upgrade or reset
  window.RouteClick(kIdFactoryReset,
                    [&window](unsigned, int, LParam) { return FactoryReset(window); });
  window.RouteClick(kIdFirmwareUpgrade, [&window](unsigned, int, LParam) {
    UpgradeFirmware(window);
    return 1;
  });
  window.RouteWindowMessageFor(kMsgUpdateOffer, kFirmwareOfferWParam,
                               [&window](WParam, LParam) -> std::optional<LResult> {
                                 OfferFirmware(window);
                                 return 1;
                               });
  window.AddQuitClosedWindow(KeyboardDlg::QuitClose::kMessageBox, CUIMessageBox::kWindowName);
}

void DevicePage::Build(KeyboardDlg& window) {
  MControl* panel = window.GetControl(kPanelDevice);
  window.CreateControl<MButton>(kIdFirmwareUpgrade, kUpgradeButtonRect, {}, panel)
      ->SetImage(L"img_button.png");
  window.CreateControl<MButton>(kIdFactoryReset, kResetButtonRect, {}, panel)
      ->SetImage(L"img_button.png");
  window.CreateControl<MText>(kIdFirmwareVersionCaption, kFirmwareCaptionRect, {}, panel)
      ->SetFont({}, 15, true);
  window.CreateControl<MText>(kIdFirmwareUpdateCaption, kUpdateCaptionRect, {}, panel)
      ->SetFont({}, 14, false);
  RefreshTexts(window);
}

void DevicePage::RefreshTexts(KeyboardDlg& window) {
  if (MControl* upgrade = window.GetControl(kIdFirmwareUpgrade)) {
    upgrade->SetTitle(GetText(kTextFirmwareUpgradeButton));
  }
  if (MControl* reset = window.GetControl(kIdFactoryReset)) {
    reset->SetTitle(GetText(kTextFactoryResetTitle));
  }
}

void DevicePage::Shown(KeyboardDlg& window, int) {
  if (auto* keyboard = window.GetControl<KeyboardCtrl>(kIdKeyboard)) {
    keyboard->SetKeyboardCtrlMode(KeyboardCtrl::kModeDisplay);
  }
  ShowKeyboardGroup(window, true, false, true);
}

void DevicePage::OfferFirmware(KeyboardDlg& window) {
  const std::wstring question = GetText(kTextNewVersionFound) + L":" +
                                VersionText(ShippedFirmwareVersion()) + L", " +
                                GetText(kTextUpdateNowQuestion);
  if (ShowMessageBox(GetText(kTextFirmwareVersion), question, &window, kMessageBoxConfirm) !=
      kResultOk) {
    return;
  }
  UpgradeFirmware(window);
}

void DevicePage::UpgradeFirmware(KeyboardDlg& window) {
  FirmwareService& firmware = window.Devices()->Firmware();
  UpdateProcessDlg::Run(&window, [&firmware] { firmware.QueueUpgrade(ShippedFirmwareFile()); });
  // The dialog also ends when the window closes; no result then, nothing to say.
  const std::optional<FirmwareUpgradeResult> result = firmware.LastResult();
  if (!result) return;
  ShowMessageBox(GetText(kTextFirmwareUpgradeTitle), GetText(FirmwareResultTextId(*result)),
                 &window, kMessageBoxOk);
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
