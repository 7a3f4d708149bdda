// The per-key custom mode against the simulated keyboard: entering it, key hits in
// selection mode, colours given to the checked keys, and the stored copy.
#include "lighting/custom_lighting.h"

#include <gtest/gtest.h>

#include "lighting/lighting_changes.h"
#include "lighting_fixture.h"

namespace quorvex::testing {
namespace {

class CustomLightingTest : public LightingTest {
 protected:
  void SetUp() override {
    LightingTest::SetUp();
    ASSERT_EQ(EnsureDefaultModes(db_, profile_), LightingResult::kDone);
  }

  // Enters the per-key mode as the page does and runs its tasks; the key view then
  // holds the keyboard's colours.
  void EnterCustomMode() {
    const LightingChange change = ChooseMode(db_, profile_, 0, kPerKeyLightingMode);
    ASSERT_EQ(change.result, LightingResult::kDone);
    ASSERT_EQ(Run(change.tasks),
              (std::vector<LightingResult>{LightingResult::kDone, LightingResult::kDone}));
    view_.clear();
    for (const KeyColour& key : last_read_.keys) view_.push_back({key.key_code, key.colour, false});
  }
  void Check(std::initializer_list<int> codes) {
    for (int code : codes) {
      std::ranges::find(view_, code, &ViewKey::key_code)->checked = true;
    }
  }
  ColourValue ViewColour(int code) const {
    return std::ranges::find(view_, code, &ViewKey::key_code)->colour;
  }
  std::vector<std::pair<int, int>> ViewAsStored() const {
    std::vector<std::pair<int, int>> rows;
    for (const ViewKey& key : view_) rows.emplace_back(key.key_code, static_cast<int>(key.colour));
    return rows;
  }

  std::vector<ViewKey> view_;
};

TEST_F(CustomLightingTest, EnteringShowsBlackKeysThenTheKeyboardsColours) {
  PokeKeyColour(kKeyA, 0x0000FF);
  PokeKeyColour(kKeyEsc, 0x123456);

  // Refreshing the controls for the per-key mode resets every key to black first.
  const auto controls = ReadParameterControls(db_, profile_, 0, kPerKeyLightingMode);
  ASSERT_TRUE(controls);
  EXPECT_TRUE(controls->per_key);
  EXPECT_TRUE(controls->palette_shown);

  simulator_->ClearTraffic();
  EnterCustomMode();
  EXPECT_EQ(simulator_->State().lighting[0].mode, 0x0E);
  EXPECT_EQ(Written().front()[1], 0x16);
  EXPECT_EQ(view_.size(), layout_.keys.size());
  EXPECT_EQ(ViewColour(kKeyA), 0x0000FFu);
  EXPECT_EQ(ViewColour(kKeyEsc), 0x123456u);
  EXPECT_EQ(ViewColour(kKeyB), 0u);
  EXPECT_EQ(StoredCopy(), ViewAsStored()) << "one row per key, in index order";
}

TEST_F(CustomLightingTest, ATableNotReadToTheEndLeavesTheStoredCopy) {
  EnterCustomMode();
  const auto stored = StoredCopy();
  PokeKeyColour(kKeyA, 0xFFFFFF);
  simulator_->DropReplies(1);

  EXPECT_EQ(Run(ReadKeyColoursTask(profile_)), LightingResult::kNoReply);
  EXPECT_EQ(last_read_.chunks_read, 0);
  EXPECT_TRUE(last_read_.keys.empty()) << "the view keeps its black keys";
  EXPECT_EQ(StoredCopy(), stored);

  simulator_->Unplug(sim::SimConnection::kWired);
  EXPECT_EQ(Run(ReadKeyColoursTask(profile_)), LightingResult::kNoKeyboard);
  EXPECT_EQ(StoredCopy(), stored);
}

TEST_F(CustomLightingTest, ColourGoesToEveryCheckedKeyInTheViewTheCopyAndTheKeyboard) {
  EnterCustomMode();
  Check({kKeyA, kKeyB, kKeyEsc});
  // The current key is A, the last one hit.
  const KeyHit hit = HitKey(db_, profile_, kPerKeyLightingMode, kKeyA, view_);
  ASSERT_EQ(hit.result, LightingResult::kDone);
  EXPECT_EQ(hit.colour_inputs_enabled, true);
  Run(hit.tasks);

  simulator_->ClearTraffic();
  const KeyColouring colouring = ColourCheckedKeys(db_, profile_, view_, 0x00FF00);
  ASSERT_EQ(colouring.result, LightingResult::kDone);
  view_ = colouring.view;
  for (int code : {kKeyA, kKeyB, kKeyEsc}) EXPECT_EQ(ViewColour(code), 0x00FF00u) << code;
  EXPECT_EQ(ViewColour(kKeyC), 0u);
  EXPECT_EQ(StoredCopy(), ViewAsStored());

  ASSERT_EQ(colouring.tasks.size(), 1u);
  EXPECT_EQ(colouring.tasks[0].rule, QueueRule::kIfIdle);
  EXPECT_EQ(Run(colouring.tasks[0].task), LightingResult::kDone);
  // The current key is sent, and so are the other two checked keys, so the keyboard
  // shows what the view and the copy hold.
  EXPECT_EQ(last_sent_.sent, (std::vector<int>{kKeyEsc, kKeyA, kKeyB}));
  EXPECT_EQ(CommandsWritten(), (std::vector<int>{0x14, 0x14, 0x14}));
  for (int code : {kKeyA, kKeyB, kKeyEsc}) EXPECT_EQ(SimKeyColour(code), 0x00FF00u) << code;
  EXPECT_EQ(SimKeyColour(kKeyC), 0u);
}

TEST_F(CustomLightingTest, AKeyWithoutAColourIndexIsNeverSent) {
  EnterCustomMode();
  view_.push_back({kNotInLayout, 0, true});
  Check({kKeyA});
  simulator_->ClearTraffic();

  const KeyColouring colouring = ColourCheckedKeys(db_, profile_, view_, 0xFF0000);
  ASSERT_EQ(colouring.result, LightingResult::kDone);
  EXPECT_EQ(StoredCopy().back(), std::make_pair(kNotInLayout, 0xFF0000)) << "the view's copy";
  Run(colouring.tasks);
  EXPECT_EQ(last_sent_.sent, std::vector<int>{kKeyA});
  EXPECT_EQ(last_sent_.no_index, std::vector<int>{kNotInLayout});

  // Hitting it asks for task 15, which then sends nothing.
  const KeyHit hit = HitKey(db_, profile_, kPerKeyLightingMode, kNotInLayout, colouring.view);
  Run(hit.tasks);
  EXPECT_EQ(last_sent_.result, LightingResult::kNothingToDo);
  EXPECT_EQ(CommandsWritten(), std::vector<int>{0x14}) << "only key A's colour";
}

TEST_F(CustomLightingTest, KeyHitsStoreTheViewAndFollowTheChecks) {
  EnterCustomMode();
  // Outside the per-key mode a hit does nothing at all.
  const KeyHit ordinary = HitKey(db_, profile_, 127, kKeyA, view_);
  EXPECT_EQ(ordinary.result, LightingResult::kNothingToDo);
  EXPECT_FALSE(ordinary.colour_inputs_enabled.has_value());

  view_[3].colour = 0x0A0B0C;  // the view's own colours are what is stored
  KeyHit hit = HitKey(db_, profile_, kPerKeyLightingMode, view_[3].key_code, view_);
  EXPECT_EQ(hit.colour_inputs_enabled, false) << "no key checked";
  EXPECT_EQ(StoredCopy(), ViewAsStored());
  EXPECT_EQ(hit.tasks, (std::vector<LightingTaskRequest>{
                           {KeyColourTask(profile_, {{view_[3].key_code, 0x0A0B0C}})}}));

  Check({kKeyB});
  hit = HitKey(db_, profile_, kPerKeyLightingMode, 0, view_);
  EXPECT_EQ(hit.colour_inputs_enabled, true);
  EXPECT_TRUE(hit.tasks.empty()) << "no current key, nothing to send";

  EXPECT_EQ(ColourCheckedKeys(db_, profile_, {}, 0xFFFFFF).result, LightingResult::kNothingToDo);
}

TEST_F(CustomLightingTest, AFailedStoreQueuesNothing) {
  EnterCustomMode();
  Check({kKeyA});
  db_.CloseIfOpen();
  EXPECT_EQ(ColourCheckedKeys(db_, profile_, view_, 0xFFFFFF).tasks.size(), 0u);
  const KeyHit hit = HitKey(db_, profile_, kPerKeyLightingMode, kKeyA, view_);
  EXPECT_EQ(hit.result, LightingResult::kNotStored);
  EXPECT_TRUE(hit.tasks.empty());
}

}  // namespace
}  // namespace quorvex::testing
