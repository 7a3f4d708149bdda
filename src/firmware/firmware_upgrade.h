#pragma once
// The firmware upgrade: checks the image, switches the keyboard into its bootloader
// (unless it already sits there), transfers the application area, and waits for the
// keyboard to come back with the image's version. Runs on the thread that owns the
// device manager (the worker); it takes the values a queued task carries (the image
// file) and reports progress and the result through plain callbacks and return values.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "device/catalogue.h"
#include "device/clock.h"
#include "device/device_manager.h"
#include "firmware/firmware_result.h"
#include "protocol/command_channel.h"

namespace quorvex {

// Waits around the bootloader's appearance and the keyboard's return.
inline constexpr std::chrono::milliseconds kEnterBootloaderWait{2000};
inline constexpr int kFindBootloaderAttempts = 5;
inline constexpr std::chrono::milliseconds kFindBootloaderRetryPause{500};
inline constexpr std::chrono::seconds kKeyboardReturnLimit{30};
inline constexpr std::chrono::milliseconds kKeyboardReturnPoll{250};

// The bootloader of the model being upgraded (catalogue attributes of the keyboard).
struct FirmwareTarget {
  // The model whose keyboard must come back; 0: the manager's selected model.
  int device_type = 0;
  uint16_t bootloader_vendor_id = kDefaultBootloaderVendorId;
  uint16_t bootloader_product_id = kDefaultBootloaderProductId;
};
FirmwareTarget FirmwareTargetOf(const CatalogueKeyboard& keyboard);

// Sends the enter-bootloader packet to the keyboard through the command exchange. The
// keyboard restarts without answering; false only when no interface can carry it.
[[nodiscard]] bool FirmUpgradeOTAStart(CommandChannel& channel);

class FirmwareUpgrade {
 public:
  // The keyboard is the manager's selected model, reached through `channel` (the
  // command exchange over `manager`); waits run on the manager's clock.
  FirmwareUpgrade(DeviceManager& manager, CommandChannel& channel, FirmwareTarget target);

  // The whole upgrade with the image in `firmware_file`. Nothing is sent when the image
  // is refused, another upgrade runs, no keyboard and no bootloader are present, or the
  // keyboard is reached only through its receiver.
  // Success only when the keyboard came back within kKeyboardReturnLimit and reported
  // the image's version. The manager's interfaces are enumerated afresh on the way.
  FirmwareUpgradeResult FirmUpgrade(const std::filesystem::path& firmware_file,
                                    const FirmwareProgress& progress = {});

 private:
  std::unique_ptr<HidDevice> FindBootloader();
  // Enters the bootloader and looks for it; on failure fills `result`.
  std::unique_ptr<HidDevice> EnterBootloader(FirmwareUpgradeResult& result);
  // Waits for the keyboard to answer again and checks its version (fills `result`).
  void AwaitKeyboard(FirmwareUpgradeResult& result);
  bool KeyboardInterfacePresent();
  int UpgradedModel() const;

  DeviceManager& manager_;
  CommandChannel& channel_;
  FirmwareTarget target_;
  std::shared_ptr<Clock> clock_;
  int selected_model_;  // the manager's selection when the upgrade began
};

}  // namespace quorvex
