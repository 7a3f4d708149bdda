#pragma once
// The view of a runtime without a window (quorvexctl, tests): it keeps what a window
// would show so callers can report it, hands posted messages to a sink (or keeps them
// when there is none), and has no keyboard picture unless one is given. The main tab
// layout counts as not shown.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "controller/controller_view.h"
#include "protocol/version_captions.h"

namespace quorvex {

// A failure the jobs reported: the language text number and the database's message.
struct StoreFailure {
  int text = 0;
  std::string reason;
  friend bool operator==(const StoreFailure&, const StoreFailure&) = default;
};

struct PostedMessage {
  unsigned message = 0;
  std::uintptr_t wparam = 0;
  std::intptr_t lparam = 0;
  friend bool operator==(const PostedMessage&, const PostedMessage&) = default;
};

class HeadlessView : public ControllerView {
 public:
  using MessageSink = std::function<void(const PostedMessage&)>;

  // Called for every posted message, on the posting thread; it must not block.
  void SetMessageSink(MessageSink sink);
  void SetPicture(KeyboardPicture* picture);

  // ---- What was shown.
  std::vector<PostedMessage> Posted() const;
  bool LooksConnected() const;  // the last look shown was the connected one
  int Looks() const;            // how many looks were shown
  std::wstring Caption() const;
  // Text 517 and the software version, "%s: %s"; empty before the catalogue was read.
  std::wstring ApplicationVersionCaption() const;
  // The captions of the firmware version last shown; empty before any was.
  VersionCaptions FirmwareCaptions() const;
  bool BusyDialogOpen() const;
  bool WindowEnabled() const;
  std::vector<StoreFailure> StoreFailures() const;

  // ---- ControllerView.
  void DeviceListCleared() override {}
  void DeviceListAdded(const DeviceListItem&) override {}
  void DeviceStatesReset() override {}
  void DeviceStateShown(int, int, bool) override {}
  void DeviceBatteryShown(int, int, int, bool) override {}
  void DeviceSelectionShown(int) override {}
  void ShowConnectedLook() override;
  void ShowDisconnectedLook() override;
  int CurrentTabIndex() const override;
  bool IsTabVisible(int) const override { return true; }
  bool IsMainTabLayoutVisible() const override { return false; }
  void SelectTab(int tab_index) override;
  void ShowMainPanels() override {}
  void ShowModelCaption(const std::wstring& name) override;
  void ShowApplicationVersion(const std::wstring& version) override;
  void ShowFirmwareVersion(std::uint16_t version) override;
  void ShowLinkButtons(bool, bool) override {}
  KeyboardPicture* Picture() override;
  void ShowBusyDialog() override;
  bool EndBusyDialog() override;
  bool EndProgressDialog() override { return false; }
  void EnableMainWindow(bool enable) override;
  void ShowStoreFailure(int text, const std::string& reason) override;
  void PostWindowMessage(unsigned message, std::uintptr_t wparam, std::intptr_t lparam) override;

 private:
  mutable std::mutex mutex_;
  MessageSink sink_;
  KeyboardPicture* picture_ = nullptr;
  std::vector<PostedMessage> posted_;
  bool connected_look_ = false;
  int looks_ = 0;
  int tab_ = 0;
  std::wstring caption_;
  std::wstring application_version_;
  std::optional<std::uint16_t> firmware_version_;
  bool busy_open_ = false;
  bool window_enabled_ = true;
  std::vector<StoreFailure> store_failures_;
};

}  // namespace quorvex
