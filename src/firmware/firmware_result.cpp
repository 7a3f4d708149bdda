#include "firmware/firmware_result.h"

#include <iterator>

#include "app/text_ids.h"

namespace quorvex {

namespace {

struct OutcomeText {
  FirmwareOutcome outcome;
  int text;
};

constexpr OutcomeText kOutcomeTexts[] = {
    {FirmwareOutcome::kUpgraded, kTextFirmwareUpgraded},
    {FirmwareOutcome::kImageRefused, kTextFirmwareImageRefused},
    {FirmwareOutcome::kBusy, kTextFirmwareUpgradeBusy},
    {FirmwareOutcome::kNoKeyboard, kTextFirmwareNoKeyboard},
    {FirmwareOutcome::kNeedsCable, kTextFirmwareNeedsCable},
    {FirmwareOutcome::kBootloaderNotFound, kTextFirmwareNoBootloader},
    {FirmwareOutcome::kTransferFailed, kTextFirmwareInterrupted},
    {FirmwareOutcome::kKeyboardNotBack, kTextFirmwareKeyboardNotBack},
    {FirmwareOutcome::kVersionMismatch, kTextFirmwareWrongVersion},
};

constexpr const char* kStepNames[] = {
    "image check", "upgrade lock", "enter bootloader", "find bootloader",  "begin transfer",
    "set area",    "data",         "end transfer",     "leave bootloader", "keyboard return",
};
static_assert(std::size(kStepNames) == static_cast<std::size_t>(FirmwareStep::kKeyboardReturn) + 1);

}  // namespace

int FirmwareResultTextId(const FirmwareUpgradeResult& result) {
  // Whatever went wrong, a keyboard left in its bootloader needs the same advice.
  if (!result.ok() && result.left_in_bootloader) return kTextFirmwareInterrupted;
  for (const OutcomeText& entry : kOutcomeTexts) {
    if (entry.outcome == result.outcome) return entry.text;
  }
  return kTextFirmwareInterrupted;
}

const char* FirmwareStepName(FirmwareStep step) {
  const auto index = static_cast<std::size_t>(step);
  return index < std::size(kStepNames) ? kStepNames[index] : "upgrade";
}

}  // namespace quorvex
