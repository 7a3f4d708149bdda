// The layout of a new file, opening an existing one, the default profiles and the
// factory reset.
#include <gtest/gtest.h>

#include <algorithm>

#include "db/profile_database.h"
#include "db_test_support.h"

namespace quorvex::testing {
namespace {

struct TableLayout {
  std::string name;
  std::vector<std::string> columns;  // "name TYPE", in order
};

const std::vector<TableLayout> kTables = {
    {"t_config_data", {"config_id INTEGER", "profile INTEGER", "key TEXT", "value TEXT"}},
    {"t_profile_data",
     {"profile INTEGER", "name TEXT", "status INTEGER", "app TEXT", "icon_image TEXT",
      "bkg_image TEXT", "type INTEGER"}},
    {"t_key_macro_data",
     {"key_id INTEGER", "profile INTEGER", "fn_layer INTEGER", "key_code INTEGER",
      "layout_value INTEGER", "layout_desc TEXT", "macro_type INTEGER", "macro_value INTEGER",
      "macro_value2 INTEGER", "macro_value3 INTEGER", "macro_desc TEXT"}},
    {"t_key_otherdata", {"macro_value INTEGER", "macro_desc TEXT", "param TEXT", "type INTEGER"}},
    {"t_magnetic_key_data",
     {"macro_id INTEGER", "profile INTEGER", "fn_layer INTEGER", "macro_type INTEGER",
      "key1_value INTEGER", "key2_value INTEGER", "key1_name TEXT", "key2_name TEXT",
      "reserved INTEGER"}},
    {"t_key_item_data",
     {"keyitem_id INTEGER", "macro_id INTEGER", "trigger_state1 INTEGER", "trigger_state2 INTEGER",
      "trigger_state3 INTEGER", "trigger_state4 INTEGER", "key_value INTEGER", "key_name TEXT"}},
    {"t_macro_data",
     {"macro_id INTEGER", "name TEXT", "play_type INTEGER", "play_times INTEGER",
      "delay_type INTEGER", "delay_time INTEGER"}},
    {"t_macrorecord",
     {"record_id INTEGER", "macro_id INTEGER", "type INTEGER", "record_index INTEGER", "desc TEXT",
      "value INTEGER", "delay_time INTEGER"}},
    {"t_light_data",
     {"light_id INTEGER", "profile INTEGER", "name TEXT", "type INTEGER", "mode INTEGER",
      "brightness INTEGER", "speed INTEGER", "direction INTEGER", "colorful INTEGER",
      "colorindex INTEGER", "color_value INTEGER", "config_func INTEGER", "reserved INTEGER",
      "status INTEGER"}},
    {"t_userlight_data",
     {"userlight_id INTEGER", "profile INTEGER", "name TEXT", "speed INTEGER", "brightness INTEGER",
      "status INTEGER"}},
    {"t_userlightrgb_data",
     {"userlightrgb_id INTEGER", "profile INTEGER", "userlight_id INTEGER", "key_code INTEGER",
      "key_rgb INTEGER"}},
    {"t_customlight_data",
     {"customlight_id INTEGER", "profile INTEGER", "name TEXT", "speed INTEGER",
      "brightness INTEGER", "status INTEGER"}},
    {"t_customrgb_data",
     {"customrgb_id INTEGER", "customlight_id INTEGER", "keycode INTEGER", "rgbvalue INTEGER",
      "light_mode INTEGER", "colortype INTEGER", "light_type INTEGER"}},
    {"t_musiclayer_data",
     {"layer_id INTEGER", "profile INTEGER", "name TEXT", "deviceindex INTEGER", "foremode INTEGER",
      "fore_amplitude INTEGER", "backmode INTEGER", "backb_right INTEGER", "light_right INTEGER",
      "sel INTEGER"}},
    {"t_auroralayer_data",
     {"layer_id INTEGER", "profile INTEGER", "name TEXT", "layer_mode INTEGER",
      "layer_scale INTEGER", "colorful INTEGER", "colorvalue INTEGER", "rect_x INTEGER",
      "rect_y INTEGER", "rect_width INTEGER", "rect_height INTEGER"}},
    {"t_ledlayer_data",
     {"led_id INTEGER", "profile INTEGER", "type INTEGER", "name TEXT", "frame_size INTEGER",
      "file_dir TEXT", "first_file TEXT"}},
    {"t_ledframe_data",
     {"frame_id INTEGER", "led_id INTEGER", "name TEXT", "delay_time INTEGER",
      "frame_index INTEGER", "file_name TEXT"}},
    {"t_tftscreen_data",
     {"tft_id INTEGER", "profile INTEGER", "frame_size INTEGER", "file_name TEXT"}},
};

// index name, table, column
const std::vector<std::vector<std::string>> kIndexes = {
    {"profileindex", "t_profile_data", "profile"},
    {"keyindex", "t_key_macro_data", "key_id"},
    {"otheridindex", "t_key_otherdata", "macro_value"},
    {"magnetic_keyindex", "t_magnetic_key_data", "macro_id"},
    {"key_itemindex", "t_key_item_data", "macro_id"},
    {"macroidindex", "t_macro_data", "macro_id"},
    {"macrorecordindex", "t_macrorecord", "record_id"},
    {"lightindex", "t_light_data", "light_id"},
    {"userlightindex", "t_userlight_data", "userlight_id"},
    {"userlightrgbindex", "t_userlightrgb_data", "userlightrgb_id"},
    {"customlightindex", "t_customlight_data", "customlight_id"},
    {"customrgbindex", "t_customrgb_data", "customrgb_id"},
    {"musiclayerindex", "t_musiclayer_data", "layer_id"},
    {"auroralayerindex", "t_auroralayer_data", "layer_id"},
};

using SchemaTest = DatabaseTest;

TEST_F(SchemaTest, NewFileHoldsExactlyTheTablesAndIndexes) {
  std::vector<std::string> expected_tables;
  for (const auto& table : kTables) {
    expected_tables.push_back(table.name);
    std::vector<std::string> columns;
    for (const auto& row : RawQuery(File(), "PRAGMA table_info(" + table.name + ")")) {
      columns.push_back(row.at(1) + " " + row.at(2));
    }
    EXPECT_EQ(columns, table.columns) << table.name;
    EXPECT_EQ(RawValue(File(),
                       "SELECT sql LIKE '%INTEGER PRIMARY KEY AUTOINCREMENT%' FROM "
                       "sqlite_master WHERE name = '" +
                           table.name + "'"),
              "1")
        << table.name;
  }
  std::vector<std::string> tables;
  for (const auto& row : RawQuery(File(),
                                  "SELECT name FROM sqlite_master WHERE type = 'table' "
                                  "AND name NOT LIKE 'sqlite_%'")) {
    tables.push_back(row.at(0));
  }
  std::sort(tables.begin(), tables.end());
  std::sort(expected_tables.begin(), expected_tables.end());
  EXPECT_EQ(tables, expected_tables);

  auto indexes = RawQuery(File(),
                          "SELECT m.name, m.tbl_name, i.name FROM sqlite_master m, "
                          "pragma_index_info(m.name) i WHERE m.type = 'index' ORDER BY m.name");
  auto expected_indexes = kIndexes;
  std::sort(expected_indexes.begin(), expected_indexes.end());
  EXPECT_EQ(indexes, expected_indexes);
  EXPECT_EQ(RawValue(File(), "SELECT count(*) FROM sqlite_master WHERE type = 'index'"), "14");
}

TEST_F(SchemaTest, FileUsesWriteAheadLogging) {
  EXPECT_EQ(RawValue(File(), "PRAGMA journal_mode"), "wal");
}

TEST_F(SchemaTest, ReopeningAnExistingFileDoesNotRunTheSchema) {
  ASSERT_TRUE(RawQuery(File(), "DROP TABLE t_tftscreen_data").empty());
  db_.CloseIfOpen();
  EXPECT_FALSE(db_.IsOpen());
  ASSERT_TRUE(db_.OpenForDevice(folder_, kModelName));
  EXPECT_EQ(RawValue(File(), "SELECT count(*) FROM sqlite_master WHERE name = 't_tftscreen_data'"),
            "0");
}

TEST_F(SchemaTest, OpeningWhileOpenKeepsTheConnection) {
  const int id = db_.InsertMacro(L"before");
  ASSERT_TRUE(db_.OpenForDevice(folder_, kModelName));
  MacroRecord macro;
  EXPECT_TRUE(db_.ReadMacro(id, macro));
  EXPECT_EQ(macro.name, L"before");
}

TEST_F(SchemaTest, MissingDbFolderFailsWithoutCreatingAFile) {
  db_.CloseIfOpen();
  const auto elsewhere = home_.Root() / "no-such-folder";
  EXPECT_FALSE(db_.OpenForDevice(elsewhere, kModelName));
  EXPECT_FALSE(db_.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(elsewhere));
  EXPECT_EQ(db_.InsertMacro(L"lost"), 0);
}

TEST_F(SchemaTest, DefaultProfiles) {
  ASSERT_TRUE(db_.CreateDefaultProfiles(L"Profil", SampleKeys(104)));

  std::vector<ProfileRecord> profiles;
  ASSERT_EQ(db_.ReadAllProfiles(profiles), 3);
  for (int i = 0; i < 3; ++i) {
    const int id = i + 1;
    SCOPED_TRACE(id);
    EXPECT_EQ(profiles[i].id, id);
    EXPECT_EQ(profiles[i].name, L"Profil " + std::to_wstring(id));
    EXPECT_EQ(profiles[i].icon_image, L"icon\\icon_profile.png");
    EXPECT_EQ(profiles[i].app, L"");
    EXPECT_EQ(profiles[i].background_image, L"");
    EXPECT_EQ(profiles[i].status, id == 1 ? 1 : 0);
    const auto where = " WHERE profile = " + std::to_string(id);
    EXPECT_EQ(RawValue(File(), "SELECT count(*) FROM t_config_data" + where), "32");
    EXPECT_EQ(RawQuery(File(),
                       "SELECT name, deviceindex, foremode, fore_amplitude, backmode, "
                       "backb_right, light_right, sel FROM t_musiclayer_data" +
                           where),
              (std::vector<std::vector<std::string>>{
                  {"Profile", "0", "4", "300", "0", "100", "100", "0"}}));
    EXPECT_EQ(
        RawQuery(File(), "SELECT name, speed, brightness, status FROM t_customlight_data" + where),
        (std::vector<std::vector<std::string>>{{"Profile", "15", "15", ""}}));
    EXPECT_EQ(db_.CountKeyMappings(id), 416);
  }
  EXPECT_EQ(db_.ReadActiveProfile(), 1);

  std::wstring value;
  EXPECT_TRUE(db_.ReadConfigValue(2, L"default_color1", value));
  EXPECT_EQ(value, L"8331093");
  EXPECT_EQ(RawQuery(File(),
                     "SELECT key, value FROM t_config_data WHERE profile = 1 "
                     "ORDER BY config_id LIMIT 2 OFFSET 30"),
            (std::vector<std::vector<std::string>>{{"default_color8", "16777215"},
                                                   {"reporte_rate", "4"}}));
}

TEST_F(SchemaTest, InitialKeyMappings) {
  ASSERT_EQ(db_.CreateInitialKeyMappings(7, {{0x04, L"A"}, {0xFF, L"Fn"}}), 8);
  std::vector<KeyMappingRecord> rows;
  ASSERT_EQ(db_.ReadLayerMappings(7, 0, rows), 2);
  EXPECT_EQ(rows[1].key_code, 0xFF);
  EXPECT_EQ(rows[1].layout_value, 0xFF);
  EXPECT_EQ(rows[1].layout_text, L"Fn");
  EXPECT_EQ(rows[1].function_type, 2);
  EXPECT_EQ(rows[1].function_value, 0xFF);
  EXPECT_EQ(rows[1].function_text, L"Fn");
  for (int layer = 1; layer < 4; ++layer) {
    ASSERT_EQ(db_.ReadLayerMappings(7, layer, rows), 2);
    EXPECT_EQ(rows[0].key_code, 0x04);
    EXPECT_EQ(rows[0].layout_text, L"A");
    EXPECT_EQ(rows[0].function_type, 2);
    EXPECT_EQ(rows[0].function_value, 0);
    EXPECT_EQ(rows[0].function_text, L"");
  }
  // A profile that has key rows is left alone.
  EXPECT_EQ(db_.CreateInitialKeyMappings(7, SampleKeys(10)), 0);
  EXPECT_EQ(db_.CountKeyMappings(7), 8);
}

TEST_F(SchemaTest, DefaultConfigTwiceDoublesTheRows) {
  ASSERT_TRUE(db_.InsertDefaultConfig(5));
  ASSERT_TRUE(db_.InsertDefaultConfig(5));
  EXPECT_EQ(RawValue(File(), "SELECT count(*) FROM t_config_data WHERE profile = 5"), "64");
  EXPECT_EQ(RawValue(File(), "SELECT count(DISTINCT key) FROM t_config_data"), "32");
}

TEST_F(SchemaTest, FactoryResetStartsAfresh) {
  ASSERT_TRUE(db_.CreateDefaultProfiles(L"Profil", SampleKeys(4)));
  ASSERT_TRUE(db_.SetActiveProfile(3));
  ASSERT_GT(db_.InsertMacro(L"gone"), 0);
  // A log left next to the file must not be replayed into the new one.
  db_.CloseIfOpen();
  WriteFile(File().string() + "-wal", "stale log");
  WriteFile(File().string() + "-shm", "stale index");

  ASSERT_TRUE(ProfileDatabase::DeleteDatabaseFile(folder_, kModelName));
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_FALSE(std::filesystem::exists(File().string() + "-wal"));
  EXPECT_FALSE(std::filesystem::exists(File().string() + "-shm"));

  ASSERT_TRUE(db_.OpenForDevice(folder_, kModelName));
  std::vector<ProfileRecord> profiles;
  EXPECT_EQ(db_.ReadAllProfiles(profiles), 0);
  EXPECT_EQ(db_.CountAllMacroEvents(), 0);
  ASSERT_TRUE(db_.CreateDefaultProfiles(L"Profil", SampleKeys(4)));
  const int active = db_.ReadActiveProfile();
  EXPECT_EQ(active, 1);
  std::wstring name;
  ASSERT_TRUE(db_.ReadProfileName(active, name));
  EXPECT_TRUE(name.ends_with(L" 1"));
}

TEST_F(SchemaTest, DefaultProfilesTakeTheIdsTheyAreGiven) {
  // Ids continue after deleted profiles; each profile gets its own rows.
  ProfileRecord old;
  old.name = L"old";
  ASSERT_EQ(db_.InsertProfile(old), 1);
  ASSERT_TRUE(db_.DeleteProfile(1));
  ASSERT_TRUE(db_.CreateDefaultProfiles(L"P", SampleKeys(2)));
  EXPECT_EQ(db_.ReadActiveProfile(), 2);
  for (int id = 2; id <= 4; ++id) {
    EXPECT_EQ(RawValue(File(),
                       "SELECT count(*) FROM t_config_data WHERE profile = " + std::to_string(id)),
              "32");
    EXPECT_EQ(db_.CountKeyMappings(id), 8);
  }
}

}  // namespace
}  // namespace quorvex::testing
