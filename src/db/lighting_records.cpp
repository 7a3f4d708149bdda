// Lighting of a profile: mode rows (t_light_data), per-key colours
// (t_userlightrgb_data), the custom light (t_customlight_data) and the music layer
// (t_musiclayer_data).
#include "db/profile_database.h"
#include "db/record_pattern.h"

namespace quorvex {

namespace {

using record_pattern::BindAll;
using record_pattern::FillColumns;

void FillLight(const SQLiteStatement& row, LightRecord& r) {
  using R = LightRecord;
  FillColumns(row, r, &R::id, &R::profile, &R::name, &R::group, &R::mode, &R::brightness, &R::speed,
              &R::direction, &R::colorful, &R::color_index, &R::color_value, &R::config_function,
              &R::reserved, &R::status);
}

void FillMusicLayer(const SQLiteStatement& row, MusicLayerRecord& r) {
  using R = MusicLayerRecord;
  FillColumns(row, r, &R::id, &R::profile, &R::name, &R::device_index, &R::foreground_mode,
              &R::foreground_amplitude, &R::background_mode, &R::background_brightness,
              &R::light_brightness);
}

void FillKeyColor(const SQLiteStatement& row, KeyColorRecord& r) {
  using R = KeyColorRecord;
  FillColumns(row, r, &R::id, &R::profile, &R::color_set, &R::key_code, &R::color);
}

void BindKeyColor(SQLiteStatement& statement, const KeyColorRecord& r) {
  BindAll(statement, r.profile, r.color_set, r.key_code, r.color);
}

// A transaction that takes the write lock at once ("BEGIN IMMEDIATE", waiting up to the
// connection's busy time-out for another writer), and rolls back unless committed.
class WriteTransaction {
 public:
  explicit WriteTransaction(SQLiteDB& connection)
      : connection_(connection), open_(connection.Exec("BEGIN IMMEDIATE") == SQLITE_OK) {}
  ~WriteTransaction() {
    if (open_) connection_.Exec("ROLLBACK");
  }
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;

  bool IsOpen() const { return open_; }
  // A failed commit leaves the transaction open; the destructor then rolls it back.
  bool Commit() {
    if (!open_ || connection_.Exec("COMMIT") != SQLITE_OK) return false;
    open_ = false;
    return true;
  }

 private:
  SQLiteDB& connection_;
  bool open_;
};

}  // namespace

int ProfileDatabase::CountLightRows(int profile_id) {
  return ReadCount("select count(*) FROM t_light_data WHERE profile = ?", profile_id);
}

int ProfileDatabase::InsertLightRow(const LightRecord& r) {
  return Insert(
      "INSERT INTO t_light_data(profile, name, type, mode, brightness, speed, direction, "
      "colorful, colorindex, color_value, config_func, reserved, status) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
      r.profile, r.name, r.group, r.mode, r.brightness, r.speed, r.direction, r.colorful,
      r.color_index, r.color_value, r.config_function, r.reserved, r.status);
}

bool ProfileDatabase::UpdateLightRow(int group, int mode, const LightRecord& r) {
  return Write(
      "UPDATE t_light_data SET brightness = ?, speed = ?, direction = ?, colorful = ?, "
      "colorindex = ?, color_value = ?, config_func = ?, reserved = ? "
      "WHERE profile = ? AND type = ? AND mode = ?",
      r.brightness, r.speed, r.direction, r.colorful, r.color_index, r.color_value,
      r.config_function, r.reserved, r.profile, group, mode);
}

bool ProfileDatabase::SelectLightMode(int profile_id, int group, int mode) {
  return Atomically([&] {
    return Write("UPDATE t_light_data SET status = ? WHERE profile = ? AND type = ?", 0, profile_id,
                 group) &&
           Write("UPDATE t_light_data SET status = ? WHERE profile = ? AND type = ? AND mode = ?",
                 1, profile_id, group, mode);
  });
}

int ProfileDatabase::ReadSelectedLightMode(int profile_id, int group) {
  return ReadInt("SELECT mode FROM t_light_data WHERE profile = ? AND type = ? and status = ?",
                 profile_id, group, 1);
}

bool ProfileDatabase::ReadLightRow(int profile_id, int group, int mode, LightRecord& record) {
  return ReadFirst("SELECT * FROM t_light_data WHERE profile = ? AND type = ? AND mode = ?", record,
                   FillLight, profile_id, group, mode);
}

int ProfileDatabase::ReadLightRows(int profile_id, int group, std::vector<LightRecord>& records) {
  return ReadList("SELECT * FROM t_light_data WHERE profile = ? AND type = ?", records, FillLight,
                  profile_id, group);
}

int ProfileDatabase::InsertKeyColors(const std::vector<KeyColorRecord>& records) {
  if (!WriteBatch("INSERT INTO t_userlightrgb_data(profile, userlight_id, key_code, key_rgb) "
                  "VALUES (?, ?, ?, ?);",
                  records, BindKeyColor)) {
    return -1;
  }
  return static_cast<int>(records.size());
}

bool ProfileDatabase::DeleteKeyColors(int profile_id, int color_set) {
  return Write("DELETE FROM t_userlightrgb_data WHERE profile = ? AND userlight_id = ?", profile_id,
               color_set);
}

int ProfileDatabase::ReadKeyColors(int profile_id, int color_set,
                                   std::vector<KeyColorRecord>& records) {
  return ReadList(
      "SELECT * FROM t_userlightrgb_data WHERE profile = ? AND userlight_id = ? "
      "ORDER BY userlightrgb_id",
      records, FillKeyColor, profile_id, color_set);
}

int ProfileDatabase::InsertCustomLight(int profile_id, const std::wstring& name) {
  return Insert(
      "INSERT INTO t_customlight_data(profile, name, speed, brightness) VALUES (?, ?, ?, ?);",
      profile_id, name, 15, 15);
}

int ProfileDatabase::InsertMusicLayer(int profile_id, const std::wstring& name) {
  return Insert(
      "INSERT INTO t_musiclayer_data(profile, name, deviceindex, foremode, fore_amplitude, "
      "backmode, backb_right, light_right, sel) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?);",
      profile_id, name, 0, 4, 300, 0, 100, 100, 0);
}

bool ProfileDatabase::ReadMusicLayer(int layer_id, MusicLayerRecord& record) {
  return ReadFirst("SELECT * FROM t_musiclayer_data WHERE layer_id = ?", record, FillMusicLayer,
                   layer_id);
}

bool ProfileDatabase::UpdateMusicLayer(int layer_id, const MusicLayerRecord& r) {
  return Write(
      "UPDATE t_musiclayer_data SET deviceindex= ?, foremode= ?, fore_amplitude = ?, "
      "backmode= ?, backb_right= ?, light_right= ? WHERE layer_id = ?",
      r.device_index, r.foreground_mode, r.foreground_amplitude, r.background_mode,
      r.background_brightness, r.light_brightness, layer_id);
}

ProfileDatabase::LightRowEdit ProfileDatabase::EditLightRow(
    int profile_id, int group, int mode, const std::function<void(LightRecord&)>& edit) {
  std::lock_guard lock(lock_);
  WriteTransaction transaction(connection_);
  if (!transaction.IsOpen()) return LightRowEdit::kFailed;
  LightRecord record;
  if (!ReadLightRow(profile_id, group, mode, record)) return LightRowEdit::kNoRow;
  edit(record);
  record.profile = profile_id;
  if (!UpdateLightRow(group, mode, record) || !transaction.Commit()) return LightRowEdit::kFailed;
  return LightRowEdit::kStored;
}

bool ProfileDatabase::ReplaceKeyColors(int profile_id, int color_set,
                                       const std::vector<KeyColorRecord>& records) {
  std::lock_guard lock(lock_);
  WriteTransaction transaction(connection_);
  if (!transaction.IsOpen() || !DeleteKeyColors(profile_id, color_set)) return false;
  SQLiteStatement statement;
  if (connection_.Prepare(statement,
                          "INSERT INTO t_userlightrgb_data(profile, userlight_id, key_code, "
                          "key_rgb) VALUES (?, ?, ?, ?);") != SQLITE_OK) {
    return false;
  }
  for (const KeyColorRecord& record : records) {
    BindAll(statement, profile_id, color_set, record.key_code, record.color);
    if (statement.Step() != SQLITE_DONE) return false;
    statement.Reset();
  }
  return transaction.Commit();
}

ProfileDatabase::LightRowsInsert ProfileDatabase::InsertLightRowsIfNone(
    int profile_id, const std::vector<LightRecord>& rows) {
  std::lock_guard lock(lock_);
  WriteTransaction transaction(connection_);
  if (!transaction.IsOpen()) return LightRowsInsert::kFailed;
  int count = -1;
  ReadFirst(
      "select count(*) FROM t_light_data WHERE profile = ?", count,
      [](const SQLiteStatement& row, int& out) { out = row.ColumnInt(0); }, profile_id);
  if (count < 0) return LightRowsInsert::kFailed;
  if (count > 0) return LightRowsInsert::kPresent;
  for (LightRecord row : rows) {
    row.profile = profile_id;
    if (InsertLightRow(row) == 0) return LightRowsInsert::kFailed;
  }
  return transaction.Commit() ? LightRowsInsert::kInserted : LightRowsInsert::kFailed;
}

}  // namespace quorvex
