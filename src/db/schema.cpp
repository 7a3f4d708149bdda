#include "db/schema.h"

#include <sqlite3.h>

#include <string>

#include "db/profile_database.h"
#include "db/record_pattern.h"

namespace quorvex {

const std::array<const char*, 32> kSchemaStatements = {
    "CREATE TABLE IF NOT EXISTS t_config_data(config_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "profile INTEGER, key TEXT, value TEXT)",
    "CREATE TABLE IF NOT EXISTS t_profile_data(profile INTEGER PRIMARY KEY AUTOINCREMENT, "
    "name TEXT, status INTEGER, app TEXT, icon_image TEXT, bkg_image TEXT, type INTEGER)",
    "CREATE INDEX IF NOT EXISTS profileindex ON t_profile_data(profile)",
    "CREATE TABLE IF NOT EXISTS t_key_macro_data(key_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "profile INTEGER, fn_layer INTEGER, key_code INTEGER, layout_value INTEGER, "
    "layout_desc TEXT, macro_type INTEGER, macro_value INTEGER, macro_value2 INTEGER, "
    "macro_value3 INTEGER, macro_desc TEXT)",
    "CREATE INDEX IF NOT EXISTS keyindex ON t_key_macro_data(key_id)",
    "CREATE TABLE IF NOT EXISTS t_key_otherdata(macro_value INTEGER PRIMARY KEY AUTOINCREMENT, "
    "macro_desc TEXT, param TEXT, type INTEGER)",
    "CREATE INDEX IF NOT EXISTS otheridindex ON t_key_otherdata(macro_value)",
    "CREATE TABLE IF NOT EXISTS t_magnetic_key_data(macro_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "profile INTEGER, fn_layer INTEGER, macro_type INTEGER, key1_value INTEGER, "
    "key2_value INTEGER, key1_name TEXT, key2_name TEXT, reserved INTEGER)",
    "CREATE INDEX IF NOT EXISTS magnetic_keyindex ON t_magnetic_key_data(macro_id)",
    "CREATE TABLE IF NOT EXISTS t_key_item_data(keyitem_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "macro_id INTEGER, trigger_state1 INTEGER, trigger_state2 INTEGER, "
    "trigger_state3 INTEGER, trigger_state4 INTEGER, key_value INTEGER, key_name TEXT)",
    "CREATE INDEX IF NOT EXISTS key_itemindex ON t_key_item_data(macro_id)",
    "CREATE TABLE IF NOT EXISTS t_macro_data(macro_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "name TEXT, play_type INTEGER, play_times INTEGER, delay_type INTEGER, delay_time INTEGER)",
    "CREATE INDEX IF NOT EXISTS macroidindex ON t_macro_data(macro_id)",
    "CREATE TABLE IF NOT EXISTS t_macrorecord(record_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "macro_id INTEGER, type INTEGER, record_index INTEGER, desc TEXT, value INTEGER, "
    "delay_time INTEGER)",
    "CREATE INDEX IF NOT EXISTS macrorecordindex ON t_macrorecord(record_id)",
    "CREATE TABLE IF NOT EXISTS t_light_data(light_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "profile INTEGER, name TEXT, type INTEGER, mode INTEGER, brightness INTEGER, "
    "speed INTEGER, direction INTEGER, colorful INTEGER, colorindex INTEGER, "
    "color_value INTEGER, config_func INTEGER, reserved INTEGER, status INTEGER)",
    "CREATE INDEX IF NOT EXISTS lightindex ON t_light_data(light_id)",
    "CREATE TABLE IF NOT EXISTS t_userlight_data(userlight_id INTEGER PRIMARY KEY "
    "AUTOINCREMENT, profile INTEGER, name TEXT, speed INTEGER, brightness INTEGER, "
    "status INTEGER)",
    "CREATE INDEX IF NOT EXISTS userlightindex ON t_userlight_data(userlight_id)",
    "CREATE TABLE IF NOT EXISTS t_userlightrgb_data(userlightrgb_id INTEGER PRIMARY KEY "
    "AUTOINCREMENT, profile INTEGER, userlight_id INTEGER, key_code INTEGER, key_rgb INTEGER)",
    "CREATE INDEX IF NOT EXISTS userlightrgbindex ON t_userlightrgb_data(userlightrgb_id)",
    "CREATE TABLE IF NOT EXISTS t_customlight_data(customlight_id INTEGER PRIMARY KEY "
    "AUTOINCREMENT, profile INTEGER, name TEXT, speed INTEGER, brightness INTEGER, "
    "status INTEGER)",
    "CREATE INDEX IF NOT EXISTS customlightindex ON t_customlight_data(customlight_id)",
    "CREATE TABLE IF NOT EXISTS t_customrgb_data(customrgb_id INTEGER PRIMARY KEY "
    "AUTOINCREMENT, customlight_id INTEGER, keycode INTEGER, rgbvalue INTEGER, "
    "light_mode INTEGER, colortype INTEGER, light_type INTEGER)",
    "CREATE INDEX IF NOT EXISTS customrgbindex ON t_customrgb_data(customrgb_id)",
    "CREATE TABLE IF NOT EXISTS t_musiclayer_data(layer_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "profile INTEGER, name TEXT, deviceindex INTEGER, foremode INTEGER, "
    "fore_amplitude INTEGER, backmode INTEGER, backb_right INTEGER, light_right INTEGER, "
    "sel INTEGER)",
    "CREATE INDEX IF NOT EXISTS musiclayerindex ON t_musiclayer_data(layer_id)",
    "CREATE TABLE IF NOT EXISTS t_auroralayer_data(layer_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "profile INTEGER, name TEXT, layer_mode INTEGER, layer_scale INTEGER, colorful INTEGER, "
    "colorvalue INTEGER, rect_x INTEGER, rect_y INTEGER, rect_width INTEGER, "
    "rect_height INTEGER)",
    "CREATE INDEX IF NOT EXISTS auroralayerindex ON t_auroralayer_data(layer_id)",
    "CREATE TABLE IF NOT EXISTS t_ledlayer_data(led_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "profile INTEGER, type INTEGER, name TEXT, frame_size INTEGER, file_dir TEXT, "
    "first_file TEXT)",
    "CREATE TABLE IF NOT EXISTS t_ledframe_data(frame_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "led_id INTEGER, name TEXT, delay_time INTEGER, frame_index INTEGER, file_name TEXT)",
    "CREATE TABLE IF NOT EXISTS t_tftscreen_data(tft_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "profile INTEGER, frame_size INTEGER, file_name TEXT)",
};

const std::array<ConfigDefault, 32> kDefaultConfig = {{
    {L"version", L"1.0.1"},
    {L"keyboard_layout", L"1"},
    {L"fn_layer", L"0"},
    {L"fn_switch", L"0"},
    {L"lightmode", L"1"},
    {L"aurora_mode", L"1"},
    {L"matrixlight_mode", L"1"},
    {L"matrixlight_preset_mode", L"1"},
    {L"matrixlight_amplitude", L"50"},
    {L"enable_light", L"1"},
    {L"enable_customlight", L"1"},
    {L"userlight", L"0"},
    {L"customlight", L"0"},
    {L"customlight_run", L"0"},
    {L"customlight_open", L"1"},
    {L"mac_mode", L"0"},
    {L"wasd_mode", L"0"},
    {L"game_mode", L"0"},
    {L"lock_alttab", L"0"},
    {L"lock_altf4", L"0"},
    {L"lock_win", L"0"},
    {L"sleep_time", L"2"},
    {L"key_keyresponse", L"2"},
    {L"default_color1", L"8331093"},   // 0x7F1F55
    {L"default_color2", L"4114939"},   // 0x3EC9FB
    {L"default_color3", L"65280"},     // 0x00FF00
    {L"default_color4", L"16776960"},  // 0xFFFF00
    {L"default_color5", L"255"},       // 0x0000FF
    {L"default_color6", L"14237951"},  // 0xD940FF
    {L"default_color7", L"14237951"},  // 0xD940FF
    {L"default_color8", L"16777215"},  // 0xFFFFFF
    {L"reporte_rate", L"4"},
}};

bool ProfileDatabase::CreateSchema() {
  std::lock_guard lock(lock_);
  if (connection_.IsOpen()) return true;
  if (!connection_.Open(path_, key_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX)) {
    return false;
  }
  return CreateTables();
}

bool ProfileDatabase::CreateTables() {
  std::lock_guard lock(lock_);
  // One transaction: one write of the log instead of one per statement. Every statement
  // runs even after a failure, so the file gets as much as it can; should SQLite end the
  // transaction itself after a failure, the rest run on their own.
  const bool began = connection_.Exec("BEGIN IMMEDIATE") == SQLITE_OK;
  bool all_created = true;
  for (const char* statement : kSchemaStatements) {
    if (connection_.Exec(statement) != SQLITE_OK) all_created = false;
  }
  if (began && connection_.InTransaction() && connection_.Exec("COMMIT") != SQLITE_OK) {
    all_created = false;
    if (connection_.InTransaction()) connection_.Exec("ROLLBACK");
  }
  return all_created;
}

bool ProfileDatabase::InsertDefaultConfig(int profile_id) {
  return Atomically([&] {
    for (const auto& row : kDefaultConfig) {
      if (!Write("INSERT INTO t_config_data(profile, key, value) VALUES (?, ?, ?);", profile_id,
                 std::wstring_view(row.key), std::wstring_view(row.value))) {
        return false;
      }
    }
    return true;
  });
}

bool ProfileDatabase::CreateDefaultProfiles(const std::wstring& name_word,
                                            const std::vector<KeyLabel>& keys) {
  return Atomically([&] {
    int first_id = 0;
    for (int n = 1; n <= 3; ++n) {
      ProfileRecord profile;
      profile.name = name_word + L" " + std::to_wstring(n);
      profile.icon_image = kProfileIconImage;
      const int id = InsertProfile(profile);
      if (id <= 0 || CreateInitialKeyMappings(id, keys) < 0 || !InsertDefaultConfig(id)) {
        return false;
      }
      if (first_id == 0) first_id = id;
    }
    return SetActiveProfile(first_id);
  });
}

int ProfileDatabase::CreateInitialKeyMappings(int profile_id, const std::vector<KeyLabel>& keys) {
  std::lock_guard lock(lock_);
  const int existing = CountKeyMappings(profile_id);
  if (existing != 0) return existing < 0 ? -1 : 0;
  std::vector<KeyMappingRecord> records;
  records.reserve(keys.size() * 4);
  for (const KeyLabel& key : keys) {
    for (int layer = 0; layer < 4; ++layer) {
      KeyMappingRecord& record = records.emplace_back();
      record.profile = profile_id;
      record.fn_layer = layer;
      record.key_code = key.code;
      record.layout_value = key.code;
      record.layout_text = key.name;
      record.function_type = 2;
      // Layer 0 keeps each key's own function; the Fn layers start out empty.
      if (layer == 0) {
        record.function_value = key.code;
        record.function_text = key.name;
      }
    }
  }
  if (!InsertKeyMappings(records)) return -1;
  return CountKeyMappings(profile_id);
}

}  // namespace quorvex
