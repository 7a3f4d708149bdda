// `quorvex --simulate` end to end: the window application attaches the simulated
// keyboard kept in the data folder, and follows what another program (here the test)
// does to that keyboard: plugging the receiver in, the keyboard leaving it.
#include <gtest/gtest.h>

#include "sim/simulator.h"
#include "support/child_process.h"
#include "support/temp_home.h"

namespace quorvex {
namespace {

using namespace std::chrono_literals;

TEST(AppSimulate, TheWindowFollowsTheSharedSimulatedKeyboard) {
  testing::TempHome home;
  testing::TempDir files;
  const auto trace = files.Path() / "trace.txt";
  const auto hid = files.Path() / "hid.log";
  std::map<std::string, std::string> environment = home.Environment();
  environment["QT_QPA_PLATFORM"] = "offscreen";
  environment["QUORVEX_TRACE"] = trace.string();
  testing::ChildProcess app(testing::BuiltProgram("quorvex"),
                            {"--simulate", "--trace-hid", hid.string()}, environment);
  auto traced = [&](const std::string& text) {
    return testing::WaitFor(
        [&] {
          return std::filesystem::exists(trace) &&
                 testing::ReadFile(trace).find(text) != std::string::npos;
        },
        20s);
  };
  ASSERT_TRUE(traced("main window shown")) << app.Stderr();

  sim::Simulator keyboard;
  ASSERT_TRUE(keyboard.UseStateFile(sim::DefaultSimStateFile()));
  EXPECT_TRUE(keyboard.State().wired_plugged) << "the window's keyboard";
  keyboard.Plug(sim::SimConnection::kReceiver);
  EXPECT_TRUE(traced("Trd_DeviceInstall")) << testing::ReadFile(trace);

  keyboard.SetLinked(false);
  EXPECT_TRUE(traced("GetDeviceNotify")) << testing::ReadFile(trace);
  EXPECT_TRUE(testing::WaitFor(
      [&] { return testing::ReadFile(hid).find(" R 1209:0002 aa d0") != std::string::npos; }, 5s))
      << testing::ReadFile(hid);
  app.Kill(SIGTERM);
  app.Wait(5s);
}

// The start-up benchmark's hook: the window reports when it is shown, chooses the
// keyboard the start-up found, reports when that keyboard is synchronised, and ends.
TEST(AppSimulate, ExitWhenReadyReportsTheStartAndEnds) {
  struct Case {
    const char* name;
    bool keyboard_plugged;
    std::vector<std::string> lines;  // in this order, each at the start of a line
  };
  const std::vector<Case> cases = {
      {"keyboard on its cable", true, {"shown\n", "chosen\n", "ready rss_kb="}},
      {"no keyboard", false, {"shown\n", "ready rss_kb="}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempHome home;
    if (!c.keyboard_plugged) {
      sim::Simulator keyboard;
      ASSERT_TRUE(keyboard.UseStateFile(sim::DefaultSimStateFile()));
      keyboard.Unplug(sim::SimConnection::kWired);
      keyboard.Unplug(sim::SimConnection::kReceiver);
    }
    std::map<std::string, std::string> environment = home.Environment();
    environment["QT_QPA_PLATFORM"] = "offscreen";
    environment["QUORVEX_EXIT_WHEN_READY"] = "1";
    testing::ChildProcess app(testing::BuiltProgram("quorvex"), {"--simulate"}, environment);
    ASSERT_EQ(app.Wait(60s), 0) << app.Stdout() << app.Stderr();
    const std::string out = app.Stdout();
    std::size_t at = 0;
    for (const std::string& line : c.lines) {
      at = out.find(line, at);
      ASSERT_NE(at, std::string::npos) << line << " missing or out of order in:\n" << out;
      EXPECT_TRUE(at == 0 || out[at - 1] == '\n') << out;
    }
    EXPECT_EQ(out.find("chosen") != std::string::npos, c.keyboard_plugged) << out;
  }
}

TEST(AppSimulate, BadOptionsAreReportedBeforeAnythingStarts) {
  testing::TempHome home;
  std::map<std::string, std::string> environment = home.Environment();
  environment["QT_QPA_PLATFORM"] = "offscreen";
  testing::ChildProcess app(testing::BuiltProgram("quorvex"), {"--sim-state", "x.json"},
                            environment);
  EXPECT_EQ(app.Wait(10s), 2);
  EXPECT_NE(app.Stderr().find("--simulate"), std::string::npos) << app.Stderr();
  EXPECT_FALSE(std::filesystem::exists(home.DataHome() / "Quorvex Files" / "x.json"));
}

}  // namespace
}  // namespace quorvex
