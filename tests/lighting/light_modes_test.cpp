// A profile's light modes: the default table on first load, the mode list of a zone with
// its active mode and the lighting switch, the controls a mode shows, and the R, G and B
// fields.
#include "lighting/light_modes.h"

#include <gtest/gtest.h>

#include <tuple>

#include "app/utf8.h"
#include "lighting/colour_field.h"
#include "lighting_fixture.h"

namespace quorvex::testing {
namespace {

std::vector<int> ModesOf(const std::vector<LightRecord>& rows) {
  std::vector<int> modes;
  for (const auto& row : rows) modes.push_back(row.mode);
  return modes;
}

using LightModesTest = LightingTest;

TEST_F(LightModesTest, FirstLoadInsertsTheDefaultTableOnce) {
  ASSERT_EQ(db_.CountLightRows(profile_), 0);
  const ModeList zone0 = LoadModeList(db_, profile_, kBacklightZone);
  ASSERT_EQ(zone0.result, LightingResult::kDone);
  EXPECT_EQ(ModesOf(zone0.rows),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 128}));
  EXPECT_EQ(zone0.active_mode, 1);
  EXPECT_TRUE(zone0.enabled);
  EXPECT_EQ(zone0.current_mode, 1);

  // Zone 1 has no active row, so it shows mode 0 until the user picks one.
  const ModeList zone1 = LoadModeList(db_, profile_, kSecondaryZone);
  EXPECT_EQ(ModesOf(zone1.rows), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(zone1.active_mode, 0);
  EXPECT_EQ(zone1.current_mode, 0);
  EXPECT_EQ(zone1.rows[3].name, L"122") << "key 122 is mode 3 in zone 1";
  EXPECT_EQ(db_.CountLightRows(profile_), 20) << "loading again adds nothing";

  const LightRecord custom = Row(0, 128);
  EXPECT_EQ(custom.name, L"136");
  EXPECT_EQ(custom.config_function, 0x111);
  EXPECT_EQ(std::tie(custom.brightness, custom.speed, custom.direction, custom.colorful,
                     custom.color_index, custom.color_value, custom.reserved, custom.status),
            std::make_tuple(4, 2, 0, 1, 0, 255, 0, 0));
}

TEST_F(LightModesTest, ProfileWithSomeRowsIsLeftAsItIs) {
  LightRecord row = DefaultLightRows(profile_)[5];
  ASSERT_GT(db_.InsertLightRow(row), 0);
  // Rows past the custom mode stay stored but are never listed.
  row.mode = 129;
  ASSERT_GT(db_.InsertLightRow(row), 0);
  row.mode = 200;
  row.status = 1;
  ASSERT_GT(db_.InsertLightRow(row), 0);

  const ModeList list = LoadModeList(db_, profile_, kBacklightZone);
  EXPECT_EQ(ModesOf(list.rows), std::vector<int>{5});
  EXPECT_EQ(db_.CountLightRows(profile_), 3);
  EXPECT_EQ(list.active_mode, 200) << "the stored active mode, listed or not";
}

TEST_F(LightModesTest, LightingSwitchOffShowsModeZeroAndKeepsTheActiveMode) {
  ASSERT_EQ(EnsureDefaultModes(db_, profile_), LightingResult::kDone);
  for (const wchar_t* stored : {L"0", L"", L"yes"}) {
    ASSERT_TRUE(db_.UpdateConfigValue(profile_, L"enable_light", stored));
    const ModeList list = LoadModeList(db_, profile_, kBacklightZone);
    EXPECT_FALSE(list.enabled) << "only \"1\" is on";
    EXPECT_EQ(list.current_mode, 0);
    EXPECT_EQ(list.active_mode, 1);
  }
}

TEST(ParameterControlsTest, TheDefaultTableNeverShowsDirectionButtons) {
  for (const LightRecord& row : DefaultLightRows(1)) {
    const ParameterControls c = ControlsFor(row);
    EXPECT_EQ(c.direction_buttons, DirectionButtons::kHidden) << row.group << "/" << row.mode;
  }
}

TEST(ParameterControlsTest, ConfigBitsDecideTheControls) {
  struct Case {
    const char* name;
    int zone, mode, config;
    bool brightness, speed, swatch, palette, per_key, presets, apply;
  };
  const Case cases[] = {
      {"mode 0 shows nothing", 0, 0, 0x000, false, false, false, false, false, false, false},
      {"colour modes", 0, 1, 0x033, true, true, true, true, false, true, true},
      {"sliders only", 0, 4, 0x003, true, true, false, false, false, false, false},
      {"per-key mode brings the palette", 0, 128, 0x111, true, false, false, true, true, true,
       true},
      {"zone 1 mode 3: presets alone", 1, 3, 0x000, false, false, false, false, false, true, false},
      {"zone 1 mode 4: presets alone", 1, 4, 0x000, false, false, false, false, false, true, false},
      {"zone 1 mode 2: nothing", 1, 2, 0x000, false, false, false, false, false, false, false},
      {"zone 0 mode 3 without palette", 0, 3, 0x003, true, true, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    LightRecord row = DefaultLightRows(1)[0];
    row.group = c.zone;
    row.mode = c.mode;
    row.config_function = c.config;
    row.brightness = 3;
    row.speed = 1;
    const ParameterControls got = ControlsFor(row);
    EXPECT_EQ(got.brightness_shown, c.brightness) << c.name;
    EXPECT_EQ(got.brightness, c.brightness ? 3 : 0) << c.name << ": hidden sliders sit at 0";
    EXPECT_EQ(got.speed_shown, c.speed) << c.name;
    EXPECT_EQ(got.speed, c.speed ? 1 : 0) << c.name;
    EXPECT_EQ(got.swatch_shown, c.swatch) << c.name;
    EXPECT_EQ(got.palette_shown, c.palette) << c.name;
    EXPECT_EQ(got.per_key, c.per_key) << c.name;
    EXPECT_EQ(got.preset_buttons_shown, c.presets) << c.name;
    EXPECT_EQ(got.apply_shown, c.apply) << c.name;
  }
}

TEST(ParameterControlsTest, DirectionButtonsAndTheirCheck) {
  struct Case {
    int config, direction;
    DirectionButtons buttons;
    LightDirection checked;
  };
  const Case cases[] = {
      {0x004, kDirectionLeft, DirectionButtons::kLeftRight, kDirectionLeft},
      {0x004, kDirectionUp, DirectionButtons::kLeftRight, kDirectionRight},
      {0x008, kDirectionUp, DirectionButtons::kUpDown, kDirectionUp},
      {0x008, kDirectionRight, DirectionButtons::kUpDown, kDirectionDown},
      {0x00C, kDirectionLeft, DirectionButtons::kLeftRight, kDirectionLeft},
  };
  for (const Case& c : cases) {
    LightRecord row;
    row.config_function = c.config;
    row.direction = c.direction;
    const ParameterControls got = ControlsFor(row);
    EXPECT_EQ(got.direction_buttons, c.buttons) << c.config << "/" << c.direction;
    EXPECT_EQ(got.checked_direction, c.checked) << c.config << "/" << c.direction;
  }
}

TEST(ParameterControlsTest, ColourfulModesShowRedInTheFields) {
  LightRecord row = DefaultLightRows(1)[1];
  row.color_value = 0x336699;
  row.colorful = 1;
  ParameterControls c = ControlsFor(row);
  EXPECT_EQ(c.rgb_fields, (std::array<uint8_t, 3>{255, 0, 0}));
  EXPECT_TRUE(c.colourful_checked);
  EXPECT_EQ(c.swatch_colour, 0x336699u);
  row.colorful = 0;
  c = ControlsFor(row);
  EXPECT_EQ(c.rgb_fields, (std::array<uint8_t, 3>{0x99, 0x66, 0x33}));
  EXPECT_FALSE(c.colourful_checked);
}

TEST(ColourFieldTest, NumbersAreClampedAndOtherTextCountsAsZero) {
  struct Case {
    const wchar_t* text;
    int value;
    const wchar_t* replacement;  // null: the text stays
  };
  const Case cases[] = {
      {L"300", 255, L"255"},
      {L"-5", 0, L"0"},
      {L"abc", 0, nullptr},
      {L"", 0, nullptr},
      {L"255", 255, nullptr},
      {L"0", 0, nullptr},
      {L" 42", 42, nullptr},
      {L"+7", 7, nullptr},
      {L"12ab", 12, nullptr},
      {L"99999999999999999999", 255, L"255"},
      {L"-99999999999999999999", 0, L"0"},
      {L"-0", 0, nullptr},
  };
  for (const Case& c : cases) {
    const ColourField field = ReadColourField(c.text);
    EXPECT_EQ(field.value, c.value) << "\"" << ToUtf8(c.text) << "\"";
    EXPECT_EQ(field.replacement.has_value(), c.replacement != nullptr)
        << "\"" << ToUtf8(c.text) << "\"";
    if (c.replacement != nullptr && field.replacement) {
      EXPECT_EQ(*field.replacement, c.replacement);
    }
  }
}

}  // namespace
}  // namespace quorvex::testing
