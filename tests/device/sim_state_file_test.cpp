// Processes share one simulated keyboard through its state file.
#include "sim/sim_state_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "sim/simulator.h"
#include "support/child_process.h"
#include "support/sim_fixture.h"
#include "support/temp_home.h"

namespace quorvex {
namespace {

using testing::Bytes;
using testing::Payload;

TEST(SimStateFile, TwoSimulatorsActOnOneKeyboard) {
  testing::TempDir folder;
  const auto file = folder.Path() / "sim" / "state.json";  // the folder is made on demand
  testing::SimFixture a, b;
  ASSERT_TRUE(a.simulator->UseStateFile(file));
  ASSERT_TRUE(std::filesystem::exists(file));
  ASSERT_TRUE(b.simulator->UseStateFile(file));

  std::vector<HotplugEvent> seen_by_b;
  b.backend->SetHotplugHandler([&](const HotplugEvent& e) { seen_by_b.push_back(e); });

  // A control command in one process ...
  a.simulator->Unplug(sim::SimConnection::kWired);
  a.simulator->Plug(sim::SimConnection::kReceiver);
  a.simulator->SetLatency(25);
  // ... is seen by the other on its next look at the file.
  b.simulator->SyncWithStateFile();
  ASSERT_EQ(seen_by_b.size(), 3u);
  EXPECT_EQ(seen_by_b[0].kind, HotplugKind::kRemoval);
  EXPECT_EQ(seen_by_b[2].kind, HotplugKind::kArrival);
  EXPECT_EQ(seen_by_b[2].path, testing::kReceiverPath);
  EXPECT_EQ(b.simulator->State().faults.latency_ms, 25);

  // Keyboard memory written through one process is read through the other; each write
  // first takes in what the other process changed.
  const auto via_b = b.backend->Open(testing::kReceiverPath);
  ASSERT_NE(via_b, nullptr);
  testing::Exchange(*via_b, Payload({0x06, 0x14, 0x03, 0, 0, 0, 0, 0, 9, 8, 7}));
  a.simulator->SetLinked(false);
  EXPECT_EQ(testing::Receive(*via_b, 5).size(), 0u) << "nothing happens until b looks";
  EXPECT_EQ(testing::Send(*via_b, Payload({0x06, 0x05})), 65);
  const Bytes notification = testing::Receive(*via_b, 5);
  ASSERT_EQ(notification.size(), 64u);
  EXPECT_EQ(notification[1], 0xD0);
  EXPECT_EQ(a.simulator->State().key_colours[0], 9);

  // A third process starting later gets the same keyboard.
  testing::SimFixture c;
  ASSERT_TRUE(c.simulator->UseStateFile(file));
  EXPECT_EQ(c.simulator->State(), a.simulator->State());
}

TEST(SimStateFile, WatcherNoticesOtherProcesses) {
  testing::TempDir folder;
  const auto file = folder.Path() / "state.json";
  sim::SimOptions real_time;  // the watcher runs on real time
  auto a = std::make_shared<sim::Simulator>(real_time);
  auto b = std::make_shared<sim::Simulator>(real_time);
  ASSERT_TRUE(a->UseStateFile(file));
  ASSERT_TRUE(b->UseStateFile(file));
  std::atomic<int> removals{0};
  b->AddHotplugListener([&](const HotplugEvent& e) {
    if (e.kind == HotplugKind::kRemoval) ++removals;
  });
  b->WatchStateFile(std::chrono::milliseconds(10));
  a->Unplug(sim::SimConnection::kWired);
  EXPECT_TRUE(testing::WaitFor([&] { return removals == 2; }, std::chrono::seconds(10)));
}

TEST(SimStateFile, UnreadableFilesAreLeftAlone) {
  testing::TempDir folder;
  const auto file = folder.Path() / "state.json";
  testing::WriteFile(file, "{ not json");
  testing::SimFixture sim;
  EXPECT_FALSE(sim.simulator->UseStateFile(file));
  EXPECT_EQ(testing::ReadFile(file), "{ not json");
  EXPECT_FALSE(sim.simulator->UseStateFile(file / "state.json")) << "under a file";
  // Not attached: changes stay in memory.
  sim.simulator->SetFirmwareVersion(5);
  EXPECT_EQ(testing::ReadFile(file), "{ not json");
}

TEST(SimStateFile, SaveFailuresAreToldAndStaleTemporaryFilesGo) {
  testing::TempDir folder;
  const auto file = folder.Path() / "state.json";
  // What a process killed while saving leaves behind: a pid that no longer runs.
  testing::ChildProcess gone("/bin/true", {});
  ASSERT_TRUE(gone.Wait(std::chrono::seconds(10)).has_value());
  const auto stale = folder.Path() / "state.json.tmp999999999";
  testing::WriteFile(stale, "{}");
  testing::SimFixture sim;
  ASSERT_TRUE(sim.simulator->UseStateFile(file));
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(sim.simulator->StateSaved());

  // This process's own temporary name is taken by a folder: the save cannot happen.
  const auto blocked = folder.Path() / ("state.json.tmp" + std::to_string(getpid()));
  std::filesystem::create_directories(blocked / "inside");
  sim.simulator->SetFirmwareVersion(77);
  EXPECT_FALSE(sim.simulator->StateSaved());
  EXPECT_EQ(sim.simulator->StateFile(), file);
  std::filesystem::remove_all(blocked);
  sim.simulator->SetFirmwareVersion(78);
  EXPECT_TRUE(sim.simulator->StateSaved());
}

TEST(SimStateFile, DamagedFileIsSetAsideOnlyWhenDamaged) {
  testing::TempDir folder;
  const auto file = folder.Path() / "state.json";
  EXPECT_FALSE(sim::SetAsideDamagedStateFile(file)) << "absent";
  testing::WriteFile(file, "{ not json");
  const auto aside = sim::SetAsideDamagedStateFile(file);
  ASSERT_TRUE(aside);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(testing::ReadFile(*aside), "{ not json");
  testing::SimFixture sim;
  ASSERT_TRUE(sim.simulator->UseStateFile(file));
  EXPECT_FALSE(sim::SetAsideDamagedStateFile(file)) << "sound";
}

TEST(SimStateFile, RoundTripAndLenientFields) {
  sim::SimState state = sim::MakeDefaultState(sim::MakeFactory(sim::DefaultKeyCodesByIndex()));
  state.receiver_plugged = true;
  state.battery = 42;
  state.firmware_version = 777;
  state.key_tables[3][100] = 0xAB;
  state.lighting[1].hue = 17;
  state.macros[3999] = 1;
  state.faults.drop_count = 3;
  state.faults.flash_fault = sim::FlashFault::kEnd;
  const std::optional<sim::SimState> back = sim::ReadSimState(sim::WriteSimState(state), {});
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, state);

  const sim::SimState defaults;
  struct Case {
    const char* name;
    const char* text;
    bool readable;
  };
  const Case cases[] = {
      {"not an object", "[1, 2]", false},
      {"wrong format", R"({"format": 2, "battery": 5})", false},
      {"no format", R"({"battery": 5})", false},
      {"wrong types keep defaults",
       R"({"format": 1, "battery": "5", "linked": 1, "firmware_version": -4, "layer_count": 1.5,
           "key_tables": ["00"], "macros": 7, "lighting": [3, {"mode": 300}], "faults": []})",
       true},
      {"unknown flash fault keeps the default", R"({"format": 1, "faults": {"flash_fault": "x"}})",
       true},
  };
  const std::string deep = R"({"format": 1, "key_tables": )" + std::string(5000, '[');
  const Case nested = {"nesting past the parser's limit", deep.c_str(), false};
  for (const Case& c : {cases[0], cases[1], cases[2], cases[3], cases[4], nested}) {
    SCOPED_TRACE(c.name);
    const std::optional<sim::SimState> read = sim::ReadSimState(c.text, defaults);
    ASSERT_EQ(read.has_value(), c.readable);
    if (read) {
      EXPECT_EQ(*read, defaults);
    }
  }
  const auto partial =
      sim::ReadSimState(R"({"format": 1, "battery": 5, "charging": true})", defaults);
  ASSERT_TRUE(partial.has_value());
  EXPECT_EQ(partial->battery, 5);
  EXPECT_TRUE(partial->charging);
  EXPECT_EQ(partial->firmware_version, defaults.firmware_version);
}

}  // namespace
}  // namespace quorvex
