// Export and import of profile files. A typical profile (104 keys on four layers)
// should take a few milliseconds each way; the largest file the import accepts
// (kMaxProfileFileItems different keys, each a replacement that searches the key table,
// beside nine full profiles) must stay well under a second, so that a hostile file cannot
// stall the program.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "db/profile_database.h"
#include "profile/profile_export.h"
#include "profile/profile_file_format.h"
#include "profile/profile_import.h"
#include "profile/profile_list.h"

namespace quorvex {
namespace {

constexpr int kKeys = 104;
constexpr wchar_t kModel[] = L"bench";

// A private data folder with a database holding one default profile of kKeys keys.
class BenchDatabase {
 public:
  BenchDatabase() {
    char pattern[] = "/tmp/quorvex-profile-bench-XXXXXX";
    folder_ = mkdtemp(pattern);
    std::filesystem::create_directories(folder_ / "db");
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    if (!db_.OpenForDevice(folder_, kModel)) std::abort();
    for (int code = 4; code < 4 + kKeys; ++code) keys_.push_back({code, L"key"});
    if (!db_.CreateDefaultProfiles(L"Profile", keys_)) std::abort();
  }
  ~BenchDatabase() {
    db_.CloseIfOpen();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  ProfileDatabase& Db() { return db_; }
  const std::vector<KeyLabel>& Keys() const { return keys_; }
  std::filesystem::path File(const char* name) const { return folder_ / name; }

  // Profiles up to the current last one stay when the imported ones are taken out.
  void KeepCurrentProfiles() {
    std::vector<ProfileRecord> profiles;
    db_.ReadAllProfiles(profiles);
    kept_ = profiles.back().id;
  }

  // Takes the imported profiles out again, outside the timed part.
  void RemoveImported() {
    sqlite3* raw = nullptr;
    sqlite3_open(ProfileDatabase::DatabaseFile(folder_, kModel).c_str(), &raw);
    for (const char* table : {"t_profile_data", "t_config_data", "t_key_macro_data",
                              "t_musiclayer_data", "t_customlight_data"}) {
      const std::string sql =
          std::string("DELETE FROM ") + table + " WHERE profile > " + std::to_string(kept_);
      sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(raw);
  }

 private:
  std::filesystem::path folder_;
  ProfileDatabase db_;
  std::vector<KeyLabel> keys_;
  int kept_ = 3;
};

void BM_ExportProfile(benchmark::State& state) {
  BenchDatabase bench;
  const auto file = bench.File("export.xml");
  for (auto _ : state) {
    if (!ExportProfileFile(bench.Db(), 1, ProfileListView::kMainWindow, file).ok()) std::abort();
  }
}
BENCHMARK(BM_ExportProfile)->Unit(benchmark::kMillisecond);

void Import(benchmark::State& state, BenchDatabase& bench, const std::filesystem::path& file) {
  for (auto _ : state) {
    if (!ImportProfileFile(bench.Db(), file, bench.Keys()).result.ok()) std::abort();
    state.PauseTiming();
    bench.RemoveImported();
    state.ResumeTiming();
  }
}

void BM_ImportExportedProfile(benchmark::State& state) {
  BenchDatabase bench;
  const auto file = bench.File("export.xml");
  if (!ExportProfileFile(bench.Db(), 1, ProfileListView::kMainWindow, file).ok()) std::abort();
  Import(state, bench, file);
}
BENCHMARK(BM_ImportExportedProfile)->Unit(benchmark::kMillisecond);

void BM_ImportLargestFile(benchmark::State& state) {
  BenchDatabase bench;
  if (!ExportProfileFile(bench.Db(), 1, ProfileListView::kMainWindow, bench.File("export.xml"))
           .ok()) {
    std::abort();
  }
  // The worst case: nine full profiles whose rows every replacement searches.
  for (int n = 4; n < kProfileLimit; ++n) {
    if (!ImportProfileFile(bench.Db(), bench.File("export.xml"), bench.Keys()).result.ok())
      std::abort();
  }
  ProfileFileContent content;
  for (std::size_t i = 0; i < kMaxProfileFileItems; ++i) {
    KeyMappingRecord& row = content.rows.emplace_back();
    row.fn_layer = static_cast<int>(i / 256);
    row.key_code = static_cast<int>(i % 256);
    row.function_type = 2;
    row.function_value = row.key_code;
    row.layout_text = row.function_text = L"a key name of ordinary length";
  }
  const auto file = bench.File("largest.xml");
  std::FILE* out = std::fopen(file.c_str(), "wb");
  const std::string text = WriteProfileDocument(content);
  std::fwrite(text.data(), 1, text.size(), out);
  std::fclose(out);
  bench.KeepCurrentProfiles();
  Import(state, bench, file);
}
BENCHMARK(BM_ImportLargestFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvex

BENCHMARK_MAIN();
