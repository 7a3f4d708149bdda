#include "update/update_failure.h"

#include "app/text_ids.h"

namespace quorvex {

namespace {

struct FailureText {
  UpdateFailure failure;
  int text_id;
  std::string_view summary;
};

constexpr FailureText kFailureTexts[] = {
    {UpdateFailure::kNoUpgradeLocation, kTextUpdateNoLocation, "no update location is configured"},
    {UpdateFailure::kFetchFailed, kTextUpdateServerUnreachable,
     "the update server could not be reached"},
    {UpdateFailure::kInvalidVersionDocument, kTextUpdateNoVersionNumber,
     "the update server did not answer with a version number"},
    {UpdateFailure::kNoNewerVersion, kTextLatestVersion, "this is already the latest version"},
    {UpdateFailure::kNoPublisherKey, kTextUpdateNoPublisherKey,
     "no publisher key is configured, so no installer can be verified"},
    {UpdateFailure::kFolderUnusable, kTextUpdateFolderUnusable,
     "the download folder cannot be made private"},
    {UpdateFailure::kUpdateBusy, kTextUpdateBusy, "another update is already running"},
    {UpdateFailure::kDownloadFailed, kTextUpdateDownloadFailed,
     "the update package could not be downloaded"},
    {UpdateFailure::kPackageDamaged, kTextUpdatePackageDamaged,
     "the update package is not a readable zip archive"},
    {UpdateFailure::kInstallerMissing, kTextUpdateInstallerMissing,
     "the update package holds no installer"},
    {UpdateFailure::kInstallerNotAuthentic, kTextUpdateInstallerNotAuthentic,
     "the installer's signature is not valid; it was deleted and not started"},
    {UpdateFailure::kLaunchFailed, kTextUpdateLaunchFailed, "the installer could not be started"},
};

const FailureText* Find(UpdateFailure failure) {
  for (const FailureText& entry : kFailureTexts) {
    if (entry.failure == failure) return &entry;
  }
  return nullptr;
}

}  // namespace

int UpdateFailureTextId(UpdateFailure failure) {
  const FailureText* entry = Find(failure);
  return entry != nullptr ? entry->text_id : 0;
}

std::string_view UpdateFailureSummary(UpdateFailure failure) {
  const FailureText* entry = Find(failure);
  return entry != nullptr ? entry->summary : std::string_view();
}

}  // namespace quorvex
