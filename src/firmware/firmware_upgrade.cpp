#include "firmware/firmware_upgrade.h"

#include <string>

#include "app/trace.h"
#include "device/hid_backend.h"
#include "firmware/firmware_file.h"
#include "firmware/firmware_transfer.h"
#include "firmware/progress_reporter.h"
#include "firmware/upgrade_lock.h"
#include "protocol/bootloader_packets.h"
#include "protocol/device_information.h"

namespace quorvex {

namespace {

void Fail(FirmwareUpgradeResult& result, FirmwareOutcome outcome, FirmwareStep step,
          std::string detail) {
  result.outcome = outcome;
  result.failed_step = step;
  result.detail = std::move(detail);
}

}  // namespace

FirmwareTarget FirmwareTargetOf(const CatalogueKeyboard& keyboard) {
  return {keyboard.device_type, keyboard.bootloader_vendor_id, keyboard.bootloader_product_id};
}

bool FirmUpgradeOTAStart(CommandChannel& channel) {
  CommandPayload payload = EnterBootloaderRequest();
  // No reply is expected: the keyboard restarts as its bootloader.
  return channel.Exchange(payload) != ExchangeResult::kNoDevice;
}

FirmwareUpgrade::FirmwareUpgrade(DeviceManager& manager, CommandChannel& channel,
                                 FirmwareTarget target)
    : manager_(manager),
      channel_(channel),
      target_(target),
      clock_(manager.GetClock()),
      selected_model_(manager.SelectedDeviceType()) {}

FirmwareUpgradeResult FirmwareUpgrade::FirmUpgrade(const std::filesystem::path& firmware_file,
                                                   const FirmwareProgress& progress_callback) {
  FirmwareUpgradeResult result;
  ProgressReporter progress(progress_callback);

  // The image is checked before anything is sent: an image the bootloader refuses would
  // leave the keyboard in its bootloader.
  if (firmware_file.empty()) Trace("FirmUpgrade: m_firmware_file is empty\n");
  const LoadedFirmware image = LoadFirmwareFile(firmware_file);
  if (!image.ok()) {
    Trace("FirmUpgrade: firmware image refused: %s\n", image.problem.c_str());
    Fail(result, FirmwareOutcome::kImageRefused, FirmwareStep::kImage, image.problem);
    return result;
  }
  Trace("FirmUpgrade: bin loaded, size=%ld, mcu_type=%d\n", static_cast<long>(image.bytes.size()),
        0);
  result.image_version = image.check.version;

  const UpgradeLock lock;
  if (!lock.Held()) {
    Fail(result, FirmwareOutcome::kBusy, FirmwareStep::kLock,
         "another firmware upgrade is running");
    return result;
  }

  progress.Report(0);
  std::unique_ptr<HidDevice> bootloader = FindBootloader();
  if (!bootloader) {
    bootloader = EnterBootloader(result);
    if (!bootloader) return result;
  }
  Trace("FirmUpgrade: Bootloader device found, starting IAP\n");

  // From here until the keyboard answers again, it sits in its bootloader.
  result.left_in_bootloader = true;
  const TransferResult transfer = TransferApplicationArea(
      *bootloader, TransferredArea(image.bytes, image.check), *clock_, progress);
  bootloader->Close();
  bootloader.reset();
  if (!transfer.ok) {
    Fail(result, FirmwareOutcome::kTransferFailed, transfer.failed_step, transfer.detail);
    return result;
  }
  AwaitKeyboard(result);
  return result;
}

std::unique_ptr<HidDevice> FirmwareUpgrade::FindBootloader() {
  return quorvex::FindBootloader(manager_.Backend(), target_.bootloader_vendor_id,
                                 target_.bootloader_product_id);
}

std::unique_ptr<HidDevice> FirmwareUpgrade::EnterBootloader(FirmwareUpgradeResult& result) {
  // The bootloader appears on the keyboard's own USB connection only: entered over the
  // radio, it would leave the keyboard without typing and out of reach.
  const DeviceEntry* keyboard = manager_.ActiveEntry();
  if (keyboard != nullptr && keyboard->kind == kReceiverInterface) {
    Fail(result, FirmwareOutcome::kNeedsCable, FirmwareStep::kEnterBootloader,
         "the keyboard is connected only through its wireless receiver; connect its cable");
    return nullptr;
  }
  if (!FirmUpgradeOTAStart(channel_)) {
    Trace("FirmUpgrade: FirmUpgradeOTAStart failed\n");
    Fail(result, FirmwareOutcome::kNoKeyboard, FirmwareStep::kEnterBootloader,
         "no keyboard and no bootloader found");
    return nullptr;
  }
  clock_->SleepFor(kEnterBootloaderWait);
  for (int attempt = 1;; ++attempt) {
    if (std::unique_ptr<HidDevice> found = FindBootloader()) return found;
    if (attempt == kFindBootloaderAttempts) break;
    clock_->SleepFor(kFindBootloaderRetryPause);
  }
  Trace("FirmUpgrade: Bootloader device not found after retries\n");
  Fail(result, FirmwareOutcome::kBootloaderNotFound, FirmwareStep::kFindBootloader,
       "the keyboard was asked to restart into its bootloader, but no bootloader appeared");
  return nullptr;
}

bool FirmwareUpgrade::KeyboardInterfacePresent() {
  const CatalogueTable& table = manager_.Table();
  for (const HidDeviceInfo& info : manager_.Backend().Enumerate()) {
    if (info.usage_page != CommandUsagePage || info.usage != CommandUsage) continue;
    if (!table.IsSupported(info.vendor_id, info.product_id, info.product_string)) continue;
    if (table.DeviceTypeOf(info.vendor_id, info.product_id, L"") == UpgradedModel()) {
      return true;
    }
  }
  return false;
}

int FirmwareUpgrade::UpgradedModel() const {
  return target_.device_type != 0 ? target_.device_type : selected_model_;
}

void FirmwareUpgrade::AwaitKeyboard(FirmwareUpgradeResult& result) {
  const Clock::TimePoint deadline = clock_->Now() + kKeyboardReturnLimit;
  for (;;) {
    if (KeyboardInterfacePresent()) {
      // The interfaces opened before the restart are dead: open the new ones. With the
      // keyboard gone the device list may have let go of its model: ask that one.
      manager_.CloseAll();
      manager_.Enumerate();
      manager_.SetSelectedDeviceType(UpgradedModel());
      DeviceInformation information;
      if (ReadDeviceInformationBlock(channel_, information) == ExchangeResult::kReplied) {
        result.left_in_bootloader = false;
        result.keyboard_version = information.firmware_version;
        if (information.firmware_version == result.image_version) {
          result.outcome = FirmwareOutcome::kUpgraded;
          Trace("FirmUpgrade: keyboard back with version %u\n",
                static_cast<unsigned>(information.firmware_version));
        } else {
          Fail(result, FirmwareOutcome::kVersionMismatch, FirmwareStep::kKeyboardReturn,
               "the keyboard came back with firmware version " +
                   std::to_string(information.firmware_version) + " instead of " +
                   std::to_string(result.image_version));
        }
        return;
      }
    }
    if (clock_->Now() >= deadline) break;
    clock_->SleepFor(kKeyboardReturnPoll);
  }
  // A bootloader that is still there did not take the image.
  result.left_in_bootloader = FindBootloader() != nullptr;
  Fail(result, FirmwareOutcome::kKeyboardNotBack, FirmwareStep::kKeyboardReturn,
       result.left_in_bootloader
           ? "the keyboard stayed in its bootloader after the transfer"
           : "the keyboard did not answer within " + std::to_string(kKeyboardReturnLimit.count()) +
                 " seconds after the transfer");
  Trace("FirmUpgrade: %s\n", result.detail.c_str());
}

}  // namespace quorvex
