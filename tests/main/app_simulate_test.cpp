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
