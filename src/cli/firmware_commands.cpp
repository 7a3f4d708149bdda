// The firmware command: upgrade the keyboard with an image file through its bootloader,
// as the device page's button does (task 22).
#include <json/value.h>
#include <unistd.h>

#include <iostream>

#include "app/utf8.h"
#include "cli/commands.h"
#include "cli/progress_display.h"
#include "controller/task_codes.h"
#include "firmware/firmware_file.h"
#include "firmware/firmware_service.h"
#include "protocol/version_captions.h"

namespace quorvex::cli {

namespace {

// One line: what failed, why, and what the user does now.
std::string FailureLine(const FirmwareUpgradeResult& result) {
  std::string line = std::string("firmware upgrade failed at ") +
                     FirmwareStepName(result.failed_step) + ": " + result.detail;
  if (result.left_in_bootloader) {
    line +=
        "; the keyboard stays in its bootloader: keep its cable connected and run "
        "'quorvexctl firmware flash' again";
  }
  return line;
}

}  // namespace

int RunFirmwareFlash(Invocation& run) {
  const std::filesystem::path image = run.Line().arguments.empty()
                                          ? ShippedFirmwareFile()
                                          : std::filesystem::path(run.Line().arguments.front());
  if (auto problem = run.PrepareModel()) return run.Fail(*problem);
  KeyboardSession& session = run.Session();
  // The start-up refresh: the interfaces that are present, a keyboard in its bootloader
  // included.
  session.RunTask(kTaskStartup);

  const bool quiet = run.Out().IsJson();
  const bool terminal = !quiet && ::isatty(STDOUT_FILENO) == 1;
  ProgressDisplay display("flashing " + image.filename().string(), terminal ? &std::cout : nullptr,
                          [&run, quiet](const std::string& line) {
                            if (!quiet) run.Out().Line(line);
                          });
  session.SetFirmwareProgress([&display](int percent) { display.Show(percent); });
  session.Firmware().QueueUpgrade(image);
  session.RunQueuedTasks();
  session.SetFirmwareProgress({});
  display.Finish();

  const std::optional<FirmwareUpgradeResult> result = session.Firmware().LastResult();
  if (!result) return run.Out().Fail(kExitNotUsable, "the firmware upgrade did not run");
  if (!result->ok()) return run.Out().Fail(kExitNotUsable, FailureLine(*result));

  const std::string version = ToUtf8(VersionText(result->image_version));
  run.Out().Line("firmware upgraded: the keyboard runs " + version + " (" +
                 std::to_string(result->image_version) + ")");
  Json::Value document(Json::objectValue);
  document["upgraded"] = true;
  document["firmware_version"] = result->image_version;
  document["firmware_caption"] = version;
  document["file"] = image.string();
  run.Out().Document(document);
  return kExitSuccess;
}

}  // namespace quorvex::cli
