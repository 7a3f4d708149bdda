// A model's database file is outside input: whatever its bytes, opening it and running
// record operations must neither crash nor hang, and a file that fails to open must be
// left byte for byte as it was. Seeds: make_database_seeds.py.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "db/profile_database.h"

namespace {

constexpr wchar_t kModel[] = L"fuzz";

// A private data folder for the whole run; the settings store goes there as well.
struct Scratch {
  Scratch() {
    char pattern[] = "/tmp/quorvex-db-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    folder = pattern;
    std::filesystem::create_directories(folder / "db");
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
};

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
  static Scratch scratch;
  const auto file = quorvex::ProfileDatabase::DatabaseFile(scratch.folder, kModel);
  if (!quorvex::ProfileDatabase::DeleteDatabaseFile(scratch.folder, kModel)) std::abort();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));

  {
    quorvex::ProfileDatabase db;
    if (db.OpenForDevice(scratch.folder, kModel)) {
      RunRecordOperations(db);
    } else {
      RunRecordOperations(db);  // every operation gives its empty result
      if (ReadAll(file) != bytes) std::abort();
    }
  }
  if (!quorvex::ProfileDatabase::DeleteDatabaseFile(scratch.folder, kModel)) std::abort();
  return 0;
}
