#pragma once
// Why an update step did not happen: one value per thing that can go wrong, with the
// language text the window shows for it and a plain English line for quorvexctl.

#include <string_view>

namespace quorvex {

enum class UpdateFailure {
  kNone,
  kNoUpgradeLocation,       // the catalogue names no upgrade location
  kFetchFailed,             // the version document could not be fetched
  kInvalidVersionDocument,  // the version document is not a version number
  kNoNewerVersion,          // nothing newer than the running version is offered
  kNoPublisherKey,          // no usable "public_key" in config.xml: nothing is ever started
  kFolderUnusable,          // the temporary folder cannot be made private to the user
  kUpdateBusy,              // another process is downloading or starting an update
  kDownloadFailed,          // the package download failed or was cut off
  kPackageDamaged,          // the package does not open as a zip archive
  kInstallerMissing,        // the package holds no installer for the version
  kInstallerNotAuthentic,   // the installer's signature does not verify; it was deleted
  kLaunchFailed,            // the verified installer could not be started
};

// Number of the language text (section "KB.DIALOG") that tells the user; 0 for kNone.
int UpdateFailureTextId(UpdateFailure failure);

// The same in English, for quorvexctl and trace lines; empty for kNone.
std::string_view UpdateFailureSummary(UpdateFailure failure);

}  // namespace quorvex
