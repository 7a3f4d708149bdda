#pragma once
// The firmware service: the upgrade of the selected keyboard as worker task 22, for the
// window and quorvexctl alike.
//
// Job it registers with the worker (Register):
//   task 22  upgrades with the task's image (FirmwareUpgrade::FirmUpgrade), handing each
//            percentage to the progress callback; keeps the result for LastResult and,
//            when the keyboard came back, queues task 2 so that the device list and the
//            synchronisation show the new version.
// The worker ends the progress dialog after the job; the window then reads the result.

#include <filesystem>
#include <mutex>
#include <optional>

#include "controller/controller_runtime.h"
#include "firmware/firmware_result.h"

namespace quorvex {

class FirmwareService {
 public:
  // `progress` runs on the worker with each new percentage.
  FirmwareService(ControllerRuntime& runtime, FirmwareProgress progress);

  // Adds the job to the runtime's worker; call once, before the worker runs.
  void Register();

  // Forgets the last result and queues task 22 with `image`. Any thread.
  void QueueUpgrade(const std::filesystem::path& image);

  // The result of the last upgrade that ran since it was queued; nothing while it has
  // not run (or the task was dropped).
  std::optional<FirmwareUpgradeResult> LastResult() const;

 private:
  void Upgrade(const std::filesystem::path& image);

  ControllerRuntime& runtime_;
  FirmwareProgress progress_;
  mutable std::mutex mutex_;
  std::optional<FirmwareUpgradeResult> last_;
};

}  // namespace quorvex
