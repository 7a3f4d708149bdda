// quorvexctl macro record on a private Xvfb: keys and buttons pressed through XTest end
// up in the macro with the delays the mode gives, auto-repeat is left out, and the
// macro memory reaches the simulated keyboard.
#include <json/json.h>
#include <signal.h>

#include <sstream>
#include <thread>

#include "support/child_process.h"
#include "support/temp_home.h"
#include "x11_fixture.h"

namespace quorvex::testing {
namespace {

using namespace std::chrono_literals;

class MacroRecordTest : public X11InputTest {
 protected:
  std::map<std::string, std::string> Environment() {
    return home_.Environment({{"LC_ALL", "C"}, {"DISPLAY", server_->DisplayName()}});
  }

  std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{"--simulate"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return std::make_unique<ChildProcess>(BuiltProgram("quorvexctl"), all, Environment());
  }

  Json::Value RunJson(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{"--json"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const auto tool = Start(all);
    EXPECT_EQ(tool->Wait(30s), 0) << tool->Stderr();
    Json::Value document;
    std::istringstream in(tool->Stdout());
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &document, &errors))
        << errors << tool->Stdout();
    return document;
  }

  static void WaitUntilRecording(ChildProcess& tool) {
    ASSERT_TRUE(WaitFor([&] { return tool.Stderr().find("Recording") != std::string::npos; }, 30s))
        << tool.Stderr();
  }

  TempHome home_;
};

TEST_F(MacroRecordTest, MeasuredDelaysWithoutAutoRepeat) {
  const std::string id = RunJson({"macro", "list"})[0]["id"].asString();
  const auto tool = Start({"--json", "macro", "record", id, "--delays", "measured"});
  WaitUntilRecording(*tool);
  keyboard_->Key(XK_a, true);
  keyboard_->Key(XK_a, true);  // auto-repeat
  std::this_thread::sleep_for(120ms);
  keyboard_->Key(XK_a, false);
  keyboard_->Button(3, true);
  keyboard_->Button(3, false);
  tool->Kill(SIGINT);
  ASSERT_EQ(tool->Wait(30s), 0) << tool->Stderr();

  const Json::Value events = RunJson({"macro", "show", id})["events"];
  ASSERT_EQ(events.size(), 4u) << events;
  const int types[] = {2, 3, 4, 5};
  const int values[] = {'A', 'A', 2, 2};
  for (Json::ArrayIndex i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i]["type"].asInt(), types[i]) << i;
    EXPECT_EQ(events[i]["value"].asInt(), values[i]) << i;
  }
  EXPECT_GE(events[0]["delay"].asInt(), 120);
  EXPECT_LT(events[0]["delay"].asInt(), 1000);
  EXPECT_EQ(events[3]["delay"].asInt(), 10) << "the last event waits the default";
}

TEST_F(MacroRecordTest, FixedDelaysAndTheEndAfterTheGivenSeconds) {
  const std::string id = RunJson({"macro", "list"})[1]["id"].asString();
  const auto tool = Start({"macro", "record", id, "--delays", "fixed:25", "--seconds", "2"});
  WaitUntilRecording(*tool);
  keyboard_->Tap(XK_b);
  ASSERT_EQ(tool->Wait(30s), 0) << tool->Stderr();

  const Json::Value events = RunJson({"macro", "show", id})["events"];
  ASSERT_EQ(events.size(), 2u) << events;
  EXPECT_EQ(events[0]["delay"].asInt(), 25);
  EXPECT_EQ(events[1]["delay"].asInt(), 10) << "the last event waits the default";
}

}  // namespace
}  // namespace quorvex::testing
