#pragma once
// What a firmware upgrade ended with: the outcome, the step that failed, whether the
// keyboard is left in its bootloader, and the versions involved. The window and
// quorvexctl tell the user from it (FirmwareResultTextId).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace quorvex {

// The steps of an upgrade, in order.
enum class FirmwareStep {
  kImage,            // reading and checking the image file
  kLock,             // taking the upgrade lock (one upgrade at a time per user)
  kEnterBootloader,  // asking the keyboard to restart into its bootloader
  kFindBootloader,   // waiting for the bootloader device
  kBegin,
  kSetArea,
  kData,
  kEnd,
  kLeave,
  kKeyboardReturn,  // waiting for the keyboard to come back and reading its version
};

enum class FirmwareOutcome {
  kUpgraded,            // the keyboard came back with the image's version
  kImageRefused,        // missing, unreadable or not our image; nothing was sent
  kBusy,                // another upgrade is running; nothing was sent
  kNoKeyboard,          // neither a keyboard nor a bootloader; nothing was sent
  kNeedsCable,          // the keyboard is reached only by radio; nothing was sent
  kBootloaderNotFound,  // the keyboard was asked to restart, no bootloader appeared
  kTransferFailed,      // a write to the bootloader failed
  kKeyboardNotBack,     // no keyboard answered within the wait after leaving
  kVersionMismatch,     // the keyboard came back with another version than the image's
};

struct [[nodiscard]] FirmwareUpgradeResult {
  FirmwareOutcome outcome = FirmwareOutcome::kImageRefused;
  FirmwareStep failed_step = FirmwareStep::kImage;  // meaningful when not upgraded
  // The keyboard sits (or, after a cut cable, will sit on its next plug) in its
  // bootloader; upgrading again then skips the enter step.
  bool left_in_bootloader = false;
  uint16_t image_version = 0;                // 0 when the image was refused
  std::optional<uint16_t> keyboard_version;  // read after the keyboard came back
  std::string detail;  // English, for traces and quorvexctl: what failed and why

  bool ok() const { return outcome == FirmwareOutcome::kUpgraded; }
};

// Percentages 0 to 100, in rising order, each value once. Called on the thread that
// runs the upgrade.
using FirmwareProgress = std::function<void(int percent)>;

// The language text (section KB.DIALOG) that tells the user the result and what to do.
int FirmwareResultTextId(const FirmwareUpgradeResult& result);

// A short English name of a step, for `detail` and traces.
const char* FirmwareStepName(FirmwareStep step);

}  // namespace quorvex
