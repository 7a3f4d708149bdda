// The application update commands: ask the upgrade location for a newer version, and
// download, verify and start its installer. Neither needs a keyboard.
#include <json/value.h>
#include <unistd.h>

#include <iostream>

#include "app/paths.h"
#include "app/utf8.h"
#include "cli/commands.h"
#include "cli/progress_display.h"
#include "device/catalogue.h"
#include "update/download_and_launch.h"
#include "update/update_check.h"

namespace quorvex::cli {

namespace {

std::string Reason(UpdateFailure failure, const std::string& detail) {
  std::string reason(UpdateFailureSummary(failure));
  if (!detail.empty()) reason += ": " + detail;
  return reason;
}

Json::Value LatestValue(const UpdateCheckResult& check) {
  return check.latest.empty() ? Json::Value() : Json::Value(ToUtf8(check.latest));
}

// The check both commands start with. Nothing when it failed (the reason is printed).
std::optional<UpdateCheckResult> RunCheck(Invocation& run, const Catalogue& catalogue) {
  UpdateCheckRequest request;
  request.upgrade_url = catalogue.links.upgrade;
  request.current_version = catalogue.version;
  UpdateCheckResult check = CheckForUpdate(request);
  if (check.outcome == UpdateCheckOutcome::kFailed) {
    run.Out().Fail(kExitNotUsable, Reason(check.failure, check.detail));
    return std::nullopt;
  }
  return check;
}

}  // namespace

int RunUpdateCheck(Invocation& run) {
  const Catalogue catalogue = LoadCatalogueFile(ShippedDataFolder());
  const std::optional<UpdateCheckResult> check = RunCheck(run, catalogue);
  if (!check) return kExitNotUsable;
  const bool offer = check->outcome == UpdateCheckOutcome::kOffer;
  const std::string current = ToUtf8(catalogue.version);
  const std::string latest = ToUtf8(check->latest);

  run.Out().Line("current version: " + current);
  run.Out().Line("latest version:  " + (latest.empty() ? "none published" : latest));
  run.Out().Line(offer ? "an update is available ('quorvexctl update install' installs it)"
                       : "quorvex is up to date");
  Json::Value document(Json::objectValue);
  document["current"] = current;
  document["latest"] = LatestValue(*check);
  document["update_available"] = offer;
  run.Out().Document(document);
  return kExitSuccess;
}

int RunUpdateInstall(Invocation& run) {
  const Catalogue catalogue = LoadCatalogueFile(ShippedDataFolder());
  const std::optional<UpdateCheckResult> check = RunCheck(run, catalogue);
  if (!check) return kExitNotUsable;
  if (check->outcome != UpdateCheckOutcome::kOffer) {
    return run.Out().Fail(kExitNotUsable,
                          Reason(UpdateFailure::kNoNewerVersion,
                                 "running " + ToUtf8(catalogue.version) + ", published " +
                                     (check->latest.empty() ? "none" : ToUtf8(check->latest))));
  }

  const bool quiet = run.Out().IsJson();
  const bool terminal = !quiet && ::isatty(STDOUT_FILENO) == 1;
  ProgressDisplay display("downloading " + ToUtf8(check->latest), terminal ? &std::cout : nullptr,
                          [&run, quiet](const std::string& line) {
                            if (!quiet) run.Out().Line(line);
                          });
  ProgressPoster progress([&display](int percent) { display.Show(percent); });

  UpdateInstallRequest request;
  request.upgrade_url = catalogue.links.upgrade;
  request.latest_version = check->latest;
  request.publisher_key = catalogue.links.upgrade_public_key;
  request.data_folder = DataFolder();
  const UpdateInstallResult result = DownloadAndLaunch(request, progress);
  display.Finish();
  if (!result.Launched()) {
    return run.Out().Fail(kExitNotUsable, Reason(result.failure, result.detail));
  }

  run.Out().Line("started the installer " + result.installer.string());
  Json::Value document(Json::objectValue);
  document["current"] = ToUtf8(catalogue.version);
  document["latest"] = LatestValue(*check);
  document["installer"] = result.installer.string();
  document["started"] = true;
  run.Out().Document(document);
  return kExitSuccess;
}

}  // namespace quorvex::cli
