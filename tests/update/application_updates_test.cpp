// The update service on the worker, against an upgrade location on 127.0.0.1 and the
// simulated keyboard: what task 20 tells the window, and task 23 installing once per
// accepted offer.
#include "update/application_updates.h"

#include <gtest/gtest.h>

#include <atomic>

#include "support/runtime_fixture.h"
#include "update/test_http_server.h"
#include "update/test_package.h"

namespace quorvex {
namespace {

class ApplicationUpdatesTest : public testing::RuntimeTest {
 protected:
  ApplicationUpdatesTest() {
    updates_.Register();
    Start();
    Catalogue catalogue = state().CatalogueCopy();
    catalogue.version = L"1.0.3.0";
    catalogue.links.upgrade = server_.WideUrl("/u/");
    catalogue.links.upgrade_public_key = publisher_.PublicKeyHex();
    state().SetCatalogue(catalogue);
  }

  // What the update jobs posted since the last call.
  std::vector<PostedMessage> UpdateMessages() {
    std::vector<PostedMessage> found;
    const std::vector<PostedMessage> posted = view_.Posted();
    for (std::size_t i = seen_; i < posted.size(); ++i) {
      if (posted[i].message == kUpdateOfferMessage || posted[i].message == kUpdateFailedMessage ||
          posted[i].message == kDownloadProgressMessage) {
        found.push_back(posted[i]);
      }
    }
    seen_ = posted.size();
    return found;
  }

  void Check() {
    (void)UpdateMessages();
    updates_.QueueCheck();
    Settle();
  }

  testing::ScopedEnv no_proxy_{"no_proxy", "127.0.0.1,localhost"};
  testing::TestHttpServer server_;
  testing::TestPublisher publisher_;
  std::atomic<bool> panel_visible_{false};
  std::atomic<int> ends_{0};
  std::vector<std::filesystem::path> launched_;
  ApplicationUpdates updates_{runtime_,
                              UpdateServiceOptions{
                                  .update_panel_visible = [this] { return panel_visible_.load(); },
                                  .end_application = [this] { ++ends_; },
                                  .launch =
                                      [this](const std::filesystem::path& installer) {
                                        launched_.push_back(installer);
                                        return LaunchResult{true, 4242, {}};
                                      },
                                  .web = {},
                              }};
  std::size_t seen_ = 0;
};

TEST_F(ApplicationUpdatesTest, TheCheckTellsTheWindowWhatItFound) {
  constexpr auto kFailed = [](UpdateFailure failure) {
    return PostedMessage{kUpdateFailedMessage, 0, static_cast<int>(failure)};
  };
  struct Case {
    const char* document;  // null: no document on the server
    bool panel_visible;
    std::vector<PostedMessage> posted;
    std::wstring latest;
  };
  const Case cases[] = {
      {"1.0.4.0", false, {{kUpdateOfferMessage, kOfferApplication, kOfferNewer}}, L"1.0.4.0"},
      {"1.0.3", false, {{kUpdateOfferMessage, kOfferApplication, kOfferNewer}}, L"1.0.3"},
      {"1.0.3.0", true, {{kUpdateOfferMessage, kOfferApplication, kOfferUpToDate}}, L"1.0.3.0"},
      // Up to date with the update panel hidden: nothing to say.
      {"1.0.3.0", false, {}, L"1.0.3.0"},
      // Nothing published.
      {"1.0.2.0", true, {}, L""},
      {"1.0.10.0.00", true, {kFailed(UpdateFailure::kInvalidVersionDocument)}, L""},
      {nullptr, true, {kFailed(UpdateFailure::kFetchFailed)}, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document ? c.document : "no document");
    server_.Answer("/u/version",
                   c.document ? testing::Body(c.document) : testing::ErrorAnswer(404, "not here"));
    panel_visible_ = c.panel_visible;
    Check();
    EXPECT_EQ(UpdateMessages(), c.posted);
    EXPECT_EQ(updates_.LatestVersion(), c.latest);
  }

  Catalogue catalogue = state().CatalogueCopy();
  catalogue.links.upgrade.clear();
  state().SetCatalogue(catalogue);
  Check();
  EXPECT_EQ(UpdateMessages(), std::vector{kFailed(UpdateFailure::kNoUpgradeLocation)});
}

TEST_F(ApplicationUpdatesTest, AnAcceptedOfferInstallsOnceAndEndsTheApplication) {
  EXPECT_FALSE(updates_.QueueInstall()) << "no version found yet";
  server_.Answer("/u/version", testing::Body("1.0.4.0"));
  const std::string installer = "#!/bin/sh\n";
  server_.Answer(
      "/u///QRT-NEXO-1.0.4.0.zip",
      testing::Body(testing::ZipBytes({{"QRT-NEXO-1.0.4.0.run", installer},
                                       {"QRT-NEXO-1.0.4.0.run.sig", publisher_.Sign(installer)}})));
  Check();
  ASSERT_TRUE(state().IsConnected()) << "task 23 also runs as a device job";

  ASSERT_TRUE(updates_.QueueInstall());
  Settle();
  EXPECT_EQ(launched_.size(), 1u);
  EXPECT_EQ(ends_.load(), 1);
  EXPECT_EQ(updates_.InstallFailure(), UpdateFailure::kNone);
  int downloads = 0;
  for (const auto& request : server_.Requests()) downloads += request.target.ends_with(".zip");
  EXPECT_EQ(downloads, 1);
  std::vector<std::intptr_t> progress;
  for (const PostedMessage& posted : UpdateMessages()) {
    if (posted.message == kDownloadProgressMessage) progress.push_back(posted.lparam);
  }
  EXPECT_EQ(progress, (std::vector<std::intptr_t>{0, 2, 8, 10, 100}));

  // Without the publisher's key nothing is started, and the window can say why.
  Catalogue catalogue = state().CatalogueCopy();
  catalogue.links.upgrade_public_key.clear();
  state().SetCatalogue(catalogue);
  ASSERT_TRUE(updates_.QueueInstall());
  Settle();
  EXPECT_EQ(launched_.size(), 1u);
  EXPECT_EQ(ends_.load(), 1);
  EXPECT_EQ(updates_.InstallFailure(), UpdateFailure::kNoPublisherKey);
}

}  // namespace
}  // namespace quorvex
