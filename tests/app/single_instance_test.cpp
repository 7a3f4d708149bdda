// Two real quorvex processes on Qt's offscreen platform: the second raises the first
// and ends without touching the settings store or the data folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/child_process.h"
#include "support/temp_home.h"

namespace quorvex {
namespace {

using namespace std::chrono_literals;
using testing::BuiltProgram;
using testing::ChildProcess;
using testing::ReadFile;
using testing::TempHome;
using testing::WaitFor;

TEST(SingleInstance, SecondInstanceRaisesTheFirstAndLeaves) {
  TempHome home;
  auto environment = home.Environment();
  environment["QT_QPA_PLATFORM"] = "offscreen";
  const auto first_trace = home.Root() / "first.trace";
  environment["QUORVEX_TRACE"] = first_trace.string();
  // Started by the log-in entry with start-minimised on, it starts minimised.
  for (const char* setting : {"autorun", "start-minimised"}) {
    ChildProcess set(BuiltProgram("quorvexctl"), {"settings", "set", setting, "on"}, environment);
    ASSERT_EQ(set.Wait(20s), 0) << set.Stderr();
  }
  ChildProcess first(BuiltProgram("quorvex"), {"-autorun"}, environment);
  ASSERT_TRUE(WaitFor(
      [&] { return ReadFile(first_trace).find("main window shown") != std::string::npos; }, 20s))
      << first.Stderr();
  EXPECT_NE(ReadFile(first_trace).find("minimised"), std::string::npos);
  // The first instance's worker has made its start-up round (it stores the selected
  // model and opens its database).
  ASSERT_TRUE(
      WaitFor([&] { return ReadFile(first_trace).find("Trd_Startup") != std::string::npos; }, 20s));

  // Whatever the second instance would do to settings and data would show here.
  const auto settings = home.ConfigHome() / "Quorvex" / "settings.ini";
  ASSERT_TRUE(std::filesystem::exists(settings));
  std::filesystem::remove(settings);
  std::filesystem::remove_all(home.DataHome() / "Quorvex Files" / "db");

  environment["QUORVEX_TRACE"] = (home.Root() / "second.trace").string();
  ChildProcess second(BuiltProgram("quorvex"), {}, environment);
  EXPECT_EQ(second.Wait(20s), 0) << second.Stderr();
  EXPECT_TRUE(WaitFor(
      [&] { return ReadFile(first_trace).find("raise requested") != std::string::npos; }, 10s));
  EXPECT_TRUE(first.Running());
  EXPECT_FALSE(std::filesystem::exists(settings));
  EXPECT_FALSE(std::filesystem::exists(home.DataHome() / "Quorvex Files" / "db"));
}

TEST(SingleInstance, StaleSocketOfACrashedInstanceDoesNotBlockStart) {
  TempHome home;
  auto environment = home.Environment();
  environment["QT_QPA_PLATFORM"] = "offscreen";
  testing::WriteFile(home.RuntimeDir() / "Quorvex.sock", "left behind");
  const auto trace = home.Root() / "trace";
  environment["QUORVEX_TRACE"] = trace.string();
  ChildProcess first(BuiltProgram("quorvex"), {}, environment);
  EXPECT_TRUE(
      WaitFor([&] { return ReadFile(trace).find("main window shown") != std::string::npos; }, 20s))
      << first.Stderr();
}

TEST(Quorvex, WithoutDisplaySaysSoAndFails) {
  TempHome home;
  auto environment = home.Environment();
  environment["DISPLAY"] = "";
  environment["WAYLAND_DISPLAY"] = "";
  environment["QT_QPA_PLATFORM"] = "";
  ChildProcess process(BuiltProgram("quorvex"), {}, environment);
  EXPECT_EQ(process.Wait(20s), 1);
  EXPECT_NE(process.Stderr().find("no graphical display"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(home.ConfigHome() / "Quorvex"));
}

TEST(Quorvex, HelpDescribesTheOptions) {
  ChildProcess process(BuiltProgram("quorvex"), {"--help"});
  EXPECT_EQ(process.Wait(20s), 0);
  EXPECT_NE(process.Stdout().find("--simulate"), std::string::npos);
}

}  // namespace
}  // namespace quorvex
