#include "ui/keyboard_dlg_view.h"

#include "app/language_text.h"
#include "app/text_ids.h"
#include "app/utf8.h"
#include "device/message_poster.h"
#include "protocol/version_captions.h"
#include "ui/keyboard_dlg.h"
#include "ui/message_box.h"
#include "ui/update_process_dlg.h"
#include "ui/wait_dlg.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"

namespace quorvex {

// The layers below the window post these under names of their own.
static_assert(kMsgLinkNotification == kMessageLinkNotification);
static_assert(kMsgUpdateOffer == static_cast<unsigned>(kFirmwareOfferMessage));

// The keyboard view as the layout loader fills it.
class KeyboardDlgView::PictureAdapter final : public KeyboardPicture {
 public:
  explicit PictureAdapter(KeyboardCtrl& control) : control_(control) {}
  void ClearItem() override { control_.ClearItem(); }
  void SetRect(int left, int top, int right, int bottom) override {
    control_.SetRect(left, top, right, bottom);
  }
  void SetKeyboardImage(const std::wstring& image) override { control_.SetKeyboardImage(image); }
  void SetWidthAndHeight(int width, int height) override {
    control_.SetWidthAndHeight(width, height);
  }
  void SetKeyboardColor(std::uint32_t colour) override { control_.SetKeyboardColor(colour); }
  void AddKeyItem(const std::wstring& name, const std::wstring& label, int code, int left, int top,
                  int right, int bottom, const std::wstring& text, std::uint32_t colour) override {
    control_.AddKeyItem(name, label, code, left, top, right, bottom, text, colour);
  }
  void SetLightModeColor(int mode, std::uint32_t colour) override {
    control_.SetLightModeColor(mode, colour);
  }
  void ResetAllItemCheck(int check) override { control_.ResetAllItemCheck(check); }
  void ResetTipKey() override { control_.ResetTipKey(); }
  void SetKeyItemInfo(int code, const std::wstring& text, int category,
                      const std::wstring& tip) override {
    control_.SetKeyItemInfo(code, text, category, tip);
  }
  void SetKeyColor(int code, std::uint32_t colour) override { control_.SetKeyColor(code, colour); }

 private:
  KeyboardCtrl& control_;
};

KeyboardDlgView::KeyboardDlgView(KeyboardDlg& window) : window_(window) {}

KeyboardDlgView::~KeyboardDlgView() = default;

std::wstring KeyboardDlgView::ModelCaption() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return model_caption_;
}

// ---- Device list

void KeyboardDlgView::DeviceListCleared() {
  if (auto* list = window_.GetControl<CDeviceList>(kIdDeviceList)) list->ClearDevices();
}

void KeyboardDlgView::DeviceListAdded(const DeviceListItem& item) {
  if (auto* list = window_.GetControl<CDeviceList>(kIdDeviceList)) {
    list->AddDevice(item.name, item.device_type, item.disconnected_picture.wstring(),
                    item.connected_picture.wstring());
  }
}

void KeyboardDlgView::DeviceStatesReset() {
  if (auto* list = window_.GetControl<CDeviceList>(kIdDeviceList)) list->ResetDeviceState();
}

void KeyboardDlgView::DeviceStateShown(int device_type, int kind, bool linked) {
  if (auto* list = window_.GetControl<CDeviceList>(kIdDeviceList)) {
    list->SetDeviceState(device_type, kind, linked);
  }
}

void KeyboardDlgView::DeviceBatteryShown(int device_type, int kind, int battery, bool charging) {
  if (auto* list = window_.GetControl<CDeviceList>(kIdDeviceList)) {
    list->SetDeviceBattery(device_type, kind, battery, charging);
  }
  if (state_ != nullptr && device_type == state_->SelectedModel() &&
      kind == state_->ConnectionKind()) {
    ShowBattery(battery, charging);
  }
}

void KeyboardDlgView::DeviceSelectionShown(int device_type) {
  if (auto* list = window_.GetControl<CDeviceList>(kIdDeviceList)) list->SelectDevice(device_type);
}

// ---- Connection look

void KeyboardDlgView::ShowBattery(int battery, bool charging) {
  if (auto* control = window_.GetControl<BatteryCtrl>(kIdBattery)) {
    control->SetBattery(battery, charging);
  }
}

void KeyboardDlgView::ShowConnectedLook() {
  for (unsigned id : {kIdBattery, kIdConnectionPicture, kIdDeviceList}) {
    if (MControl* control = window_.GetControl(id)) control->SetVisible(true);
  }
  // The battery of the interface that carries the commands.
  if (state_ == nullptr) return;
  const int kind = state_->ConnectionKind();
  if (kind < 0 || kind >= kDeviceListKinds) return;
  for (const DeviceListItem& item : state_->DeviceList().Items()) {
    if (item.device_type == state_->SelectedModel()) {
      ShowBattery(item.battery[static_cast<std::size_t>(kind)],
                  item.charging[static_cast<std::size_t>(kind)]);
    }
  }
}

void KeyboardDlgView::ShowDisconnectedLook() {
  for (unsigned id : {kIdBattery, kIdConnectionPicture}) {
    if (MControl* control = window_.GetControl(id)) control->SetVisible(false);
  }
  // Without a keyboard the pages have nothing to work on: back to the device list,
  // unless the user is in the settings.
  window_.RunOnGui([this] {
    if (!window_.IsSettingsPanelShown()) window_.SelectPage(kPageHome);
  });
}

// ---- Tabs

int KeyboardDlgView::CurrentTabIndex() const {
  return window_.GetCurrentTabIndex();
}

bool KeyboardDlgView::IsTabVisible(int tab_index) const {
  const auto* tabs = window_.GetControl<MTabCtrl>(kIdMainTabs);
  return tabs != nullptr && tab_index >= 0 && tab_index < tabs->GetItemCount();
}

bool KeyboardDlgView::IsMainTabLayoutVisible() const {
  const MControl* tabs = window_.GetControl(kIdMainTabs);
  return tabs != nullptr && tabs->IsVisible();
}

void KeyboardDlgView::SelectTab(int tab_index) {
  window_.RunOnGui([this, tab_index] {
    if (window_.IsSettingsPanelShown()) return;
    const auto* tabs = window_.GetControl<MTabCtrl>(kIdMainTabs);
    if (tabs == nullptr) return;
    const LParam page = tabs->GetItemID(tab_index);
    if (page >= 0) window_.SelectPage(static_cast<int>(page));
  });
}

void KeyboardDlgView::ShowMainPanels() {
  window_.RunOnGui([this] { window_.SelectPage(window_.LastMainPage()); });
}

// ---- Model and application

void KeyboardDlgView::ShowModelCaption(const std::wstring& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  model_caption_ = name;
}

void KeyboardDlgView::ShowApplicationVersion(const std::wstring& version) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    application_version_ = version;
  }
  window_.RunOnGui([this] { ShowVersionCaptions(); });
}

void KeyboardDlgView::ShowFirmwareVersion(std::uint16_t version) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    firmware_version_ = version;
  }
  window_.RunOnGui([this] { ShowVersionCaptions(); });
}

void KeyboardDlgView::ShowVersionCaptions() {
  std::wstring application;
  VersionCaptions firmware;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!application_version_.empty()) {
      application = GetText(kTextSoftwareVersion) + L": " + application_version_;
    }
    if (firmware_version_) firmware = MakeVersionCaptions(*firmware_version_);
  }
  const auto title = [this](unsigned id, const std::wstring& text) {
    if (MControl* control = window_.GetControl(id)) control->SetTitle(text);
  };
  title(kIdApplicationVersionCaption, application);
  title(kIdFirmwareVersionCaption, firmware.firmware_caption);
  title(kIdFirmwareUpdateCaption, firmware.update_caption);
}

void KeyboardDlgView::ShowLinkButtons(bool website, bool feedback) {
  for (unsigned id : {kIdWebsiteButton, kIdWebsiteLink}) {
    if (MControl* control = window_.GetControl(id)) control->SetVisible(website);
  }
  if (MControl* control = window_.GetControl(kIdFeedbackLink)) control->SetVisible(feedback);
}

KeyboardPicture* KeyboardDlgView::Picture() {
  auto* keyboard = window_.GetControl<KeyboardCtrl>(kIdKeyboard);
  if (keyboard == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!picture_) picture_ = std::make_unique<PictureAdapter>(*keyboard);
  return picture_.get();
}

// ---- Dialogs and messages

void KeyboardDlgView::ShowBusyDialog() {
  window_.RunOnGui([this] { OpenWaitDialog(&window_); });
}

bool KeyboardDlgView::EndBusyDialog() {
  const bool open = WaitDialogOpen();
  CloseWaitDialog();
  return open;
}

bool KeyboardDlgView::EndProgressDialog() {
  const bool open = UpdateProgressOpen();
  EndUpdateProgress();
  return open;
}

void KeyboardDlgView::EnableMainWindow(bool enable) {
  window_.EnableWindow(enable);
}

void KeyboardDlgView::ShowStoreFailure(int text, const std::string& reason) {
  // Queued: the worker never waits for the box.
  window_.RunOnGui([this, text, reason] { ShowDatabaseFailure(window_, text, reason); });
}

void KeyboardDlgView::PostWindowMessage(unsigned message, std::uintptr_t wparam,
                                        std::intptr_t lparam) {
  window_.PostMessage(message, wparam, lparam);
}

}  // namespace quorvex
