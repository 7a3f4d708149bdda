#pragma once
// Installing a newer application version: download its package from the upgrade
// location, unpack it, verify the installer's signature and start the installer. The
// caller ends the application once the installer has started, so that the installer
// can replace it.

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "update/download_progress.h"
#include "update/installer_launch.h"
#include "update/update_failure.h"
#include "update/web_request.h"

namespace quorvex {

// The names of one version's package, all derived from the upgrade location U, the
// latest version L and the data folder D.
struct UpdatePackage {
  std::wstring url;                   // U + "//" + "QRT-NEXO-<L>.zip"
  std::filesystem::path temp_folder;  // D/temp
  std::filesystem::path package;      // D/temp/QRT-NEXO-<L>.zip
  std::filesystem::path installer;    // D/temp/QRT-NEXO-<L>.run
  std::filesystem::path signature;    // D/temp/QRT-NEXO-<L>.run.sig
  std::filesystem::path lock;         // D/temp/update.lock
};

UpdatePackage UpdatePackageFor(const std::wstring& upgrade_url, const std::wstring& latest,
                               const std::filesystem::path& data_folder);

struct UpdateInstallRequest {
  std::wstring upgrade_url;     // the catalogue's upgrade location
  std::wstring latest_version;  // what the update check found
  std::wstring publisher_key;   // config.xml: "upgrade" "public_key", 64 hex digits
  std::filesystem::path data_folder;
  WebRequestOptions web;
};

struct [[nodiscard]] UpdateInstallResult {
  UpdateFailure failure = UpdateFailure::kNone;
  std::string detail;  // the technical reason behind `failure`, one line
  std::filesystem::path installer;
  pid_t installer_pid = -1;
  bool Launched() const { return failure == UpdateFailure::kNone; }
};

// Runs the whole installation and says exactly which step failed. Progress goes to
// `progress` (0, 2, 8, 10 … 100 while downloading). Nothing is started unless a
// publisher key is configured and the installer's signature verifies against it; a
// refused installer is deleted. Another process installing at the same time is
// refused (kUpdateBusy) rather than sharing the temporary folder.
UpdateInstallResult DownloadAndLaunch(const UpdateInstallRequest& request, ProgressPoster& progress,
                                      const InstallerLauncher& launch = StartInstaller);

}  // namespace quorvex
