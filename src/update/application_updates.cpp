#include "update/application_updates.h"

#include "app/paths.h"
#include "app/trace.h"
#include "app/utf8.h"
#include "controller/task_codes.h"
#include "update/update_check.h"

namespace quorvex {

ApplicationUpdates::ApplicationUpdates(ControllerRuntime& runtime, UpdateServiceOptions options)
    : runtime_(runtime), options_(std::move(options)), progress_([this](int percent) {
        runtime_.View().PostWindowMessage(kDownloadProgressMessage, 0, percent);
      }) {
  options_.web.stop = &stop_;
}

ApplicationUpdates::~ApplicationUpdates() = default;

void ApplicationUpdates::Register() {
  Worker& worker = runtime_.GetWorker();
  worker.RegisterJob(kTaskUpdateCheck, [this] { Check(); });
  worker.RegisterJob(kTaskApplicationUpdate,
                     [this](const TaskArguments& arguments) { Install(arguments); });
}

void ApplicationUpdates::QueueCheck() {
  runtime_.GetWorker().QueueTask(kTaskUpdateCheck);
}

bool ApplicationUpdates::QueueInstall() {
  TaskArguments arguments;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (latest_.empty()) return false;
    arguments.update_version = latest_;
    arguments.update_request = ++install_requests_;
    install_failure_ = UpdateFailure::kNone;
    install_detail_.clear();
  }
  runtime_.GetWorker().QueueTask(kTaskApplicationUpdate, arguments);
  return true;
}

std::wstring ApplicationUpdates::LatestVersion() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return latest_;
}

UpdateFailure ApplicationUpdates::InstallFailure() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return install_failure_;
}

std::string ApplicationUpdates::InstallFailureDetail() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return install_detail_;
}

void ApplicationUpdates::Check() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    latest_.clear();
  }
  UpdateCheckRequest request;
  request.upgrade_url = runtime_.State().Links().upgrade;
  request.current_version = runtime_.State().SoftwareVersion();
  request.web = options_.web;
  const UpdateCheckResult result = CheckForUpdate(request);
  MessagePoster& window = runtime_.View();
  switch (result.outcome) {
    case UpdateCheckOutcome::kOffer:
    case UpdateCheckOutcome::kUpToDate: {
      std::lock_guard<std::mutex> lock(mutex_);
      latest_ = result.latest;
      break;
    }
    case UpdateCheckOutcome::kNothingPublished:
      return;
    case UpdateCheckOutcome::kFailed:
      Trace("UpdateCheck: %s: %s\n", std::string(UpdateFailureSummary(result.failure)).c_str(),
            result.detail.c_str());
      window.PostWindowMessage(kUpdateFailedMessage, 0, static_cast<int>(result.failure));
      return;
  }
  if (result.outcome == UpdateCheckOutcome::kOffer) {
    window.PostWindowMessage(kUpdateOfferMessage, kOfferApplication, kOfferNewer);
  } else if (options_.update_panel_visible && options_.update_panel_visible()) {
    window.PostWindowMessage(kUpdateOfferMessage, kOfferApplication, kOfferUpToDate);
  }
}

void ApplicationUpdates::Install(const TaskArguments& arguments) {
  // Task 23 also runs as a device job after the progress dialog has gone; one accepted
  // offer downloads once.
  if (arguments.update_request == 0 ||
      last_install_.exchange(arguments.update_request) == arguments.update_request) {
    return;
  }
  UpdateInstallRequest request;
  const CatalogueLinks links = runtime_.State().Links();
  request.upgrade_url = links.upgrade;
  request.publisher_key = links.upgrade_public_key;
  request.latest_version = arguments.update_version;
  request.data_folder = DataFolder();
  request.web = options_.web;
  const UpdateInstallResult result = DownloadAndLaunch(request, progress_, options_.launch);
  if (result.Launched()) {
    Trace("UpdateInstall: started %s\n", result.installer.c_str());
    if (options_.end_application) options_.end_application();
    return;
  }
  Trace("UpdateInstall: %s: %s\n", std::string(UpdateFailureSummary(result.failure)).c_str(),
        result.detail.c_str());
  std::lock_guard<std::mutex> lock(mutex_);
  install_failure_ = result.failure;
  install_detail_ = result.detail;
}

}  // namespace quorvex
