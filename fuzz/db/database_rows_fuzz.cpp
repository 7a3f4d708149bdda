// Fast parser target of what a model database holds (database_fuzz.cpp is the slower workflow
// target of whole files, damaged ones included): another program, or an older version,
// may have stored any value of any type in any column. Whatever rows the tables hold,
// the record operations must neither crash nor hang.
//
// The database is made once; before each input a second connection, as another program
// would, empties the tables the last input used and stores the input's rows, in one
// transaction. Then the record operations that read the tables the input filled run
// (each prepares its own statements, so running all of them for every input would take
// most of the time). The input is a run of rows:
//   byte 0     the table (modulo the tables below)
//   then one value per column of that table, the primary key first:
//     tag % 6: 0 NULL; 1 a small integer (next byte, signed); 2 a 64-bit integer (next 8
//     bytes); 3 a text, 4 a blob (next byte L, then L bytes); 5 a real (next 8 bytes)
// Values that run past the end of the input are NULL; a row the table refuses (a key
// taken twice) is left out. Seeds: make_row_seeds.py.
#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/fuzz_scratch.h"
#include "db/profile_database.h"

namespace {

constexpr wchar_t kModel[] = L"fuzz";
constexpr std::size_t kMaxRows = 64;
constexpr std::array<const char*, 8> kTables = {
    "t_profile_data", "t_config_data", "t_key_macro_data",    "t_macro_data",
    "t_macrorecord",  "t_light_data",  "t_userlightrgb_data", "t_musiclayer_data",
};

void Check(bool condition) {
  if (!condition) std::abort();
}

class Reader {
 public:
  Reader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // Up to `count` bytes; fewer at the end of the input.
  std::string Bytes(std::size_t count) {
    count = std::min(count, size_ - std::min(at_, size_));
    std::string bytes(reinterpret_cast<const char*>(data_ + at_), count);
    at_ += count;
    return bytes;
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

struct Fixture {
  Fixture() : folder(quorvex::fuzz::ScratchFolder("database-rows")) {
    std::filesystem::create_directories(folder / "db");
    Check(db.OpenForDevice(folder, kModel));
    const auto file = quorvex::ProfileDatabase::DatabaseFile(folder, kModel);
    Check(sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK);
    // Nothing here needs to survive a crash of the machine.
    Check(sqlite3_exec(raw, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr) == SQLITE_OK);
    for (const char* table : kTables) {
      sqlite3_stmt* info = nullptr;
      const std::string pragma = std::string("PRAGMA table_info(") + table + ")";
      Check(sqlite3_prepare_v2(raw, pragma.c_str(), -1, &info, nullptr) == SQLITE_OK);
      int columns = 0;
      while (sqlite3_step(info) == SQLITE_ROW) ++columns;
      sqlite3_finalize(info);
      Check(columns > 0);
      std::string insert = std::string("INSERT INTO ") + table + " VALUES (?";
      for (int i = 1; i < columns; ++i) insert += ", ?";
      insert += ")";
      sqlite3_stmt* statement = nullptr;
      Check(sqlite3_prepare_v2(raw, insert.c_str(), -1, &statement, nullptr) == SQLITE_OK);
      inserts.push_back({statement, columns});
    }
  }

  // Stores the input's rows; gives the tables they went to, one bit per table.
  unsigned Store(Reader& input) {
    Check(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK);
    std::string empty = "DELETE FROM sqlite_sequence;";
    for (std::size_t table = 0; table < kTables.size(); ++table) {
      if ((used & 1U << table) != 0) empty += std::string("DELETE FROM ") + kTables[table] + ";";
    }
    Check(sqlite3_exec(raw, empty.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK);
    used = 0;
    for (std::size_t row = 0; row < kMaxRows && !input.AtEnd(); ++row) {
      const std::size_t table = input.Byte() % inserts.size();
      const Insert& insert = inserts[table];
      sqlite3_reset(insert.statement);
      for (int column = 1; column <= insert.columns; ++column)
        Bind(insert.statement, column, input);
      if (sqlite3_step(insert.statement) == SQLITE_DONE) used |= 1U << table;
      sqlite3_reset(insert.statement);
    }
    Check(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK);
    return used;
  }

  static void Bind(sqlite3_stmt* statement, int column, Reader& input) {
    if (input.AtEnd()) {
      sqlite3_bind_null(statement, column);
      return;
    }
    switch (input.Byte() % 6) {
      case 1:
        sqlite3_bind_int(statement, column, static_cast<int8_t>(input.Byte()));
        break;
      case 2: {
        int64_t value = 0;
        const std::string bytes = input.Bytes(sizeof value);
        std::memcpy(&value, bytes.data(), bytes.size());
        sqlite3_bind_int64(statement, column, value);
        break;
      }
      case 3: {
        const std::string text = input.Bytes(input.Byte());
        sqlite3_bind_text(statement, column, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        break;
      }
      case 4: {
        const std::string blob = input.Bytes(input.Byte());
        sqlite3_bind_blob(statement, column, blob.data(), static_cast<int>(blob.size()),
                          SQLITE_TRANSIENT);
        break;
      }
      case 5: {
        double value = 0;
        const std::string bytes = input.Bytes(sizeof value);
        std::memcpy(&value, bytes.data(), bytes.size());
        sqlite3_bind_double(statement, column, value);
        break;
      }
      default:
        sqlite3_bind_null(statement, column);
        break;
    }
  }

  struct Insert {
    sqlite3_stmt* statement;
    int columns;
  };
  const std::filesystem::path& folder;
  quorvex::ProfileDatabase db;
  sqlite3* raw = nullptr;
  std::vector<Insert> inserts;
  unsigned used = 0;  // the tables that hold rows
};

// The record operations of each table, in the order of kTables. What they read must be
// safe to write back.
void ReadProfiles(quorvex::ProfileDatabase& db) {
  std::vector<quorvex::ProfileRecord> profiles;
  db.ReadAllProfiles(profiles);
  std::wstring name;
  (void)db.ReadProfileName(1, name);
  (void)db.ReadActiveProfile();
  (void)db.SetActiveProfile(2);
}

void ReadConfiguration(quorvex::ProfileDatabase& db) {
  std::wstring value;
  (void)db.ReadConfigValue(1, L"enable_light", value);
  (void)db.ReadKeyboardProfile();
  (void)db.UpdateConfigValue(1, L"enable_light", L"0");
}

void ReadMappings(quorvex::ProfileDatabase& db) {
  std::vector<quorvex::KeyMappingRecord> mappings;
  db.ReadAllMappings(mappings);
  std::vector<quorvex::KeyMappingRecord> layer;
  db.ReadLayerMappings(1, 0, layer);
  (void)db.CountKeyMappings(1);
  quorvex::KeyMappingRecord mapping;
  (void)db.ReadKeyMapping(1, 0, 4, mapping);
  (void)db.InsertKeyMappings(mappings);
}

void ReadMacros(quorvex::ProfileDatabase& db) {
  std::vector<quorvex::MacroRecord> macros;
  db.ReadAllMacros(macros);
  quorvex::MacroRecord macro;
  (void)db.ReadMacro(1, macro);
}

void ReadMacroEvents(quorvex::ProfileDatabase& db) {
  std::vector<quorvex::MacroEventRecord> events;
  db.ReadMacroEvents(1, events);
  (void)db.CountMacroEvents(1);
  (void)db.CountAllMacroEvents();
}

void ReadLighting(quorvex::ProfileDatabase& db) {
  std::vector<quorvex::LightRecord> lights;
  db.ReadLightRows(1, 0, lights);
  quorvex::LightRecord light;
  (void)db.ReadLightRow(1, 0, 1, light);
  (void)db.ReadSelectedLightMode(1, 0);
  (void)db.CountLightRows(1);
}

void ReadKeyColours(quorvex::ProfileDatabase& db) {
  std::vector<quorvex::KeyColorRecord> colours;
  db.ReadKeyColors(1, 0, colours);
}

void ReadMusicLayer(quorvex::ProfileDatabase& db) {
  quorvex::MusicLayerRecord music;
  (void)db.ReadMusicLayer(1, music);
}

constexpr std::array<void (*)(quorvex::ProfileDatabase&), kTables.size()> kOperations = {
    ReadProfiles,    ReadConfiguration, ReadMappings,   ReadMacros,
    ReadMacroEvents, ReadLighting,      ReadKeyColours, ReadMusicLayer,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  Reader input(data, size);
  const unsigned used = fixture.Store(input);
  for (std::size_t table = 0; table < kTables.size(); ++table) {
    if ((used & 1U << table) != 0) kOperations[table](fixture.db);
  }
  return 0;
}
