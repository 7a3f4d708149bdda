// Installing an update end to end: a package served on 127.0.0.1 is downloaded into
// the data folder, unpacked, its installer verified and started (by a recorder, and
// once for real).
#include "update/download_and_launch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>

#include "support/child_process.h"
#include "support/temp_home.h"
#include "update/private_folder.h"
#include "update/test_http_server.h"
#include "update/test_package.h"

namespace quorvex {
namespace {

using testing::ReadFile;
using testing::ZipEntry;

constexpr char kInstaller[] = "#!/bin/sh\necho installing\n";

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

class DownloadAndLaunchTest : public ::testing::Test {
 protected:
  DownloadAndLaunchTest() {
    request_.upgrade_url = server_.WideUrl("/updates/");
    request_.latest_version = L"1.0.4.0";
    request_.publisher_key = publisher_.PublicKeyHex();
    request_.data_folder = home_.DataHome() / "Quorvex Files";
    request_.web.stall_timeout = std::chrono::seconds(1);
  }

  UpdatePackage Names() const {
    return UpdatePackageFor(request_.upgrade_url, request_.latest_version, request_.data_folder);
  }

  // Serves the package of version 1.0.4.0 where the workflow looks for it.
  void Serve(const std::vector<ZipEntry>& entries) {
    server_.Answer("/updates///QRT-NEXO-1.0.4.0.zip", testing::Body(testing::ZipBytes(entries)));
  }
  void ServeSigned(const std::string& installer, const std::string& signature) {
    Serve({{"QRT-NEXO-1.0.4.0.run", installer}, {"QRT-NEXO-1.0.4.0.run.sig", signature}});
  }

  UpdateInstallResult Run() {
    return DownloadAndLaunch(request_, poster_, [this](const std::filesystem::path& installer) {
      launched_.push_back(installer);
      launched_bytes_ = ReadFile(installer);
      launched_mode_ = ModeOf(installer);
      return LaunchResult{true, 4242, {}};
    });
  }

  // After a refusal: nothing started, nothing of the package left behind.
  void ExpectNothingStartedOrLeft() {
    EXPECT_TRUE(launched_.empty());
    EXPECT_FALSE(std::filesystem::exists(Names().package));
    EXPECT_FALSE(std::filesystem::exists(Names().installer));
    EXPECT_FALSE(std::filesystem::exists(Names().signature));
  }

  testing::TempHome home_;
  testing::ScopedEnv no_proxy_{"no_proxy", "127.0.0.1,localhost"};
  testing::TestHttpServer server_;
  testing::TestPublisher publisher_;
  UpdateInstallRequest request_;
  std::vector<int> progress_;
  ProgressPoster poster_{[this](int percent) { progress_.push_back(percent); }};
  std::vector<std::filesystem::path> launched_;
  std::string launched_bytes_;
  mode_t launched_mode_ = 0;
};

TEST_F(DownloadAndLaunchTest, StartsTheVerifiedInstaller) {
  ServeSigned(kInstaller, publisher_.Sign(kInstaller));
  const UpdateInstallResult result = Run();
  ASSERT_TRUE(result.Launched()) << UpdateFailureSummary(result.failure) << ": " << result.detail;
  EXPECT_EQ(result.installer, request_.data_folder / "temp" / "QRT-NEXO-1.0.4.0.run");
  EXPECT_EQ(result.installer_pid, 4242);
  ASSERT_EQ(launched_.size(), 1u);
  EXPECT_EQ(launched_[0], result.installer);
  EXPECT_EQ(launched_bytes_, kInstaller);
  EXPECT_EQ(launched_mode_, 0700u) << "executable by the user only, once verified";
  EXPECT_EQ(ModeOf(request_.data_folder / "temp"), 0700u);
  EXPECT_FALSE(std::filesystem::exists(Names().package)) << "the archive is deleted";
  // The package sits at the upgrade location, two slashes, the package name.
  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].target, "/updates///QRT-NEXO-1.0.4.0.zip");
  EXPECT_EQ(progress_.front(), 0);
  EXPECT_EQ(progress_.back(), 100);
}

TEST_F(DownloadAndLaunchTest, RefusesInstallersThatDoNotVerify) {
  const testing::TestPublisher stranger;
  const std::string good = publisher_.Sign(kInstaller);
  struct Case {
    const char* name;
    std::vector<ZipEntry> entries;
    UpdateFailure failure = UpdateFailure::kInstallerNotAuthentic;
  };
  const std::string tampered = std::string(kInstaller) + "rm -rf ~\n";
  const Case cases[] = {
      {"tampered installer",
       {{"QRT-NEXO-1.0.4.0.run", tampered}, {"QRT-NEXO-1.0.4.0.run.sig", good}}},
      {"signed by another key",
       {{"QRT-NEXO-1.0.4.0.run", kInstaller},
        {"QRT-NEXO-1.0.4.0.run.sig", stranger.Sign(kInstaller)}}},
      {"empty signature", {{"QRT-NEXO-1.0.4.0.run", kInstaller}, {"QRT-NEXO-1.0.4.0.run.sig", ""}}},
      {"truncated signature",
       {{"QRT-NEXO-1.0.4.0.run", kInstaller}, {"QRT-NEXO-1.0.4.0.run.sig", good.substr(0, 63)}}},
      {"signature with more bytes",
       {{"QRT-NEXO-1.0.4.0.run", kInstaller}, {"QRT-NEXO-1.0.4.0.run.sig", good + "\n"}}},
      {"no signature", {{"QRT-NEXO-1.0.4.0.run", kInstaller}}},
      {"installer is a link to a signed file (the link is not unpacked)",
       {{"signed", kInstaller},
        {"QRT-NEXO-1.0.4.0.run", "signed", true},
        {"QRT-NEXO-1.0.4.0.run.sig", good}},
       UpdateFailure::kInstallerMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Serve(c.entries);
    const UpdateInstallResult result = Run();
    EXPECT_EQ(result.failure, c.failure);
    EXPECT_FALSE(result.detail.empty());
    ExpectNothingStartedOrLeft();
  }
}

TEST_F(DownloadAndLaunchTest, PackageProblems) {
  struct Case {
    const char* name;
    testing::HttpAnswer answer;
    UpdateFailure failure;
  };
  const Case cases[] = {
      {"archive without the installer",
       testing::Body(testing::ZipBytes({{"README", "no installer here"}})),
       UpdateFailure::kInstallerMissing},
      {"not an archive", testing::Body("<html>maintenance</html>"), UpdateFailure::kPackageDamaged},
      {"more than announced",
       testing::BodyAnnouncing(
           testing::ZipBytes({{"QRT-NEXO-1.0.4.0.run", std::string(40000, 'x')}}), 100),
       UpdateFailure::kDownloadFailed},
      {"server error", testing::ErrorAnswer(500, "oops"), UpdateFailure::kDownloadFailed},
      {"never answers", testing::NeverAnswers(), UpdateFailure::kDownloadFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.Answer("/updates///QRT-NEXO-1.0.4.0.zip", c.answer);
    const UpdateInstallResult result = Run();
    EXPECT_EQ(result.failure, c.failure) << result.detail;
    ExpectNothingStartedOrLeft();
  }
}

TEST_F(DownloadAndLaunchTest, AnInstallerLeftFromAnEarlierAttemptIsNotStarted) {
  std::filesystem::create_directories(Names().temp_folder);
  testing::WriteFile(Names().installer, kInstaller);
  testing::WriteFile(Names().signature, publisher_.Sign(kInstaller));
  Serve({{"README", "no installer here"}});
  EXPECT_EQ(Run().failure, UpdateFailure::kInstallerMissing);
  ExpectNothingStartedOrLeft();
}

TEST_F(DownloadAndLaunchTest, RefusedBeforeAnyDownload) {
  struct Case {
    const char* name;
    std::wstring key;
    std::wstring version;
    std::wstring url;
    UpdateFailure failure;
  };
  const std::wstring key = publisher_.PublicKeyHex();
  const Case cases[] = {
      {"no key", L"", L"1.0.4.0", request_.upgrade_url, UpdateFailure::kNoPublisherKey},
      {"a key too short", key.substr(2), L"1.0.4.0", request_.upgrade_url,
       UpdateFailure::kNoPublisherKey},
      {"a version that is a path", key, L"../../bin", request_.upgrade_url,
       UpdateFailure::kInvalidVersionDocument},
      {"no upgrade location", key, L"1.0.4.0", L"", UpdateFailure::kNoUpgradeLocation},
  };
  ServeSigned(kInstaller, publisher_.Sign(kInstaller));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    request_.publisher_key = c.key;
    request_.latest_version = c.version;
    request_.upgrade_url = c.url;
    EXPECT_EQ(Run().failure, c.failure);
  }
  EXPECT_TRUE(server_.Requests().empty());
  EXPECT_TRUE(launched_.empty());
}

TEST_F(DownloadAndLaunchTest, TheTemporaryFolderMustBePrivate) {
  std::filesystem::create_directories(request_.data_folder);
  testing::TempDir elsewhere;
  std::filesystem::create_directory_symlink(elsewhere.Path(), request_.data_folder / "temp");
  ServeSigned(kInstaller, publisher_.Sign(kInstaller));
  const UpdateInstallResult through_link = Run();
  EXPECT_EQ(through_link.failure, UpdateFailure::kFolderUnusable);
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path()));

  std::filesystem::remove(request_.data_folder / "temp");
  std::filesystem::create_directory(request_.data_folder / "temp");
  std::filesystem::permissions(request_.data_folder / "temp", std::filesystem::perms::all);
  EXPECT_TRUE(Run().Launched());
  EXPECT_EQ(ModeOf(request_.data_folder / "temp"), 0700u);
}

TEST_F(DownloadAndLaunchTest, OneInstallationAtATime) {
  ServeSigned(kInstaller, publisher_.Sign(kInstaller));
  ASSERT_TRUE(MakePrivateFolder(Names().temp_folder).ok);
  std::string reason;
  const auto other_process = FolderLock::TryAcquire(Names().lock, reason);
  ASSERT_TRUE(other_process.has_value()) << reason;
  const UpdateInstallResult result = Run();
  EXPECT_EQ(result.failure, UpdateFailure::kUpdateBusy);
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(DownloadAndLaunchTest, StartsARealInstallerWithItsPathAsOnlyArgument) {
  const std::filesystem::path marker = home_.Root() / "installed";
  const std::string script =
      "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$0\" > '" + marker.string() + "'\n";
  ServeSigned(script, publisher_.Sign(script));
  const UpdateInstallResult result = DownloadAndLaunch(request_, poster_);
  ASSERT_TRUE(result.Launched()) << result.detail;
  int status = 0;
  ASSERT_EQ(::waitpid(result.installer_pid, &status, 0), result.installer_pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadFile(marker), "0|" + result.installer.string());
}

TEST_F(DownloadAndLaunchTest, AnInstallerThatCannotStartIsReported) {
  ServeSigned(kInstaller, publisher_.Sign(kInstaller));
  const UpdateInstallResult result =
      DownloadAndLaunch(request_, poster_, [](const std::filesystem::path&) {
        return LaunchResult{false, -1, "cannot start it: Permission denied"};
      });
  EXPECT_EQ(result.failure, UpdateFailure::kLaunchFailed);
  EXPECT_EQ(result.detail, "cannot start it: Permission denied");

  const LaunchResult missing = StartInstaller("/nonexistent/QRT-NEXO-1.0.4.0.run");
  EXPECT_FALSE(missing.started);
  EXPECT_NE(missing.reason.find("/nonexistent/QRT-NEXO-1.0.4.0.run"), std::string::npos);
}

// The release scripts sign with the openssl command-line tool; the workflow must accept
// what they make.
TEST_F(DownloadAndLaunchTest, AcceptsAPackageMadeByTheReleaseScripts) {
  const std::filesystem::path tools = testing::TestDataFolder() / ".." / ".." / "tools" / "update";
  const testing::TempDir work;
  const std::filesystem::path key = work.Path() / "publisher.pem";
  testing::ChildProcess keygen(tools / "keygen", {key.string()});
  ASSERT_EQ(keygen.Wait(std::chrono::seconds(60)), 0) << keygen.Stderr();
  const std::string printed = keygen.Stdout();
  const std::size_t at = printed.find("public_key:  ");
  ASSERT_NE(at, std::string::npos) << printed;
  const std::string hex = printed.substr(at + 13, 64);
  request_.publisher_key = std::wstring(hex.begin(), hex.end());

  testing::WriteFile(work.Path() / "installer", kInstaller);
  const std::filesystem::path site = work.Path() / "site";
  testing::ChildProcess sign(
      tools / "sign-package",
      {key.string(), "1.0.4.0", (work.Path() / "installer").string(), site.string()});
  ASSERT_EQ(sign.Wait(std::chrono::seconds(60)), 0) << sign.Stderr();
  EXPECT_EQ(ReadFile(site / "version"), "1.0.4.0");
  server_.Answer("/updates///QRT-NEXO-1.0.4.0.zip",
                 testing::Body(ReadFile(site / "QRT-NEXO-1.0.4.0.zip")));

  const UpdateInstallResult result = Run();
  ASSERT_TRUE(result.Launched()) << result.detail;
  EXPECT_EQ(launched_bytes_, kInstaller);
}

}  // namespace
}  // namespace quorvex
