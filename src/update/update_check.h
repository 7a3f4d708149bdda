#pragma once
// The update check: fetch the version document from the upgrade location and compare
// it with the running application's version.

#include <string>

#include "update/update_failure.h"
#include "update/web_request.h"

namespace quorvex {

struct UpdateCheckRequest {
  std::wstring upgrade_url;      // the catalogue's upgrade location; ends with "/"
  std::wstring current_version;  // the catalogue's software version
  WebRequestOptions web;
};

enum class UpdateCheckOutcome {
  kOffer,             // a newer version (or one with another number of fields) exists
  kUpToDate,          // the published version is not newer
  kNothingPublished,  // the document says that no version is published
  kFailed,            // `failure` and `detail` say why
};

struct [[nodiscard]] UpdateCheckResult {
  UpdateCheckOutcome outcome = UpdateCheckOutcome::kFailed;
  std::wstring latest;  // the published version; empty unless kOffer or kUpToDate
  UpdateFailure failure = UpdateFailure::kNone;
  std::string detail;  // the technical reason behind `failure`, one line
};

// The version document's address: the upgrade location followed directly by "version".
std::wstring VersionDocumentUrl(const std::wstring& upgrade_url);

// Fetches and judges the version document. Blocks for the fetch (bounded by the
// request's time-outs), so it belongs on a worker thread.
UpdateCheckResult CheckForUpdate(const UpdateCheckRequest& request);

}  // namespace quorvex
