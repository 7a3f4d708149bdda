// Lighting rows, per-key colours, custom light and music layer.
#include <gtest/gtest.h>

#include "db/profile_database.h"
#include "db_test_support.h"

namespace quorvex::testing {
namespace {

LightRecord Light(int profile, int group, int mode, int status = 0) {
  LightRecord r;
  r.profile = profile;
  r.name = L"mode " + std::to_wstring(mode);
  r.group = group;
  r.mode = mode;
  r.brightness = 4;
  r.speed = 3;
  r.direction = 2;
  r.colorful = 1;
  r.color_index = 8;
  r.color_value = 0x00FF00;
  r.config_function = 0x11;
  r.reserved = 6;
  r.status = status;
  return r;
}

using LightingRecordsTest = DatabaseTest;

TEST_F(LightingRecordsTest, LightRowRoundTripAndUpdate) {
  const int id = db_.InsertLightRow(Light(1, 0, 3, 1));
  ASSERT_GT(id, 0);
  ASSERT_GT(db_.InsertLightRow(Light(1, 0, 4)), 0);
  ASSERT_GT(db_.InsertLightRow(Light(2, 0, 3)), 0);
  EXPECT_EQ(db_.CountLightRows(1), 2);

  LightRecord row;
  ASSERT_TRUE(db_.ReadLightRow(1, 0, 3, row));
  EXPECT_EQ(row.id, id);
  EXPECT_EQ(row.name, L"mode 3");
  EXPECT_EQ(row.group, 0);
  EXPECT_EQ(row.mode, 3);
  EXPECT_EQ(row.brightness, 4);
  EXPECT_EQ(row.speed, 3);
  EXPECT_EQ(row.direction, 2);
  EXPECT_EQ(row.colorful, 1);
  EXPECT_EQ(row.color_index, 8);
  EXPECT_EQ(row.color_value, 0x00FF00);
  EXPECT_EQ(row.config_function, 0x11);
  EXPECT_EQ(row.reserved, 6);
  EXPECT_EQ(row.status, 1);

  LightRecord change;
  change.profile = 1;
  change.brightness = 1;
  change.speed = 1;
  change.color_value = 0xFFFFFF;
  change.reserved = 2;
  change.status = 0;  // not an updated column
  ASSERT_TRUE(db_.UpdateLightRow(0, 3, change));
  ASSERT_TRUE(db_.ReadLightRow(1, 0, 3, row));
  EXPECT_EQ(row.brightness, 1);
  EXPECT_EQ(row.color_value, 0xFFFFFF);
  EXPECT_EQ(row.reserved, 2);
  EXPECT_EQ(row.status, 1);
  EXPECT_EQ(row.name, L"mode 3");
  ASSERT_TRUE(db_.ReadLightRow(2, 0, 3, row));
  EXPECT_EQ(row.brightness, 4);  // other profile untouched
}

TEST_F(LightingRecordsTest, ModeSelection) {
  for (int mode = 1; mode <= 3; ++mode)
    ASSERT_GT(db_.InsertLightRow(Light(1, 0, mode, mode == 1)), 0);
  ASSERT_GT(db_.InsertLightRow(Light(1, 1, 2, 1)), 0);
  EXPECT_EQ(db_.ReadSelectedLightMode(1, 2), 0);  // group without a selected row

  EXPECT_TRUE(db_.SelectLightMode(1, 0, 3));
  EXPECT_EQ(db_.ReadSelectedLightMode(1, 0), 3);
  EXPECT_EQ(db_.ReadSelectedLightMode(1, 1), 2);  // other group keeps its mode
  // A mode without a row clears the group's selection and still succeeds.
  EXPECT_TRUE(db_.SelectLightMode(1, 0, 9));
  EXPECT_EQ(db_.ReadSelectedLightMode(1, 0), 0);

  std::vector<LightRecord> rows(4);
  ASSERT_EQ(db_.ReadLightRows(1, 0, rows), 3);
  EXPECT_EQ(rows[2].mode, 3);
}

TEST_F(LightingRecordsTest, KeyColors) {
  EXPECT_EQ(db_.InsertKeyColors({}), 0);
  EXPECT_EQ(
      db_.InsertKeyColors({{0, 1, 0, 4, 0xFF0000}, {0, 1, 0, 5, 0x00FF00}, {0, 1, 1, 4, 0x0000FF}}),
      3);
  EXPECT_EQ(RawQuery(File(),
                     "SELECT profile, userlight_id, key_code, key_rgb FROM "
                     "t_userlightrgb_data ORDER BY userlightrgb_id LIMIT 1"),
            (std::vector<std::vector<std::string>>{{"1", "0", "4", "16711680"}}));
  EXPECT_TRUE(db_.DeleteKeyColors(1, 0));
  EXPECT_EQ(RawValue(File(), "SELECT group_concat(userlight_id) FROM t_userlightrgb_data"), "1");
}

TEST_F(LightingRecordsTest, MusicLayer) {
  const int id = db_.InsertMusicLayer(2, L"Profile");
  ASSERT_GT(id, 0);
  MusicLayerRecord layer;
  ASSERT_TRUE(db_.ReadMusicLayer(id, layer));
  EXPECT_EQ(layer.profile, 2);
  EXPECT_EQ(layer.name, L"Profile");
  EXPECT_EQ(layer.device_index, 0);
  EXPECT_EQ(layer.foreground_mode, 4);
  EXPECT_EQ(layer.foreground_amplitude, 300);
  EXPECT_EQ(layer.background_mode, 0);
  EXPECT_EQ(layer.background_brightness, 100);
  EXPECT_EQ(layer.light_brightness, 100);

  MusicLayerRecord change{0, 0, L"ignored", 1, 2, 150, 3, 40, 60};
  EXPECT_TRUE(db_.UpdateMusicLayer(id, change));
  ASSERT_TRUE(db_.ReadMusicLayer(id, layer));
  EXPECT_EQ(layer.profile, 2);
  EXPECT_EQ(layer.name, L"Profile");
  EXPECT_EQ(layer.device_index, 1);
  EXPECT_EQ(layer.foreground_mode, 2);
  EXPECT_EQ(layer.foreground_amplitude, 150);
  EXPECT_EQ(layer.background_mode, 3);
  EXPECT_EQ(layer.background_brightness, 40);
  EXPECT_EQ(layer.light_brightness, 60);
  EXPECT_FALSE(db_.ReadMusicLayer(id + 1, layer));
}

}  // namespace
}  // namespace quorvex::testing
