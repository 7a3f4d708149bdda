#pragma once
// The update service: the window's update check (task 20) and the installation of the
// version it found (task 23), over the update library, on the worker.
//
// Jobs it registers with the worker (Register):
//   task 20  fetch the version document and compare it with the running version; post
//            the offer (kUpdateOfferMessage, kOfferApplication, kOfferNewer), or the
//            up-to-date notice (kOfferUpToDate) while the update panel is visible, or
//            kUpdateFailedMessage with the failure when the check did not run
//   task 23  download, unpack, verify and start the installer of the task's version,
//            posting the percentages (kDownloadProgressMessage); once the installer has
//            started, end the application. A failure is kept for InstallFailure.
//
// Calls from the window thread; the jobs run on the worker.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

#include "controller/controller_runtime.h"
#include "update/download_and_launch.h"
#include "update/update_failure.h"

namespace quorvex {

// What the jobs post to the main window. wParam of kUpdateOfferMessage says whose
// update it is (the firmware offer shares the message with wParam 2).
inline constexpr unsigned kDownloadProgressMessage = 0x694;  // lParam: percent
inline constexpr unsigned kUpdateOfferMessage = 0x69E;
inline constexpr std::uintptr_t kOfferApplication = 1;
inline constexpr std::intptr_t kOfferNewer = 1;     // lParam: a newer version exists
inline constexpr std::intptr_t kOfferUpToDate = 2;  // lParam: this version is the latest
// The update check could not tell: lParam is the UpdateFailure.
inline constexpr unsigned kUpdateFailedMessage = 0x69F;

struct UpdateServiceOptions {
  // Whether the update panel is shown, asked when the check finds no newer version.
  std::function<bool()> update_panel_visible{};
  // Ends the application once the installer runs, so that it can replace it.
  std::function<void()> end_application{};
  InstallerLauncher launch = StartInstaller;
  WebRequestOptions web{};
};

class ApplicationUpdates {
 public:
  ApplicationUpdates(ControllerRuntime& runtime, UpdateServiceOptions options);
  ~ApplicationUpdates();
  ApplicationUpdates(const ApplicationUpdates&) = delete;
  ApplicationUpdates& operator=(const ApplicationUpdates&) = delete;

  // Adds the jobs to the runtime's worker; call once, before the worker runs.
  void Register();

  // ---- Window thread.
  // The update button: forgets the version found before and queues task 20.
  void QueueCheck();
  // The accepted offer: queues task 23 with the version the last check found; false
  // (nothing queued) when it found none.
  bool QueueInstall();
  // The version the last check found newer or equal; empty before, or when it failed.
  std::wstring LatestVersion() const;
  // Why the last installation did not start its installer; kNone while none failed.
  // The technical reason goes with it.
  UpdateFailure InstallFailure() const;
  std::string InstallFailureDetail() const;

  // Ends a transfer in progress at its next block (the window is closing).
  void CancelTransfers() { stop_.store(true); }

 private:
  void Check();
  void Install(const TaskArguments& arguments);

  ControllerRuntime& runtime_;
  UpdateServiceOptions options_;
  std::atomic<bool> stop_{false};
  // The percentages already shown; kept between downloads, as the dialog keeps them.
  ProgressPoster progress_;

  mutable std::mutex mutex_;
  std::wstring latest_;
  UpdateFailure install_failure_ = UpdateFailure::kNone;
  std::string install_detail_;
  int install_requests_ = 0;          // window thread: numbers each accepted offer
  std::atomic<int> last_install_{0};  // worker: the request whose job ran
};

}  // namespace quorvex
