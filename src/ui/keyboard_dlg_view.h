#pragma once
// The window's side of the controller view: what the worker and the runtime show goes
// to the main window's controls, message boxes, the wait indicator and the progress
// dialog.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "controller/controller_state.h"
#include "controller/controller_view.h"

namespace quorvex {

class KeyboardDlg;

// The seam implemented with the window's controls. Every call returns at once; what
// must happen on the GUI thread is queued there.
class KeyboardDlgView final : public ControllerView {
 public:
  explicit KeyboardDlgView(KeyboardDlg& window);
  ~KeyboardDlgView() override;

  // The runtime's state, for the selected model's battery in the frame.
  void SetState(const ControllerState* state) { state_ = state; }
  std::wstring ModelCaption() const;
  // Writes the version captions into their controls in the current language; GUI thread.
  void ShowVersionCaptions();

  void DeviceListCleared() override;
  void DeviceListAdded(const DeviceListItem& item) override;
  void DeviceStatesReset() override;
  void DeviceStateShown(int device_type, int kind, bool linked) override;
  void DeviceBatteryShown(int device_type, int kind, int battery, bool charging) override;
  void DeviceSelectionShown(int device_type) override;
  void ShowConnectedLook() override;
  void ShowDisconnectedLook() override;
  int CurrentTabIndex() const override;
  bool IsTabVisible(int tab_index) const override;
  bool IsMainTabLayoutVisible() const override;
  void SelectTab(int tab_index) override;
  void ShowMainPanels() override;
  void ShowModelCaption(const std::wstring& name) override;
  void ShowApplicationVersion(const std::wstring& version) override;
  void ShowFirmwareVersion(std::uint16_t version) override;
  void ShowLinkButtons(bool website, bool feedback) override;
  KeyboardPicture* Picture() override;
  void ShowBusyDialog() override;
  bool EndBusyDialog() override;
  bool EndProgressDialog() override;
  void EnableMainWindow(bool enable) override;
  void ShowStoreFailure(int text, const std::string& reason) override;
  void PostWindowMessage(unsigned message, std::uintptr_t wparam, std::intptr_t lparam) override;

 private:
  class PictureAdapter;
  void ShowBattery(int battery, bool charging);

  KeyboardDlg& window_;
  const ControllerState* state_ = nullptr;
  std::unique_ptr<PictureAdapter> picture_;
  mutable std::mutex mutex_;
  std::wstring model_caption_;
  std::wstring application_version_;
  std::optional<std::uint16_t> firmware_version_;
};

}  // namespace quorvex
