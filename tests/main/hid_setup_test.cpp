// Choosing the HID backend from the command line: options, the shared simulated
// keyboard and the trace.
#include "main/hid_setup.h"

#include <gtest/gtest.h>

#include "model/key_code_table.h"
#include "model/keyboard_layout.h"
#include "sim/simulator.h"
#include "support/temp_home.h"

namespace quorvex {
namespace {

HidOptions Simulated(std::filesystem::path state = {}, std::filesystem::path trace = {}) {
  HidOptions options;
  options.simulate = true;
  options.sim_state = std::move(state);
  options.trace_hid = std::move(trace);
  return options;
}

TEST(HidOptions, TakesItsOptionsAndLeavesTheRest) {
  struct Case {
    std::vector<std::string> arguments;
    bool ok;
    bool simulate;
    std::string sim_state, trace_hid;
    std::vector<std::string> rest;
  };
  const Case cases[] = {
      {{}, true, false, "", "", {}},
      {{"-autorun"}, true, false, "", "", {"-autorun"}},
      {{"--simulate", "-autorun"}, true, true, "", "", {"-autorun"}},
      {{"--simulate", "--sim-state", "a.json"}, true, true, "a.json", "", {}},
      {{"--sim-state=b.json", "--simulate"}, true, true, "b.json", "", {}},
      {{"--trace-hid", "t.log", "status"}, true, false, "", "t.log", {"status"}},
      {{"--trace-hid=t.log", "--simulate"}, true, true, "", "t.log", {}},
      {{"--trace-hid"}, false, false, "", "", {}},
      {{"--trace-hid="}, false, false, "", "", {}},
      {{"--simulate", "--sim-state"}, false, false, "", "", {}},
      {{"--sim-state", "a.json"}, false, false, "", "", {}},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.arguments) joined += a + " ";
    SCOPED_TRACE(joined);
    std::vector<std::string> rest;
    std::string error;
    const std::optional<HidOptions> options = ParseHidOptions(c.arguments, rest, error);
    ASSERT_EQ(options.has_value(), c.ok) << error;
    if (!options) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(options->simulate, c.simulate);
    EXPECT_EQ(options->sim_state, c.sim_state);
    EXPECT_EQ(options->trace_hid, c.trace_hid);
    EXPECT_EQ(rest, c.rest);
  }
}

TEST(HidSetup, SimulatedKeyboardsShareTheirStateFile) {
  testing::TempHome home;
  std::string error;
  auto first = HidSetup::Open(Simulated(), nullptr, error);
  ASSERT_NE(first, nullptr) << error;
  ASSERT_NE(first->Simulator(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(sim::DefaultSimStateFile()));
  EXPECT_TRUE(first->WatchesHotplug());
  EXPECT_EQ(first->Backend()->Enumerate().size(), 2u) << "the wired keyboard";

  auto second = HidSetup::Open(Simulated(), nullptr, error);
  ASSERT_NE(second, nullptr) << error;
  first->Simulator()->Plug(sim::SimConnection::kReceiver);
  second->Simulator()->SyncWithStateFile();
  EXPECT_TRUE(second->Simulator()->State().receiver_plugged);
  EXPECT_EQ(second->Backend()->Enumerate().size(), 3u);
}

TEST(HidSetup, TracesEveryReport) {
  testing::TempHome home;
  testing::TempDir folder;
  const std::filesystem::path trace = folder.Path() / "hid.log";
  std::string error;
  auto setup = HidSetup::Open(Simulated(folder.Path() / "kb.json", trace), nullptr, error);
  ASSERT_NE(setup, nullptr) << error;
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "kb.json"));
  auto device = setup->Backend()->Open("sim/wired-command");
  ASSERT_NE(device, nullptr);
  const uint8_t request[3] = {0, 0x06, 0x05};
  ASSERT_EQ(device->Write(request, sizeof request), 65);
  uint8_t reply[65];
  ASSERT_GT(device->ReadTimeout(reply, sizeof reply, 100), 0);
  const std::string text = testing::ReadFile(trace);
  EXPECT_NE(text.find(" W 1209:0001 06 05 00"), std::string::npos) << text;
  EXPECT_NE(text.find(" R 1209:0001 06 05"), std::string::npos) << text;
}

TEST(HidSetup, FilesThatCannotBeUsedAreReported) {
  testing::TempHome home;
  testing::TempDir folder;
  std::string error;
  EXPECT_EQ(HidSetup::Open(Simulated({}, folder.Path() / "no" / "such" / "dir" / "x.log"), nullptr,
                           error),
            nullptr);
  EXPECT_NE(error.find("x.log"), std::string::npos);
  error.clear();
  testing::WriteFile(folder.Path() / "broken.json", "not json");
  EXPECT_EQ(HidSetup::Open(Simulated(folder.Path() / "broken.json"), nullptr, error), nullptr);
  EXPECT_NE(error.find("broken.json"), std::string::npos);
  EXPECT_EQ(testing::ReadFile(folder.Path() / "broken.json"), "not json") << "left alone";
}

// The keyboard's key table is addressed by the layout's key index: a fresh simulated
// keyboard must send each key's own code from the slot the layout gives that key.
TEST(HidSetup, SimulatedKeyTablesFollowTheShippedLayout) {
  testing::TempHome home;
  std::string error;
  const auto setup = HidSetup::Open(Simulated(), nullptr, error);
  ASSERT_NE(setup, nullptr) << error;
  const KeyboardLayout layout = LoadKeyboardLayout(KeyboardLayoutPath(0x1209, 0x0001));
  ASSERT_TRUE(layout.usable);
  const sim::SimState state = setup->Simulator()->State();
  for (const auto& [code, index] : layout.keyIndexByCode) {
    if (code == kFnKeyCode) continue;
    const auto* entry = &state.key_tables[0][4 * static_cast<std::size_t>(index)];
    const bool modifier = KeyCodeTable::IsModifier(code);
    EXPECT_EQ(entry[0], 0x20) << code;
    EXPECT_EQ(entry[1], modifier ? KeyCodeTable::ModifierBit(code) : 0) << code;
    EXPECT_EQ(entry[2], modifier ? 0 : code) << code;
  }
  EXPECT_TRUE(SimulatedKeyOrder(0x1209, 0x00EE).empty());  // no such layout
}

TEST(HidSetup, RealHardwareWithoutTheSimulator) {
  std::string error;
  auto setup = HidSetup::Open({}, nullptr, error);
  ASSERT_NE(setup, nullptr) << error;
  EXPECT_EQ(setup->Simulator(), nullptr);
  ASSERT_NE(setup->Backend(), nullptr);
  (void)setup->Backend()->Enumerate();  // whatever this machine has; it must not fail
}

}  // namespace
}  // namespace quorvex
