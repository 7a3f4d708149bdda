// The update check against a version document served on 127.0.0.1.
#include "update/update_check.h"

#include <gtest/gtest.h>

#include "app/utf8.h"
#include "support/temp_home.h"
#include "update/test_http_server.h"

namespace quorvex {
namespace {

class UpdateCheckTest : public ::testing::Test {
 protected:
  UpdateCheckResult Check(const std::wstring& current) {
    UpdateCheckRequest request;
    request.upgrade_url = server_.WideUrl("/updates/");
    request.current_version = current;
    request.web.stall_timeout = std::chrono::seconds(1);
    return CheckForUpdate(request);
  }
  void Publish(const std::string& document) {
    server_.Answer("/updates/version", testing::Body(document));
  }

  testing::ScopedEnv no_proxy_{"no_proxy", "127.0.0.1,localhost"};
  testing::TestHttpServer server_;
};

TEST_F(UpdateCheckTest, Outcomes) {
  struct Case {
    const wchar_t* current;
    const char* document;
    UpdateCheckOutcome outcome;
    const wchar_t* latest;
  };
  const Case cases[] = {
      {L"1.0.3.0", "1.0.4.0", UpdateCheckOutcome::kOffer, L"1.0.4.0"},
      {L"1.0.3.0", "1.0.3", UpdateCheckOutcome::kOffer, L"1.0.3"},  // field counts differ
      {L"1.0.10.0", "1.0.9.0", UpdateCheckOutcome::kUpToDate, L"1.0.9.0"},
      {L"1.0.4.0", "1.0.4.0", UpdateCheckOutcome::kUpToDate, L"1.0.4.0"},
      {L"1.0.3.0", "1.0.2.0", UpdateCheckOutcome::kNothingPublished, L""},
      {L"1.0.3.0", "1.0.40.0000", UpdateCheckOutcome::kFailed, L""},  // 11 characters
      {L"1.0.3.0", "", UpdateCheckOutcome::kFailed, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    Publish(c.document);
    const UpdateCheckResult result = Check(c.current);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.latest, c.latest);
    EXPECT_EQ(result.failure, c.outcome == UpdateCheckOutcome::kFailed
                                  ? UpdateFailure::kInvalidVersionDocument
                                  : UpdateFailure::kNone);
  }
  // The document sits directly after the upgrade location.
  for (const auto& request : server_.Requests()) EXPECT_EQ(request.target, "/updates/version");
}

TEST_F(UpdateCheckTest, FailuresSayWhy) {
  const UpdateCheckResult missing = Check(L"1.0.3.0");  // nothing published: 404
  EXPECT_EQ(missing.outcome, UpdateCheckOutcome::kFailed);
  EXPECT_EQ(missing.failure, UpdateFailure::kFetchFailed);
  EXPECT_NE(missing.detail.find("404"), std::string::npos) << missing.detail;

  const UpdateCheckResult no_location = CheckForUpdate({L"", L"1.0.3.0", {}});
  EXPECT_EQ(no_location.failure, UpdateFailure::kNoUpgradeLocation);
  EXPECT_TRUE(server_.Requests().size() == 1u);
}

}  // namespace
}  // namespace quorvex
