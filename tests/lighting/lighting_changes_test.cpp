// What the lighting page and quorvexctl change: each change is stored first and names
// the tasks to queue; the tasks' jobs then put the stored lighting on the simulated
// keyboard.
#include "lighting/lighting_changes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lighting_fixture.h"

namespace quorvex::testing {
namespace {

using Tasks = std::vector<LightingTaskRequest>;

class LightingChangesTest : public LightingTest {
 protected:
  void SetUp() override {
    LightingTest::SetUp();
    ASSERT_EQ(EnsureDefaultModes(db_, profile_), LightingResult::kDone);
  }

  LightTarget Target(int zone, int mode) const { return {profile_, zone, mode}; }
  LightingTaskRequest Send13(int zone, int mode, QueueRule rule = QueueRule::kAppend) const {
    return {LightingModeTask(profile_, zone, mode), rule};
  }
  Tasks EnterCustom() const { return {{CustomModeTask(profile_)}, {ReadKeyColoursTask(profile_)}}; }
  // Stores parameters of a row outside the code under test.
  void StoreRow(int zone, int mode, int brightness, ColourValue colour, int colorful) {
    LightRecord row = Row(zone, mode);
    row.brightness = brightness;
    row.color_value = static_cast<int>(colour);
    row.colorful = colorful;
    ASSERT_TRUE(db_.UpdateLightRow(zone, mode, row));
  }
};

TEST_F(LightingChangesTest, ChoosingAModeStoresItTurnsLightingOnAndSendsIt) {
  ASSERT_TRUE(db_.UpdateConfigValue(profile_, L"enable_light", L"0"));
  StoreRow(0, 5, 2, 0x00FF00, 0);

  const LightingChange change = ChooseMode(db_, profile_, 0, 5);
  ASSERT_EQ(change.result, LightingResult::kDone);
  EXPECT_EQ(change.tasks, Tasks{Send13(0, 5)});
  EXPECT_EQ(change.current_mode, 5);
  EXPECT_EQ(db_.ReadSelectedLightMode(profile_, 0), 5);
  EXPECT_EQ(Row(0, 1).status, 0) << "the only active row of the zone";
  EXPECT_EQ(EnableLight(), L"1") << "choosing a mode while off turns lighting on";

  simulator_->ClearTraffic();
  EXPECT_EQ(Run(change.tasks), std::vector<LightingResult>{LightingResult::kDone});
  EXPECT_EQ(CommandsWritten(), (std::vector<int>{0x16, 0x0B}));
  const sim::SimLighting zone0 = simulator_->State().lighting[0];
  EXPECT_EQ(zone0.mode, 5);
  EXPECT_EQ(zone0.brightness, 2);
  EXPECT_EQ(zone0.single_colour, 1);
  EXPECT_EQ(zone0.hue, 85);
}

TEST_F(LightingChangesTest, ChoosingThePerKeyModeSendsItAndReadsTheKeyColours) {
  const LightingChange change = ChooseMode(db_, profile_, 0, kPerKeyLightingMode);
  ASSERT_EQ(change.result, LightingResult::kDone);
  EXPECT_EQ(change.tasks, EnterCustom());
  EXPECT_EQ(db_.ReadSelectedLightMode(profile_, 0), kPerKeyLightingMode);
}

TEST_F(LightingChangesTest, ModesTheZoneDoesNotListAreRefused) {
  LightRecord hidden = Row(0, 3);
  hidden.mode = 129;
  ASSERT_GT(db_.InsertLightRow(hidden), 0);
  for (const auto& [zone, mode] : {std::pair{0, 14}, std::pair{0, 129}, std::pair{1, 5},
                                   std::pair{2, 1}, std::pair{1, kPerKeyLightingMode}}) {
    const LightingChange change = ChooseMode(db_, profile_, zone, mode);
    EXPECT_EQ(change.result, LightingResult::kNoRow) << zone << "/" << mode;
    EXPECT_TRUE(change.tasks.empty());
  }
  EXPECT_EQ(db_.ReadSelectedLightMode(profile_, 0), 1);
}

TEST_F(LightingChangesTest, ZoneOneKeepsItsOwnActiveMode) {
  ASSERT_EQ(ChooseMode(db_, profile_, 1, 3).result, LightingResult::kDone);
  EXPECT_EQ(db_.ReadSelectedLightMode(profile_, 1), 3);
  EXPECT_EQ(db_.ReadSelectedLightMode(profile_, 0), 1);

  // The preset button's index goes to the keyboard for zone 1's modes 3 and 4.
  const LightingChange preset = ChoosePreset(db_, Target(1, 3), 5);
  ASSERT_EQ(preset.result, LightingResult::kDone);
  Run(preset.tasks);
  EXPECT_EQ(simulator_->State().lighting[1].mode, 3);
  EXPECT_EQ(simulator_->State().lighting[1].colour_index, 5);
  EXPECT_THAT(
      sim::DescribeState(simulator_->State()),
      ::testing::HasSubstr("lighting zone 2: mode 3, brightness 4, speed 2, direction 0, "
                           "single colour, colour index 5, hue 191 saturation 255 value 255"))
      << "as `quorvexctl sim status` shows it";
}

TEST_F(LightingChangesTest, SwitchOffSendsModeZeroAndSwitchOnRestoresTheActiveMode) {
  StoreRow(0, 0, 1, 0x0000FF, 1);  // mode 0's own stored parameters
  ASSERT_EQ(ChooseMode(db_, profile_, 0, 7).result, LightingResult::kDone);

  const LightingChange off = SetLightingSwitch(db_, profile_, 0, false);
  ASSERT_EQ(off.result, LightingResult::kDone);
  EXPECT_EQ(off.current_mode, 0);
  EXPECT_EQ(off.tasks, Tasks{Send13(0, 0)});
  EXPECT_EQ(EnableLight(), L"0");
  EXPECT_EQ(db_.ReadSelectedLightMode(profile_, 0), 7) << "the active mode stays";
  Run(off.tasks);
  EXPECT_EQ(simulator_->State().lighting[0].mode, 0);
  EXPECT_EQ(simulator_->State().lighting[0].brightness, 1);

  const LightingChange on = SetLightingSwitch(db_, profile_, 0, true);
  ASSERT_EQ(on.result, LightingResult::kDone);
  EXPECT_EQ(on.current_mode, 7);
  EXPECT_EQ(on.tasks, Tasks{Send13(0, 7)});
  Run(on.tasks);
  EXPECT_EQ(simulator_->State().lighting[0].mode, 7);
  EXPECT_EQ(simulator_->State().lighting[0].brightness, 4);
}

TEST_F(LightingChangesTest, SwitchOnRestoresThePerKeyModeToo) {
  ASSERT_EQ(ChooseMode(db_, profile_, 0, kPerKeyLightingMode).result, LightingResult::kDone);
  ASSERT_EQ(SetLightingSwitch(db_, profile_, 0, false).result, LightingResult::kDone);
  const LightingChange on = SetLightingSwitch(db_, profile_, 0, true);
  EXPECT_EQ(on.current_mode, kPerKeyLightingMode);
  EXPECT_EQ(on.tasks, EnterCustom()) << "task 13 would send nothing for the per-key mode";
  Run(on.tasks);
  EXPECT_EQ(simulator_->State().lighting[0].mode, 0x0E);
}

TEST_F(LightingChangesTest, SwitchOfAProfileWithoutTheSettingIsNotStored) {
  const LightingChange change = SetLightingSwitch(db_, 77, 0, false);
  EXPECT_EQ(change.result, LightingResult::kNotStored);
  EXPECT_TRUE(change.tasks.empty());
}

TEST_F(LightingChangesTest, ParametersAreStoredClampedAndSent) {
  struct Case {
    const char* name;
    std::function<LightingChange(const LightTarget&)> change;
    std::function<int(const LightRecord&)> field;
    int stored;
  };
  const Case cases[] = {
      {"brightness", [&](const LightTarget& t) { return SetBrightness(db_, t, 2); },
       [](const LightRecord& r) { return r.brightness; }, 2},
      {"brightness above 4", [&](const LightTarget& t) { return SetBrightness(db_, t, 300); },
       [](const LightRecord& r) { return r.brightness; }, 4},
      {"speed below 1", [&](const LightTarget& t) { return SetSpeed(db_, t, 0); },
       [](const LightRecord& r) { return r.speed; }, 1},
      {"direction", [&](const LightTarget& t) { return SetDirection(db_, t, kDirectionDown); },
       [](const LightRecord& r) { return r.direction; }, 3},
      {"colourful off", [&](const LightTarget& t) { return SetColourful(db_, t, false); },
       [](const LightRecord& r) { return r.colorful; }, 0},
  };
  for (const Case& c : cases) {
    const LightingChange change = c.change(Target(0, 6));
    ASSERT_EQ(change.result, LightingResult::kDone) << c.name;
    EXPECT_EQ(c.field(Row(0, 6)), c.stored) << c.name;
    EXPECT_EQ(change.tasks, Tasks{Send13(0, 6)}) << c.name;

    // No row: nothing stored, nothing queued.
    const LightingChange missing = c.change(Target(1, 9));
    EXPECT_EQ(missing.result, LightingResult::kNoRow) << c.name;
    EXPECT_TRUE(missing.tasks.empty()) << c.name;
  }
  Run({Send13(0, 6)});
  const sim::SimLighting zone0 = simulator_->State().lighting[0];
  EXPECT_EQ(
      std::tie(zone0.mode, zone0.brightness, zone0.speed, zone0.direction, zone0.single_colour),
      std::make_tuple(6, 4, 1, 3, 1));

  // In the per-key mode the brightness goes out with the per-key mode's own task.
  const LightingChange custom = SetBrightness(db_, Target(0, kPerKeyLightingMode), 1);
  EXPECT_EQ(custom.tasks, Tasks{{CustomModeTask(profile_)}});
  Run(custom.tasks);
  EXPECT_EQ(simulator_->State().lighting[0].mode, 0x0E);
  EXPECT_EQ(simulator_->State().lighting[0].brightness, 1);
}

TEST_F(LightingChangesTest, ColourTurnsColourfulOffAndIsSentOnlyWhenTheQueueIsIdle) {
  const LightingChange first = SetColour(db_, Target(0, 2), 0x123456);
  ASSERT_EQ(first.result, LightingResult::kDone);
  EXPECT_TRUE(first.colourful_cleared) << "the default rows are colourful";
  EXPECT_EQ(Row(0, 2).color_value, 0x123456);
  EXPECT_EQ(Row(0, 2).colorful, 0);
  EXPECT_EQ(first.tasks, Tasks{Send13(0, 2, QueueRule::kIfIdle)});
  EXPECT_FALSE(SetColour(db_, Target(0, 2), 0x654321).colourful_cleared);
}

TEST_F(LightingChangesTest, PresetsGiveTheirColourExceptInThePerKeyMode) {
  const LightingChange preset = ChoosePreset(db_, Target(0, 3), 3);
  ASSERT_EQ(preset.result, LightingResult::kDone);
  EXPECT_EQ(preset.colour, 0xFFFF7Fu);
  EXPECT_TRUE(preset.colourful_cleared);
  const LightRecord stored = Row(0, 3);
  EXPECT_EQ(std::tie(stored.color_index, stored.color_value, stored.colorful),
            std::make_tuple(3, 0xFFFF7F, 0));
  EXPECT_EQ(preset.tasks, Tasks{Send13(0, 3, QueueRule::kIfIdle)});

  // The per-key mode keeps the index; the checked keys take the colour instead.
  const LightingChange custom = ChoosePreset(db_, Target(0, kPerKeyLightingMode), 4);
  ASSERT_EQ(custom.result, LightingResult::kDone);
  EXPECT_EQ(custom.colour, 0xFF0000u);
  EXPECT_TRUE(custom.tasks.empty());
  const LightRecord row = Row(0, kPerKeyLightingMode);
  EXPECT_EQ(std::tie(row.color_index, row.color_value, row.colorful), std::make_tuple(4, 255, 1));

  for (int outside : {-1, 9}) {
    EXPECT_EQ(ChoosePreset(db_, Target(0, 3), outside).result, LightingResult::kNothingToDo);
  }
  EXPECT_EQ(Row(0, 3).color_index, 3);
}

TEST_F(LightingChangesTest, ApplySendsTheModeOrTheCurrentKey) {
  EXPECT_EQ(Apply(Target(0, 5), std::nullopt).tasks, Tasks{Send13(0, 5)});
  const LightingChange key = Apply(Target(0, kPerKeyLightingMode), KeyColour{kKeyA, 0x0000FF});
  EXPECT_EQ(key.tasks, (Tasks{{KeyColourTask(profile_, {{kKeyA, 0x0000FF}})}}));
  const LightingChange none = Apply(Target(0, kPerKeyLightingMode), KeyColour{0, 0x0000FF});
  EXPECT_EQ(none.result, LightingResult::kNothingToDo);
  EXPECT_TRUE(none.tasks.empty());
}

TEST_F(LightingChangesTest, ZoneChangeSetsTheKeyViewAndRereadsThePerKeyMode) {
  ZoneChange zone1 = ChangeZone(db_, profile_, 1, true);
  EXPECT_EQ(zone1.view_mode, KeyViewMode::kDisplay);
  EXPECT_TRUE(zone1.tasks.empty());
  EXPECT_EQ(zone1.modes.current_mode, 0);

  ZoneChange zone0 = ChangeZone(db_, profile_, 0, true);
  EXPECT_EQ(zone0.view_mode, KeyViewMode::kKeySelection) << "the switch is on";
  EXPECT_TRUE(zone0.key_selection_on);
  EXPECT_EQ(ChangeZone(db_, profile_, 0, false).view_mode, KeyViewMode::kDisplay);
  EXPECT_TRUE(zone0.tasks.empty()) << "nothing is sent for an ordinary mode";

  ASSERT_EQ(ChooseMode(db_, profile_, 0, kPerKeyLightingMode).result, LightingResult::kDone);
  zone0 = ChangeZone(db_, profile_, 0, true);
  EXPECT_EQ(zone0.view_mode, KeyViewMode::kKeySelection);
  EXPECT_FALSE(zone0.key_selection_on);
  EXPECT_EQ(zone0.tasks, EnterCustom());
}

TEST_F(LightingChangesTest, NothingIsQueuedWhenTheDatabaseFails) {
  db_.CloseIfOpen();
  EXPECT_EQ(SetBrightness(db_, Target(0, 1), 2).result, LightingResult::kNotStored);
  EXPECT_EQ(SetColour(db_, Target(0, 1), 0).tasks, Tasks{});
  EXPECT_EQ(ChooseMode(db_, profile_, 0, 1).tasks, Tasks{});
  EXPECT_EQ(SetLightingSwitch(db_, profile_, 0, true).tasks, Tasks{});
  EXPECT_EQ(LoadModeList(db_, profile_, 0).result, LightingResult::kNotStored);
}

TEST_F(LightingChangesTest, JobsReportWhatTheKeyboardDid) {
  EXPECT_EQ(Run(LightingModeTask(profile_, 0, kPerKeyLightingMode)), LightingResult::kNothingToDo);
  EXPECT_EQ(Run(LightingModeTask(profile_, 1, 9)), LightingResult::kNoRow);
  EXPECT_EQ(Run(CustomModeTask(profile_ + 50)), LightingResult::kNoRow);
  simulator_->DropReplies(1);
  EXPECT_EQ(Run(LightingModeTask(profile_, 0, 2)), LightingResult::kNoReply);
  simulator_->Unplug(sim::SimConnection::kWired);
  EXPECT_EQ(Run(LightingModeTask(profile_, 0, 2)), LightingResult::kNoKeyboard);
}

}  // namespace
}  // namespace quorvex::testing
