#include "firmware/firmware_service.h"

#include "app/trace.h"
#include "controller/task_codes.h"
#include "firmware/firmware_upgrade.h"

namespace quorvex {

FirmwareService::FirmwareService(ControllerRuntime& runtime, FirmwareProgress progress)
    : runtime_(runtime), progress_(std::move(progress)) {}

void FirmwareService::Register() {
  runtime_.GetWorker().RegisterJob(kTaskFirmwareUpgrade, [this](const TaskArguments& arguments) {
    Upgrade(arguments.firmware_file);
  });
}

void FirmwareService::QueueUpgrade(const std::filesystem::path& image) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    last_.reset();
  }
  TaskArguments arguments;
  arguments.firmware_file = image;
  runtime_.GetWorker().QueueTask(kTaskFirmwareUpgrade, arguments);
}

std::optional<FirmwareUpgradeResult> FirmwareService::LastResult() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return last_;
}

void FirmwareService::Upgrade(const std::filesystem::path& image) {
  FirmwareUpgrade upgrade(runtime_.Manager(), runtime_.Channel(),
                          FirmwareTargetOf(runtime_.State().Model().keyboard));
  FirmwareUpgradeResult result = upgrade.FirmUpgrade(image, progress_);
  if (!result.ok()) {
    Trace("FirmUpgrade: failed at %s: %s\n", FirmwareStepName(result.failed_step),
          result.detail.c_str());
  }
  const bool keyboard_back = result.keyboard_version.has_value();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    last_ = std::move(result);
  }
  // The keyboard restarted: the device list and the captions follow its new state.
  if (keyboard_back) runtime_.GetWorker().QueueTask(kTaskDeviceArrived);
}

}  // namespace quorvex
