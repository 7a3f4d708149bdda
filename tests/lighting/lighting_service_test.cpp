// The lighting service as the lighting page and quorvexctl use it, over the runtime's
// worker and the simulated keyboard: changes are queued only for the active profile,
// continuous colour input queues at most one task yet the keyboard ends with the last
// colour, the per-key mode shows black keys before the keyboard's own colours, and a
// profile's activation sends its mode (and, in the per-key mode, its stored colours).
#include "lighting/lighting_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/services_fixture.h"

namespace quorvex::testing {
namespace {

constexpr int kKeyA = 0x04, kKeyB = 0x05, kKeyC = 0x06;

// The key view's calls, in order: "clear", or "show N" with the number of keys.
class RecordingKeyView : public KeyColourView {
 public:
  void ClearKeyColours() override { calls.push_back("clear"); }
  void ShowKeyColours(std::span<const KeyColour> keys) override {
    calls.push_back("show " + std::to_string(keys.size()));
    shown.assign(keys.begin(), keys.end());
  }
  std::vector<std::string> calls;
  std::vector<KeyColour> shown;
};

class LightingServiceTest : public ServicesTest {
 protected:
  LightingServiceTest() {
    lighting_.Register();
    lighting_.SetKeyColourView(&key_view_);
  }

  void SetUp() override {
    Connect();
    profile_ = database_.ReadActiveProfile();
    ASSERT_GT(profile_, 0);
    // As the page loads a profile's modes: the default table first.
    for (int profile : {1, 2}) ASSERT_EQ(lighting_.Modes(profile, 0).result, LightingResult::kDone);
    sim_.simulator->ClearTraffic();
  }

  ColourValue KeyboardColour(int key) {
    const auto& table = sim_.simulator->State().key_colours;
    const auto at = 3 * static_cast<std::size_t>(state().Layout()->colorIndexByCode.at(key));
    return ColourFromRgb(table[at], table[at + 1], table[at + 2]);
  }
  std::vector<ViewKey> ViewOf(std::initializer_list<int> checked) {
    std::vector<ViewKey> view;
    for (int key : {kKeyA, kKeyB, kKeyC}) {
      view.push_back({key, 0, std::find(checked.begin(), checked.end(), key) != checked.end()});
    }
    return view;
  }

  RecordingKeyView key_view_;
  LightingService lighting_{runtime_};
  int profile_ = 0;
};

TEST_F(LightingServiceTest, OnlyTheActiveProfilesChangesReachTheKeyboard) {
  const int other = profile_ == 1 ? 2 : 1;
  const LightingChange stored = lighting_.SetBrightness({other, 0, 1}, 2);
  EXPECT_EQ(stored.result, LightingResult::kDone);
  EXPECT_FALSE(stored.queued);
  EXPECT_TRUE(worker().Queue().Snapshot().empty());

  const LightingChange sent = lighting_.ChooseMode(profile_, 0, 5);
  ASSERT_EQ(sent.result, LightingResult::kDone);
  EXPECT_TRUE(sent.queued);
  EXPECT_EQ(worker().Queue().Snapshot(), std::vector<int>{kTaskSendLightingMode});
  Settle();
  EXPECT_EQ(sim_.simulator->State().lighting[0].mode, 5);
  EXPECT_EQ(lighting_.LastModeSend(), LightingResult::kDone);
}

TEST_F(LightingServiceTest, APaletteDragBehindOtherWorkQueuesOneTaskThatSendsTheLastColour) {
  ASSERT_EQ(lighting_.ChooseMode(profile_, 0, 2).result, LightingResult::kDone);
  Settle();
  worker().QueueTask(kTaskReadKeyColours, {.profile_id = profile_});  // the worker is busy
  for (ColourValue colour : {0x0000FFu, 0x00FF00u, 0xFF0000u, 0xFFFFFFu, 0x00FF00u}) {
    ASSERT_TRUE(lighting_.SetColour({profile_, 0, 2}, colour).queued);
  }
  EXPECT_EQ(worker().Queue().Snapshot(),
            (std::vector<int>{kTaskReadKeyColours, kTaskSendLightingMode}));
  Settle();
  EXPECT_EQ(sim_.simulator->State().lighting[0].hue, 85) << "pure green, the last colour";
  EXPECT_EQ(sim_.simulator->State().lighting[0].single_colour, 1);
}

TEST_F(LightingServiceTest, EnteringThePerKeyModeShowsBlackKeysThenTheKeyboardsColours) {
  ASSERT_EQ(lighting_.ChooseMode(profile_, 0, 1).result, LightingResult::kDone);
  Settle();
  const std::vector<KeyColour> b_coloured = {{kKeyB, 0x123456}};
  ASSERT_EQ(lighting_.ColourKeys(profile_, ViewOf({}), b_coloured).result, LightingResult::kDone);
  Settle();
  key_view_.calls.clear();

  const LightingChange entered = lighting_.ChooseMode(profile_, 0, kPerKeyLightingMode);
  EXPECT_EQ(worker().Queue().Snapshot(),
            (std::vector<int>{kTaskSendCustomLighting, kTaskReadKeyColours}));
  EXPECT_TRUE(entered.queued);
  Settle();
  EXPECT_EQ(sim_.simulator->State().lighting[0].mode, 0x0E);
  ASSERT_EQ(key_view_.calls.size(), 2u);
  EXPECT_EQ(key_view_.calls[0], "clear");
  const auto b = std::ranges::find(key_view_.shown, kKeyB, &KeyColour::key_code);
  ASSERT_NE(b, key_view_.shown.end());
  EXPECT_EQ(b->colour, 0x123456u);
  EXPECT_EQ(lighting_.LastKeyColoursRead()->result, LightingResult::kDone);
}

TEST_F(LightingServiceTest, RapidKeyColoursQueueOneTaskAndTheKeyboardEndsWithTheLastOnes) {
  ASSERT_EQ(lighting_.ChooseMode(profile_, 0, kPerKeyLightingMode).result, LightingResult::kDone);
  Settle();
  worker().QueueTask(kTaskSendCustomLighting, {.profile_id = profile_});  // busy
  std::vector<ViewKey> view = ViewOf({kKeyA, kKeyB});
  for (ColourValue colour : {0x000001u, 0x000002u, 0x000003u}) {
    view = lighting_.ColourCheckedKeys(profile_, view, colour).view;
  }
  // B is unchecked and C checked while the task still waits: B keeps its colour.
  view[1].checked = false;
  view[2].checked = true;
  view = lighting_.ColourCheckedKeys(profile_, view, 0x000004).view;

  EXPECT_EQ(worker().Queue().Snapshot(),
            (std::vector<int>{kTaskSendCustomLighting, kTaskSendKeyColour}));
  Settle();
  EXPECT_EQ(KeyboardColour(kKeyA), 0x000004u);
  EXPECT_EQ(KeyboardColour(kKeyB), 0x000003u);
  EXPECT_EQ(KeyboardColour(kKeyC), 0x000004u);
}

TEST_F(LightingServiceTest, ActivationSendsTheProfilesModeOfTheCurrentZone) {
  ASSERT_EQ(lighting_.ChooseMode(profile_, 0, 7).result, LightingResult::kDone);
  ASSERT_EQ(lighting_.ChooseMode(profile_, 1, 3).result, LightingResult::kDone);
  Settle();
  sim_.simulator->ClearTraffic();

  lighting_.SetCurrentZone(0);
  EXPECT_EQ(lighting_.ApplyProfileLighting(profile_), LightingResult::kDone);
  EXPECT_EQ(CommandsWrittenTo(sim::SimPort::kWiredCommand), (std::vector<uint8_t>{0x16, 0x0B}));
  EXPECT_EQ(sim_.simulator->State().lighting[0].mode, 7);

  lighting_.SetCurrentZone(1);
  EXPECT_EQ(lighting_.ApplyProfileLighting(profile_), LightingResult::kDone);
  EXPECT_EQ(sim_.simulator->State().lighting[1].mode, 3);
  lighting_.SetCurrentZone(0);

  // Lighting off sends mode 0 of the zone; the per-key mode goes as the keyboard's 0x0E.
  ASSERT_TRUE(database_.UpdateConfigValue(profile_, L"enable_light", L"0"));
  EXPECT_EQ(lighting_.ApplyProfileLighting(profile_), LightingResult::kDone);
  EXPECT_EQ(sim_.simulator->State().lighting[0].mode, 0);
  ASSERT_TRUE(database_.UpdateConfigValue(profile_, L"enable_light", L"1"));
  ASSERT_TRUE(database_.SelectLightMode(profile_, 0, kPerKeyLightingMode));
  EXPECT_EQ(lighting_.ApplyProfileLighting(profile_), LightingResult::kDone);
  EXPECT_EQ(sim_.simulator->State().lighting[0].mode, 0x0E);
  EXPECT_TRUE(worker().Queue().Snapshot().empty()) << "sent at once, on the worker";
}

// The keyboard's per-key table holds the colours of the profile it had before: a profile
// that becomes active in the per-key mode sends its mode, then its stored colours.
TEST_F(LightingServiceTest, ActivationInThePerKeyModeSendsTheStoredKeyColoursAfterTheMode) {
  constexpr int kNoColourIndex = 0x73;  // F24: not in the shipped layout's colour table
  const std::vector<KeyColour> keyboard_had = {{kKeyA, 0x0000FF}, {kKeyC, 0xABCDEF}};
  ASSERT_EQ(lighting_.ColourKeys(profile_, ViewOf({}), keyboard_had).result, LightingResult::kDone);
  Settle();
  ASSERT_EQ(KeyboardColour(kKeyC), 0xABCDEFu);

  const int next = profile_ == 1 ? 2 : 1;
  const std::vector<KeyColour> stored = {
      {kKeyA, 0x112233}, {kKeyB, 0x445566}, {kNoColourIndex, 0x778899}};
  ASSERT_EQ(lighting_.ColourKeys(next, ViewOf({}), stored).result, LightingResult::kDone);
  ASSERT_TRUE(database_.SelectLightMode(next, 0, kPerKeyLightingMode));
  ASSERT_TRUE(database_.SetActiveProfile(next));
  sim_.simulator->ClearTraffic();

  EXPECT_EQ(lighting_.ApplyProfileLighting(next), LightingResult::kDone);
  EXPECT_EQ(lighting_.LastProfileLighting(), LightingResult::kDone);
  // One colour command per key of the stored copy (A, B and the black C), none for F24.
  EXPECT_EQ(CommandsWrittenTo(sim::SimPort::kWiredCommand),
            (std::vector<uint8_t>{0x16, 0x0B, 0x14, 0x14, 0x14}));
  EXPECT_EQ(sim_.simulator->State().lighting[0].mode, 0x0E);
  EXPECT_EQ(KeyboardColour(kKeyA), 0x112233u);
  EXPECT_EQ(KeyboardColour(kKeyB), 0x445566u);
  EXPECT_EQ(KeyboardColour(kKeyC), 0u);
  EXPECT_TRUE(worker().Queue().Snapshot().empty()) << "sent at once, on the worker";

  // A profile without stored colours gets the mode alone.
  const int third = 3;
  ASSERT_EQ(lighting_.Modes(third, 0).result, LightingResult::kDone);
  ASSERT_TRUE(database_.SelectLightMode(third, 0, kPerKeyLightingMode));
  sim_.simulator->ClearTraffic();
  EXPECT_EQ(lighting_.ApplyProfileLighting(third), LightingResult::kDone);
  EXPECT_EQ(CommandsWrittenTo(sim::SimPort::kWiredCommand), (std::vector<uint8_t>{0x16, 0x0B}));
}

TEST_F(LightingServiceTest, ActivationIsNotDoneUntilTheKeyboardTookEveryKeyColour) {
  const std::vector<KeyColour> stored = {{kKeyA, 0x112233}};
  ASSERT_EQ(lighting_.ColourKeys(profile_, ViewOf({}), stored).result, LightingResult::kDone);
  Settle();
  ASSERT_TRUE(database_.SelectLightMode(profile_, 0, kPerKeyLightingMode));

  // The mode is answered, the first key colour is not: the keys after it are not sent.
  backend_->AfterNextWrite(kWiredPath, [this] {
    backend_->AfterNextWrite(kWiredPath, [this] { sim_.simulator->DropReplies(1); });
  });
  sim_.simulator->ClearTraffic();
  EXPECT_EQ(lighting_.ApplyProfileLighting(profile_), LightingResult::kNoReply);
  EXPECT_EQ(lighting_.LastProfileLighting(), LightingResult::kNoReply);
  EXPECT_EQ(CommandsWrittenTo(sim::SimPort::kWiredCommand),
            (std::vector<uint8_t>{0x16, 0x0B, 0x14}));

  // A mode the keyboard did not take sends no colours.
  sim_.simulator->DropReplies(1);
  sim_.simulator->ClearTraffic();
  EXPECT_EQ(lighting_.ApplyProfileLighting(profile_), LightingResult::kNoReply);
  const std::vector<uint8_t> written = CommandsWrittenTo(sim::SimPort::kWiredCommand);
  EXPECT_EQ(std::ranges::count(written, uint8_t{0x14}), 0);
}

}  // namespace
}  // namespace quorvex::testing
