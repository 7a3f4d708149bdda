#pragma once
// The profile database of the selected keyboard model: one SQLite file per model in
// <data folder>/db/<catalogue name>_data.db, and every record operation on it.
//
// Contract of the record operations: each holds the object's recursive lock for its
// whole run, so operations from several threads are serialised and a bulk write is
// seen by other threads either complete or not at all. Nothing is reported to the
// user here; the callers do that.
//
// Writes tell whether they were stored, and the caller cannot ignore it
// ([[nodiscard]]): false, or 0 (-1 where 0 is a valid answer) for an insert that gives
// the new row's id. A write that changes several rows is one transaction: all of them
// are stored, or none. A write succeeds when its statements ran, also when they matched
// no row. On failure LastError() holds SQLite's message.
//
// Reads give their empty result (false, 0, an empty text or an empty list) on a closed
// database or when SQLite fails; counts and list reads give -1 then, so a failure never
// reads as "no rows". Out lists are emptied first, then filled in the order the rows
// come back; a single-row read leaves its out record alone when no row matches.

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "db/records.h"
#include "db/sqlite_db.h"

namespace quorvex {

class ProfileDatabase {
 public:
  // The one object of the application. Tests and tools may own further objects.
  static ProfileDatabase& Instance();

  ProfileDatabase() = default;
  ~ProfileDatabase();  // closes the connection
  ProfileDatabase(const ProfileDatabase&) = delete;
  ProfileDatabase& operator=(const ProfileDatabase&) = delete;

  // ---- File level

  static std::filesystem::path DatabaseFile(const std::filesystem::path& data_folder,
                                            const std::wstring& catalogue_name);
  // Creates the file with every table when it does not exist, otherwise opens it (a
  // connection already open is kept). False when the file cannot be opened or is not a
  // database; such a file is left as it is.
  // A file that fails SQLite's quick check is kept aside (SetAsideFile) and a new one is
  // made; a file without the tables gets them.
  [[nodiscard]] bool OpenForDevice(const std::filesystem::path& data_folder,
                                   const std::wstring& catalogue_name);
  // Where the last OpenForDevice kept a damaged file; empty when it kept none.
  std::filesystem::path SetAsideFile() const {
    std::lock_guard lock(lock_);
    return set_aside_;
  }
  // The factory reset: removes the model's file and its write-ahead log. Close first.
  // False when one of them is still there afterwards.
  [[nodiscard]] static bool DeleteDatabaseFile(const std::filesystem::path& data_folder,
                                               const std::wstring& catalogue_name);
  // Creates the file at the stored path with every table and index; true when every
  // statement succeeded. Does nothing and gives true while a connection is open.
  [[nodiscard]] bool CreateSchema();
  // After opening an existing file: see OpenForDevice.
  [[nodiscard]] bool MakeUsable(const std::filesystem::path& file);
  // Runs every schema statement on the open connection, in one transaction; true when
  // every statement succeeded.
  [[nodiscard]] bool CreateTables();
  void CloseIfOpen();
  // The result of the last open or create.
  bool IsOpen() const;

  // SQLite's message for the last operation of the calling thread that failed (the
  // open included); empty when none has. Later successes leave it alone, so read it
  // right after the failure it explains.
  std::string LastError() const;

  // Runs `writes` as one transaction: everything they wrote is stored when they give
  // true, nothing when they give false or the commit fails. Inside another transaction
  // they join it and the outer one decides. For a service that changes several rows
  // that belong together, or that checks rows before it writes (the profile limit):
  // the transaction takes the file's write lock before `writes` run, so what they read
  // stays true until the commit although another process uses the same file (it waits
  // up to the busy time-out for the lock, then fails). `writes` do database work only.
  [[nodiscard]] bool Atomically(const std::function<bool()>& writes);

  // ---- Defaults (schema.cpp)

  // The default configuration rows of a profile; running it twice doubles them.
  [[nodiscard]] bool InsertDefaultConfig(int profile_id);
  // Fills an empty profile table: three profiles named "<name word> 1" to "... 3",
  // each with its initial key mappings for `keys` and its configuration rows; the first
  // becomes active. True when all three were created; otherwise none was.
  [[nodiscard]] bool CreateDefaultProfiles(const std::wstring& name_word,
                                           const std::vector<KeyLabel>& keys);
  // Four rows per key (Fn layers 0 to 3) in one batch, only when the profile has no key
  // mapping yet. Gives the number of rows the profile has afterwards, 0 when it had rows
  // already, -1 when they could not be stored.
  [[nodiscard]] int CreateInitialKeyMappings(int profile_id, const std::vector<KeyLabel>& keys);

  // ---- Profiles and configuration values (profile_records.cpp)

  [[nodiscard]] bool ReadConfigValue(int profile_id, const std::wstring& key, std::wstring& value);
  [[nodiscard]] bool UpdateConfigValue(int profile_id, const std::wstring& key,
                                       const std::wstring& value);
  // Which profile's key functions the keyboard holds as stored: the profile id, 0 when
  // that is not known (a new database), kKeyboardProfileStale when a write to the keyboard
  // went unanswered. A row of t_config_data under profile 0, shared by every process.
  static constexpr int kKeyboardProfileStale = -1;
  [[nodiscard]] int ReadKeyboardProfile();
  [[nodiscard]] bool StoreKeyboardProfile(int profile_id);

  // Uses name, app, icon and background image; writes the profile's music-layer and
  // custom-light rows too (all three, or none). The new id, or 0.
  [[nodiscard]] int InsertProfile(const ProfileRecord& profile);
  // Removes only the t_profile_data row.
  [[nodiscard]] bool DeleteProfile(int profile_id);
  [[nodiscard]] bool RenameProfile(int profile_id, const std::wstring& name);
  [[nodiscard]] bool ReadProfileName(int profile_id, std::wstring& name);
  int ReadAllProfiles(std::vector<ProfileRecord>& profiles);
  // Clears every status, then sets the given profile's; true also for a missing id.
  [[nodiscard]] bool SetActiveProfile(int profile_id);
  [[nodiscard]] int ReadActiveProfile();

  // ---- Key mappings (key_mapping_records.cpp)

  [[nodiscard]] int CountKeyMappings(int profile_id);
  // Deletes the (profile, layer, key code) rows and inserts the record unless both its
  // function values are 0. The new id; 0 when it was only deleted (and for key code 0,
  // which touches nothing); -1 when it could not be stored.
  [[nodiscard]] int ReplaceKeyMapping(const KeyMappingRecord& record);
  // One transaction for the whole list.
  [[nodiscard]] bool InsertKeyMappings(const std::vector<KeyMappingRecord>& records);
  // Writes the function columns of the (profile, layer, key code) rows.
  [[nodiscard]] bool UpdateKeyMapping(const KeyMappingRecord& record);
  [[nodiscard]] bool UpdateKeyMappings(const std::vector<KeyMappingRecord>& records);
  [[nodiscard]] bool ReadKeyMapping(int profile_id, int fn_layer, int key_code,
                                    KeyMappingRecord& record);
  int ReadLayerMappings(int profile_id, int fn_layer, std::vector<KeyMappingRecord>& records);
  int ReadProfileMappings(int profile_id, std::vector<KeyMappingRecord>& records);
  int ReadAllMappings(std::vector<KeyMappingRecord>& records);

  // ---- Lighting (lighting_records.cpp)

  [[nodiscard]] int CountLightRows(int profile_id);
  // The new id, or 0.
  [[nodiscard]] int InsertLightRow(const LightRecord& record);
  // Writes the record's values from brightness to reserved into the (record's profile,
  // group, mode) row.
  [[nodiscard]] bool UpdateLightRow(int group, int mode, const LightRecord& record);
  // Clears the group's selection, then selects the mode; true also when it has no row.
  [[nodiscard]] bool SelectLightMode(int profile_id, int group, int mode);
  // The selected mode of the group, or 0.
  [[nodiscard]] int ReadSelectedLightMode(int profile_id, int group);
  [[nodiscard]] bool ReadLightRow(int profile_id, int group, int mode, LightRecord& record);
  int ReadLightRows(int profile_id, int group, std::vector<LightRecord>& records);
  // One transaction for the whole list; gives the list's size, or -1.
  [[nodiscard]] int InsertKeyColors(const std::vector<KeyColorRecord>& records);
  [[nodiscard]] bool DeleteKeyColors(int profile_id, int color_set);
  // The colour set's rows in the order they were stored; the number of rows, or -1.
  int ReadKeyColors(int profile_id, int color_set, std::vector<KeyColorRecord>& records);
  // Speed and brightness 15. The new id, or 0.
  [[nodiscard]] int InsertCustomLight(int profile_id, const std::wstring& name);
  // Foreground mode 4, amplitude 300, both brightness values 100. The new id, or 0.
  [[nodiscard]] int InsertMusicLayer(int profile_id, const std::wstring& name);
  [[nodiscard]] bool ReadMusicLayer(int layer_id, MusicLayerRecord& record);
  // Writes the record's six settings (device index to light brightness).
  [[nodiscard]] bool UpdateMusicLayer(int layer_id, const MusicLayerRecord& record);

  // Lighting changes that read and write as one: each runs in a write transaction taken
  // before its first read, so another process writing the same file in between can
  // neither be overwritten with old values nor see half of the change. On any failure
  // the transaction is rolled back and nothing changes.
  enum class LightRowEdit { kStored, kNoRow, kFailed };
  // Reads the (profile, group, mode) row, lets `edit` change it and writes its values
  // from brightness to reserved back (as UpdateLightRow).
  [[nodiscard]] LightRowEdit EditLightRow(int profile_id, int group, int mode,
                                          const std::function<void(LightRecord&)>& edit);
  // The colour set of a profile replaced as a whole by `records` (their key codes and
  // colours, in list order).
  [[nodiscard]] bool ReplaceKeyColors(int profile_id, int color_set,
                                      const std::vector<KeyColorRecord>& records);
  enum class LightRowsInsert { kInserted, kPresent, kFailed };
  // Inserts `rows` (their profile set to `profile_id`) only when the profile has no
  // lighting row at all; kPresent when it has one, which then stays as it is.
  [[nodiscard]] LightRowsInsert InsertLightRowsIfNone(int profile_id,
                                                      const std::vector<LightRecord>& rows);

  // ---- Macros (macro_records.cpp)

  // Plays once (play type 0, count 1, delay type 1, delay 0). The new id, or 0.
  [[nodiscard]] int InsertMacro(const std::wstring& name);
  [[nodiscard]] bool RenameMacro(int macro_id, const std::wstring& name);
  [[nodiscard]] bool UpdateMacro(int macro_id, const std::wstring& name, int play_type,
                                 int play_count, int delay_type, int delay_time);
  // Removes the macro and its events; true also for a missing id.
  [[nodiscard]] bool DeleteMacro(int macro_id);
  [[nodiscard]] bool ReadMacro(int macro_id, MacroRecord& record);
  int ReadAllMacros(std::vector<MacroRecord>& records);
  // One transaction for the whole list, written in list order.
  [[nodiscard]] bool InsertMacroEvents(const std::vector<MacroEventRecord>& records);
  // Ordered by event index.
  int ReadMacroEvents(int macro_id, std::vector<MacroEventRecord>& records);
  [[nodiscard]] bool DeleteMacroEvents(int macro_id);
  [[nodiscard]] int CountMacroEvents(int macro_id);
  [[nodiscard]] int CountAllMacroEvents();
  // Replaces the macro's events by `records` (in list order, under `macro_id`) in one
  // write transaction, so another connection sees the old list or the new one, never
  // both or neither, and a failure keeps the old list. False, with nothing changed,
  // when the macro does not exist (any more) or a step fails.
  [[nodiscard]] bool ReplaceMacroEvents(int macro_id, const std::vector<MacroEventRecord>& records);
  // Inserts one macro per name (as InsertMacro does) in one write transaction, only when
  // the library then holds at most `limit` macros. The new ids in order; empty, with
  // nothing inserted, when the library is too full or a step fails.
  [[nodiscard]] std::vector<int> InsertMacrosWithinLimit(const std::vector<std::wstring>& names,
                                                         int limit);

 private:
  // The steps every record operation shares (record_pattern.h): lock, prepare, bind
  // the parameters in order, step, finalize; a failure keeps SQLite's message.
  template <typename... Params>
  bool Write(std::string_view sql, const Params&... params);
  template <typename... Params>
  int Insert(std::string_view sql, const Params&... params);
  // The same with the parameters bound by `bind(statement)`, for a record binder that
  // a batch of the same statement uses too.
  template <typename Bind>
  bool WriteBound(std::string_view sql, Bind bind);
  template <typename Bind>
  int InsertBound(std::string_view sql, Bind bind);
  template <typename... Params>
  int ReadInt(std::string_view sql, const Params&... params);
  // The first column of the first row; -1 on failure.
  template <typename... Params>
  int ReadCount(std::string_view sql, const Params&... params);
  template <typename Out, typename Fill, typename... Params>
  bool ReadFirst(std::string_view sql, Out& out, Fill fill, const Params&... params);
  template <typename Record, typename Fill, typename... Params>
  int ReadList(std::string_view sql, std::vector<Record>& out, Fill fill, const Params&... params);
  template <typename Record, typename BindRecord>
  bool WriteBatch(std::string_view sql, const std::vector<Record>& records, BindRecord bind);
  // Keeps the connection's message as the calling thread's last error; gives false.
  bool Failed() const;

  SQLiteDB connection_;
  mutable std::recursive_mutex lock_;
  mutable std::map<std::thread::id, std::string> errors_;  // under lock_
  std::string path_;                                       // UTF-8
  std::filesystem::path set_aside_;
  std::string key_;  // page-encryption key; empty unless set in the settings store
  bool open_ = false;
};

}  // namespace quorvex
