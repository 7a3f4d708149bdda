#include "ui/pages/update_page.h"

#include "app/language_text.h"
#include "app/text_ids.h"
#include "ui/keyboard_dlg.h"
#include "ui/main_window_devices.h"
#include "ui/message_box.h"
#include "ui/update_process_dlg.h"
#include "ui/widgets/widgets.h"
#include "update/application_updates.h"

namespace quorvex {

static_assert(kMsgUpdateOffer == kUpdateOfferMessage);
static_assert(kMsgDownloadProgress == kDownloadProgressMessage);
static_assert(kMsgUpdateFailed == kUpdateFailedMessage);

namespace {

// In the settings panel's update row (SettingsPage).
constexpr MRect kUpdateButtonRect{320, 334, 560, 370};

void ShowUpdateNotice(KeyboardDlg& window, int text) {
  ShowMessageBox(GetText(kTextSoftwareUpdateTitle), GetText(text), &window, kMessageBoxOk);
}

}  // namespace

void UpdatePage::RegisterRoutes(KeyboardDlg& window) {
  if (window.Devices() == nullptr) return;  // the update service lives on the keyboard side
  ApplicationUpdates& updates = window.Devices()->Updates();
  window.RouteClick(kIdUpdateCheck, [&updates](unsigned, int, LParam) {
    updates.QueueCheck();
    return 1;
  });
  window.RouteWindowMessageFor(
      kMsgUpdateOffer, kOfferApplication,
      [&window, &updates](WParam, LParam answer) -> std::optional<LResult> {
        if (answer == kOfferNewer) OfferNewerVersion(window, updates);
        if (answer == kOfferUpToDate) ShowUpdateNotice(window, kTextLatestVersion);
        return 1;
      });
  window.RouteWindowMessage(kMsgUpdateFailed, [&window](WParam, LParam failure) {
    ShowUpdateNotice(window, UpdateFailureTextId(static_cast<UpdateFailure>(failure)));
    return std::optional<LResult>(1);
  });
  window.AddQuitClosedWindow(KeyboardDlg::QuitClose::kMessageBox, CUIMessageBox::kWindowName);
}

void UpdatePage::Build(KeyboardDlg& window) {
  auto* button = window.CreateControl<MButton>(kIdUpdateCheck, kUpdateButtonRect, {},
                                               window.GetControl(kPanelSettings));
  button->SetImage(L"img_button.png");
  RefreshTexts(window);
}

void UpdatePage::RefreshTexts(KeyboardDlg& window) {
  if (MControl* button = window.GetControl(kIdUpdateCheck)) {
    button->SetTitle(GetText(kTextUpdateCheckButton));
  }
}

void UpdatePage::OfferNewerVersion(KeyboardDlg& window, ApplicationUpdates& updates) {
  const std::wstring latest = updates.LatestVersion();
  if (latest.empty()) return;  // a later check found nothing since
  const std::wstring question =
      GetText(kTextNewVersionFound) + L":v" + latest + L", " + GetText(kTextUpdateNowQuestion);
  if (ShowMessageBox(GetText(kTextSoftwareUpdateTitle), question, &window, kMessageBoxConfirm) !=
      kResultOk) {
    return;
  }
  UpdateProcessDlg::Run(&window, [&updates] {
    // Nothing to install after all: no worker will end the dialog.
    if (!updates.QueueInstall()) EndUpdateProgress(kResultCancel);
  });
  // Once the installer runs the application ends; back here, it did not.
  const UpdateFailure failure = updates.InstallFailure();
  if (failure != UpdateFailure::kNone) ShowUpdateNotice(window, UpdateFailureTextId(failure));
}

}  // namespace quorvex
