// quorvexctl update check and update install, run in process against an upgrade
// location served on 127.0.0.1 (the program folder is a test copy whose config.xml
// points there and names the test publisher's key).
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <sstream>

#include "app/paths.h"
#include "cli/quorvexctl.h"
#include "support/child_process.h"
#include "support/temp_home.h"
#include "update/test_http_server.h"
#include "update/test_package.h"

namespace quorvex {
namespace {

using testing::ReadFile;
using testing::WriteFile;

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::ostream& operator<<(std::ostream& stream, const ToolRun& run) {
  return stream << "exit " << run.status << "\nstdout:\n" << run.out << "stderr:\n" << run.err;
}

class UpdateCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(program_.Path() / "language");
    std::filesystem::copy_file(ShippedDataFolder() / "language" / "1033.lan",
                               program_.Path() / "language" / "1033.lan");
    WriteConfig(publisher_.PublicKeyHex());
    SetExecutableFolder(program_.Path());
  }
  void TearDown() override { SetExecutableFolder({}); }

  void WriteConfig(const std::wstring& key) {
    WriteFile(program_.Path() / "config.xml",
              "<config><device.info/><language.info default_lan='1033'><lan value='1033'/>"
              "</language.info><software name='Quorvex' version='1.0.3.0'>"
              "<upgrade url='" +
                  server_.Url("/updates/") + "' public_key='" +
                  std::string(key.begin(), key.end()) + "'/></software></config>");
  }

  ToolRun Quorvexctl(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    ToolRun run;
    run.status = cli::RunQuorvexCtl(arguments, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
  }

  static Json::Value ParseJson(const std::string& text) {
    Json::Value value;
    std::istringstream in(text);
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &value, &errors)) << text;
    return value;
  }

  void Publish(const std::string& version) {
    server_.Answer("/updates/version", testing::Body(version));
  }
  void ServePackage(const std::string& installer, const std::string& signature) {
    server_.Answer("/updates///QRT-NEXO-1.0.4.0.zip",
                   testing::Body(testing::ZipBytes({{"QRT-NEXO-1.0.4.0.run", installer},
                                                    {"QRT-NEXO-1.0.4.0.run.sig", signature}})));
  }
  std::filesystem::path Installer() const {
    return home_.DataHome() / "Quorvex Files" / "temp" / "QRT-NEXO-1.0.4.0.run";
  }

  testing::TempHome home_;
  testing::TempDir program_;
  testing::ScopedEnv no_proxy_{"no_proxy", "127.0.0.1,localhost"};
  testing::TestHttpServer server_;
  testing::TestPublisher publisher_;
};

TEST_F(UpdateCommandsTest, CheckReportsTheAnswerAndSucceeds) {
  struct Case {
    const char* document;
    Json::Value latest;
    bool update_available;
  };
  const Case cases[] = {
      {"1.0.4.0", "1.0.4.0", true},
      {"1.0.3", "1.0.3", true},  // another number of fields
      {"1.0.3.0", "1.0.3.0", false},
      {"1.0.2.0", Json::Value(), false},  // nothing published
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    Publish(c.document);
    const ToolRun run = Quorvexctl({"--json", "update", "check"});
    ASSERT_EQ(run.status, 0) << run;
    const Json::Value document = ParseJson(run.out);
    EXPECT_EQ(document["current"], "1.0.3.0");
    EXPECT_EQ(document["latest"], c.latest);
    EXPECT_EQ(document["update_available"], c.update_available);
  }
  Publish("1.0.4.0");
  const ToolRun text = Quorvexctl({"update", "check"});
  EXPECT_EQ(text.status, 0);
  EXPECT_NE(text.out.find("latest version:  1.0.4.0"), std::string::npos) << text;
}

TEST_F(UpdateCommandsTest, CheckFailsWhenTheDocumentCannotBeFetched) {
  const ToolRun missing = Quorvexctl({"update", "check"});  // 404
  EXPECT_EQ(missing.status, 1) << missing;
  EXPECT_EQ(missing.err,
            "quorvexctl: the update server could not be reached: The requested URL returned "
            "error: 404\n");
  Publish("10.10.10.10");
  const ToolRun too_long = Quorvexctl({"--json", "update", "check"});
  EXPECT_EQ(too_long.status, 1) << too_long;
  EXPECT_EQ(too_long.out, "");
}

TEST_F(UpdateCommandsTest, InstallStartsTheVerifiedInstaller) {
  const std::filesystem::path marker = home_.Root() / "installed";
  const std::string script = "#!/bin/sh\necho started > '" + marker.string() + "'\n";
  Publish("1.0.4.0");
  ServePackage(script, publisher_.Sign(script));
  const ToolRun run = Quorvexctl({"update", "install"});
  ASSERT_EQ(run.status, 0) << run;
  // Not a terminal here: one percentage per line.
  EXPECT_NE(run.out.find("downloading 1.0.4.0: 0%\n"), std::string::npos) << run;
  EXPECT_NE(run.out.find("downloading 1.0.4.0: 100%\n"), std::string::npos) << run;
  EXPECT_NE(run.out.find("started the installer " + Installer().string()), std::string::npos);
  // The installer runs on its own; wait for what it leaves behind.
  EXPECT_TRUE(
      testing::WaitFor([&] { return ReadFile(marker) == "started\n"; }, std::chrono::seconds(10)));
}

TEST_F(UpdateCommandsTest, InstallJsonSaysWhatStarted) {
  Publish("1.0.4.0");
  const std::string script = "#!/bin/sh\n";
  ServePackage(script, publisher_.Sign(script));
  const ToolRun run = Quorvexctl({"--json", "update", "install"});
  ASSERT_EQ(run.status, 0) << run;
  const Json::Value document = ParseJson(run.out);  // no progress lines in the document
  EXPECT_EQ(document["latest"], "1.0.4.0");
  EXPECT_EQ(document["installer"], Installer().string());
  EXPECT_EQ(document["started"], true);
}

TEST_F(UpdateCommandsTest, InstallRefusals) {
  const testing::TestPublisher stranger;
  const std::string script = "#!/bin/sh\n";
  struct Case {
    const char* name;
    const char* version;
    std::string signature;
    std::wstring key;
    const char* reason;
  };
  const Case cases[] = {
      {"signed by another key", "1.0.4.0", stranger.Sign(script), publisher_.PublicKeyHex(),
       "the installer's signature is not valid; it was deleted and not started: "},
      {"no publisher key", "1.0.4.0", publisher_.Sign(script), L"",
       "no publisher key is configured"},
      {"up to date", "1.0.3.0", publisher_.Sign(script), publisher_.PublicKeyHex(),
       "this is already the latest version: running 1.0.3.0, published 1.0.3.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteConfig(c.key);
    Publish(c.version);
    ServePackage(script, c.signature);
    const ToolRun run = Quorvexctl({"update", "install"});
    EXPECT_EQ(run.status, 1) << run;
    EXPECT_EQ(run.err.rfind("quorvexctl: " + std::string(c.reason), 0), 0u) << run;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run;
    EXPECT_FALSE(std::filesystem::exists(Installer()));
  }
}

}  // namespace
}  // namespace quorvex
