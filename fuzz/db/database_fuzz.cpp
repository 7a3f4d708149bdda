// Workflow target of a model's database file (slower: most inputs are damaged files,
// which are set aside and replaced by a new database with every table;
// database_rows_fuzz.cpp is the fast target of the values a sound file holds). A model's
// database file is outside input: whatever its bytes, opening it and running record
// operations must neither crash nor hang. A file that fails to open must be left
// byte for byte as it was; a damaged file that is set aside must be kept byte for byte
// under its new name. Seeds: make_database_seeds.py.
//
// The data folder lies on a memory file system and is made once, and the file a damaged
// input is set aside as is removed after each input, so the names of the set-aside files
// (one a second, then numbered up to 100) never run out.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/fuzz_scratch.h"
#include "db/profile_database.h"

namespace {

constexpr wchar_t kModel[] = L"fuzz";

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void RemoveWithCompanions(const std::filesystem::path& file) {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::remove(file.string() + suffix, ignored);
  }
}

void RunRecordOperations(quorvex::ProfileDatabase& db) {
  std::vector<quorvex::ProfileRecord> profiles;
  db.ReadAllProfiles(profiles);
  std::vector<quorvex::KeyMappingRecord> mappings;
  db.ReadAllMappings(mappings);
  quorvex::KeyMappingRecord mapping;
  (void)db.ReadKeyMapping(1, 0, 4, mapping);
  std::vector<quorvex::MacroRecord> macros;
  db.ReadAllMacros(macros);
  std::vector<quorvex::MacroEventRecord> events;
  db.ReadMacroEvents(1, events);
  std::vector<quorvex::LightRecord> lights;
  db.ReadLightRows(1, 0, lights);
  quorvex::MusicLayerRecord layer;
  (void)db.ReadMusicLayer(1, layer);
  std::wstring value;
  (void)db.ReadConfigValue(1, L"enable_light", value);
  (void)db.ReadActiveProfile();
  (void)db.CountAllMacroEvents();
  // A damaged file may refuse the writes; they must simply do no harm.
  (void)db.SetActiveProfile(2);
  (void)db.UpdateConfigValue(1, L"enable_light", L"0");
  (void)db.InsertKeyMappings(mappings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path& folder = []() -> const std::filesystem::path& {
    const std::filesystem::path& scratch = quorvex::fuzz::ScratchFolder("database");
    std::filesystem::create_directories(scratch / "db");
    return scratch;
  }();
  const auto file = quorvex::ProfileDatabase::DatabaseFile(folder, kModel);
  if (!quorvex::ProfileDatabase::DeleteDatabaseFile(folder, kModel)) std::abort();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));

  {
    quorvex::ProfileDatabase db;
    if (db.OpenForDevice(folder, kModel)) {
      RunRecordOperations(db);
      const std::filesystem::path kept = db.SetAsideFile();
      if (!kept.empty()) {
        if (ReadAll(kept) != bytes) std::abort();
        RemoveWithCompanions(kept);
      }
    } else {
      RunRecordOperations(db);  // every operation gives its empty result
      if (ReadAll(file) != bytes) std::abort();
    }
  }
  if (!quorvex::ProfileDatabase::DeleteDatabaseFile(folder, kModel)) std::abort();
  return 0;
}
