// quorvexctl keytest, run as a user runs it, on a private Xvfb.
#include <json/json.h>
#include <signal.h>

#include <sstream>

#include "support/child_process.h"
#include "support/temp_home.h"
#include "x11_fixture.h"

namespace quorvex::testing {
namespace {

class KeytestCommandTest : public X11InputTest {
 protected:
  std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& arguments) {
    const auto environment =
        home_.Environment({{"LC_ALL", "C"}, {"DISPLAY", server_->DisplayName()}});
    return std::make_unique<ChildProcess>(BuiltProgram("quorvexctl"), arguments, environment);
  }

  // The hint on standard error comes once the raw events are selected.
  static void WaitUntilWatching(ChildProcess& tool) {
    ASSERT_TRUE(WaitFor([&] { return tool.Stderr().find("Press keys") != std::string::npos; },
                        std::chrono::seconds(30)))
        << tool.Stderr();
  }

  TempHome home_;
};

TEST_F(KeytestCommandTest, JsonListsPressesAndReleasesOnce) {
  const auto tool = Start({"--json", "keytest"});
  WaitUntilWatching(*tool);
  keyboard_->Key(XK_a, true);
  keyboard_->Key(XK_a, true);  // auto-repeat
  keyboard_->Key(XK_a, false);
  keyboard_->Tap(XK_Control_R);
  keyboard_->Button(1, true);
  keyboard_->Button(1, false);
  keyboard_->Button(9, true);
  keyboard_->Button(9, false);
  // Everything pressed before Ctrl+C is listed.
  tool->Kill(SIGINT);
  ASSERT_EQ(tool->Wait(std::chrono::seconds(30)), 0) << tool->Stderr();

  Json::Value document;
  std::istringstream in(tool->Stdout());
  std::string errors;
  ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &document, &errors))
      << errors << tool->Stdout();
  const std::string expected[] = {
      "down key 65 A",       "up key 65 A",       "down key 163 RCtrl",   "up key 163 RCtrl",
      "down mouse 1 MouseL", "up mouse 1 MouseL", "down mouse 8 Forward", "up mouse 8 Forward",
  };
  ASSERT_EQ(document.size(), std::size(expected)) << tool->Stdout();
  for (Json::ArrayIndex i = 0; i < document.size(); ++i) {
    const Json::Value& item = document[i];
    EXPECT_EQ(item["event"].asString() + " " + item["kind"].asString() + " " +
                  std::to_string(item["code"].asInt()) + " " + item["name"].asString(),
              expected[i]);
  }
}

TEST_F(KeytestCommandTest, LinesUntilCtrlC) {
  const auto tool = Start({"keytest"});
  WaitUntilWatching(*tool);
  keyboard_->Tap(XK_KP_Enter);
  const std::string expected = "down key   0x0d Enter\nup   key   0x0d Enter\n";
  EXPECT_TRUE(WaitFor([&] { return tool->Stdout() == expected; }, std::chrono::seconds(30)))
      << tool->Stdout();
  tool->Kill(SIGINT);
  EXPECT_EQ(tool->Wait(std::chrono::seconds(30)), 0) << tool->Stderr();
  EXPECT_EQ(tool->Stdout(), expected);
}

TEST_F(KeytestCommandTest, EndsAfterTheSecondsGiven) {
  const auto tool = Start({"--json", "keytest", "--seconds", "1"});
  EXPECT_EQ(tool->Wait(std::chrono::seconds(30)), 0) << tool->Stderr();
  EXPECT_EQ(tool->Stdout(), "[]\n");
}

TEST_F(KeytestCommandTest, RefusedRuns) {
  struct Case {
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;
    int status;
    std::string reason;
  };
  const Case cases[] = {
      {{"keytest"}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, 1, "DISPLAY is not set"},
      {{"keytest"}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "wayland-0"}}, 1, "Wayland"},
      {{"keytest", "--seconds", "soon"}, {}, 2, "--seconds"},
      {{"keytest", "--seconds", "0"}, {}, 1, "at least 1"},
  };
  for (const Case& c : cases) {
    auto environment = home_.Environment();
    environment["DISPLAY"] = server_->DisplayName();
    for (const auto& [name, value] : c.environment) environment[name] = value;
    ChildProcess tool(BuiltProgram("quorvexctl"), c.arguments, environment);
    EXPECT_EQ(tool.Wait(std::chrono::seconds(30)), c.status) << c.reason;
    const std::string err = tool.Stderr();
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    EXPECT_EQ(err.rfind("quorvexctl: ", 0), 0u) << err;
    EXPECT_TRUE(tool.Stdout().empty()) << tool.Stdout();
  }
}

}  // namespace
}  // namespace quorvex::testing
