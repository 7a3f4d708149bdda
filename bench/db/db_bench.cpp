// The bulk record operations against the same work done with a plain sqlite3 loop in
// one transaction on an identical file. The wrapper should stay within 1.3 times the
// plain loop.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/utf8.h"
#include "db/profile_database.h"

namespace quorvex {
namespace {

constexpr int kMappingRows = 416;
constexpr int kMacroEvents = 761;

// A private folder with two identical model files: "wrapper" opened through
// ProfileDatabase, "raw" through a plain connection with the same settings.
class BenchFiles {
 public:
  BenchFiles() {
    char pattern[] = "/tmp/quorvex-db-bench-XXXXXX";
    folder_ = mkdtemp(pattern);
    std::filesystem::create_directories(folder_ / "db");
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);  // the key setting
    {
      ProfileDatabase creator;
      if (!creator.OpenForDevice(folder_, L"raw")) std::abort();
    }
    if (!database_.OpenForDevice(folder_, L"wrapper")) std::abort();
    const auto raw_file = ProfileDatabase::DatabaseFile(folder_, L"raw");
    if (sqlite3_open_v2(raw_file.c_str(), &raw_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
      std::abort();
    }
    sqlite3_exec(raw_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr, nullptr,
                 nullptr);
  }
  ~BenchFiles() {
    sqlite3_close(raw_);
    database_.CloseIfOpen();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  ProfileDatabase& Database() { return database_; }
  sqlite3* Raw() { return raw_; }
  // Empties a table in both files, outside the timed part.
  void Clear(const char* table) {
    const std::string sql = std::string("DELETE FROM ") + table;
    sqlite3_exec(raw_, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3* wrapper = nullptr;
    const auto file = ProfileDatabase::DatabaseFile(folder_, L"wrapper");
    sqlite3_open_v2(file.c_str(), &wrapper, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(wrapper, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(wrapper);
  }

 private:
  std::filesystem::path folder_;
  ProfileDatabase database_;
  sqlite3* raw_ = nullptr;
};

BenchFiles& Files() {
  static BenchFiles files;
  return files;
}

std::vector<KeyMappingRecord> Mappings(int profile) {
  std::vector<KeyMappingRecord> records;
  for (int layer = 0; layer < 4; ++layer) {
    for (int code = 4; code < 4 + kMappingRows / 4; ++code) {
      KeyMappingRecord& r = records.emplace_back();
      r.profile = profile;
      r.fn_layer = layer;
      r.key_code = code;
      r.layout_value = code;
      r.layout_text = L"Key " + std::to_wstring(code);
      r.function_type = 2;
      r.function_value = layer == 0 ? code : 0;
      r.function_text = layer == 0 ? r.layout_text : L"";
    }
  }
  return records;
}

std::vector<MacroEventRecord> Events(int macro) {
  std::vector<MacroEventRecord> records;
  for (int i = 0; i < kMacroEvents; ++i) {
    records.push_back({0, macro, 2 + i % 2, i, 0x04 + i % 20, 15, L"A"});
  }
  return records;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// InsertKeyMappings

void BM_InsertKeyMappings_Wrapper(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Files().Clear("t_key_macro_data");
    auto records = Mappings(1);
    state.ResumeTiming();
    if (!Files().Database().InsertKeyMappings(records)) state.SkipWithError("not stored");
  }
}

// The plain loop: one transaction, one prepared statement, texts converted per row.
void RawInsertMappings(sqlite3* db, const std::vector<KeyMappingRecord>& records) {
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO t_key_macro_data(profile, fn_layer, key_code, layout_value, "
                     "layout_desc, macro_type, macro_value, macro_value2, macro_value3, "
                     "macro_desc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
                     -1, &statement, nullptr);
  for (const auto& r : records) {
    const std::string layout_text = ToUtf8(r.layout_text);
    const std::string function_text = ToUtf8(r.function_text);
    sqlite3_bind_int(statement, 1, r.profile);
    sqlite3_bind_int(statement, 2, r.fn_layer);
    sqlite3_bind_int(statement, 3, r.key_code);
    sqlite3_bind_int(statement, 4, r.layout_value);
    BindText(statement, 5, layout_text);
    sqlite3_bind_int(statement, 6, r.function_type);
    sqlite3_bind_int(statement, 7, r.function_value);
    sqlite3_bind_int(statement, 8, r.function_value2);
    sqlite3_bind_int(statement, 9, r.function_value3);
    BindText(statement, 10, function_text);
    sqlite3_step(statement);
    sqlite3_reset(statement);
  }
  sqlite3_finalize(statement);
  sqlite3_exec(db, "END", nullptr, nullptr, nullptr);
}

void BM_InsertKeyMappings_Raw(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Files().Clear("t_key_macro_data");
    const auto records = Mappings(1);
    state.ResumeTiming();
    RawInsertMappings(Files().Raw(), records);
  }
}

// ReadProfileMappings

void BM_ReadProfileMappings_Wrapper(benchmark::State& state) {
  Files().Clear("t_key_macro_data");
  if (!Files().Database().InsertKeyMappings(Mappings(1)) ||
      !Files().Database().InsertKeyMappings(Mappings(2))) {
    state.SkipWithError("not stored");
    return;
  }
  std::vector<KeyMappingRecord> rows;
  for (auto _ : state) {
    if (Files().Database().ReadProfileMappings(1, rows) != kMappingRows) {
      state.SkipWithError("wrong row count");
    }
  }
}

void BM_ReadProfileMappings_Raw(benchmark::State& state) {
  Files().Clear("t_key_macro_data");
  sqlite3* db = Files().Raw();
  RawInsertMappings(db, Mappings(1));
  RawInsertMappings(db, Mappings(2));
  std::vector<KeyMappingRecord> rows;
  for (auto _ : state) {
    rows.clear();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM t_key_macro_data WHERE profile = ?", -1, &statement,
                       nullptr);
    sqlite3_bind_int(statement, 1, 1);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      KeyMappingRecord& r = rows.emplace_back();
      r.id = sqlite3_column_int(statement, 0);
      r.profile = sqlite3_column_int(statement, 1);
      r.fn_layer = sqlite3_column_int(statement, 2);
      r.key_code = sqlite3_column_int(statement, 3);
      r.layout_value = sqlite3_column_int(statement, 4);
      r.layout_text = FromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 5)));
      r.function_type = sqlite3_column_int(statement, 6);
      r.function_value = sqlite3_column_int(statement, 7);
      r.function_value2 = sqlite3_column_int(statement, 8);
      r.function_value3 = sqlite3_column_int(statement, 9);
      r.function_text = FromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 10)));
    }
    sqlite3_finalize(statement);
    if (rows.size() != kMappingRows) state.SkipWithError("wrong row count");
  }
}

// InsertMacroEvents

void BM_InsertMacroEvents_Wrapper(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Files().Clear("t_macrorecord");
    auto records = Events(1);
    state.ResumeTiming();
    if (!Files().Database().InsertMacroEvents(records)) state.SkipWithError("not stored");
  }
}

void BM_InsertMacroEvents_Raw(benchmark::State& state) {
  sqlite3* db = Files().Raw();
  for (auto _ : state) {
    state.PauseTiming();
    Files().Clear("t_macrorecord");
    const auto records = Events(1);
    state.ResumeTiming();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO t_macrorecord(macro_id, type, record_index, desc, value, "
                       "delay_time) VALUES (?, ?, ?, ?, ?, ?);",
                       -1, &statement, nullptr);
    for (const auto& r : records) {
      const std::string text = ToUtf8(r.text);
      sqlite3_bind_int(statement, 1, r.macro_id);
      sqlite3_bind_int(statement, 2, r.type);
      sqlite3_bind_int(statement, 3, r.index);
      BindText(statement, 4, text);
      sqlite3_bind_int(statement, 5, r.value);
      sqlite3_bind_int(statement, 6, r.delay);
      sqlite3_step(statement);
      sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_exec(db, "END", nullptr, nullptr, nullptr);
  }
}

BENCHMARK(BM_InsertKeyMappings_Wrapper)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertKeyMappings_Raw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadProfileMappings_Wrapper)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadProfileMappings_Raw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertMacroEvents_Wrapper)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertMacroEvents_Raw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvex

BENCHMARK_MAIN();
