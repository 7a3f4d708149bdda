#include "update/update_check.h"

#include "update/version_rules.h"

namespace quorvex {

std::wstring VersionDocumentUrl(const std::wstring& upgrade_url) {
  return upgrade_url + L"version";
}

UpdateCheckResult CheckForUpdate(const UpdateCheckRequest& request) {
  UpdateCheckResult result;
  if (request.upgrade_url.empty()) {
    result.failure = UpdateFailure::kNoUpgradeLocation;
    return result;
  }
  const FetchTextResult fetched = FetchText(VersionDocumentUrl(request.upgrade_url), request.web);
  if (!fetched.Ok()) {
    result.failure = UpdateFailure::kFetchFailed;
    result.detail = fetched.reason;
    return result;
  }
  const VersionDocument document = ReadVersionDocument(fetched.text);
  switch (document.kind) {
    case VersionDocumentKind::kInvalid:
      result.failure = UpdateFailure::kInvalidVersionDocument;
      result.detail = document.problem;
      return result;
    case VersionDocumentKind::kNotPublished:
      result.outcome = UpdateCheckOutcome::kNothingPublished;
      return result;
    case VersionDocumentKind::kVersion:
      break;
  }
  result.latest = document.version;
  // 1: older; 2: a different number of fields, which also counts as an offer.
  result.outcome = CompareVersions(request.current_version, result.latest) >= 1
                       ? UpdateCheckOutcome::kOffer
                       : UpdateCheckOutcome::kUpToDate;
  return result;
}

}  // namespace quorvex
