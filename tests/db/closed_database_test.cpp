// A database that is closed, or whose file is damaged, gives every operation its empty
// result (-1 for counts and list reads, so a failure never reads as "no rows") and
// keeps SQLite's reason, and a damaged file is left exactly as it was.
#include <gtest/gtest.h>

#include <functional>

#include "db/profile_database.h"
#include "db_test_support.h"

namespace quorvex::testing {
namespace {

struct Operation {
  const char* name;
  // True when the operation gave its empty result.
  std::function<bool(ProfileDatabase&)> gives_empty_result;
};

template <typename Record>
std::vector<Record> Stale() {
  return std::vector<Record>(2);
}

const std::vector<Operation> kOperations = {
    {"ReadConfigValue",
     [](ProfileDatabase& db) {
       std::wstring value = L"stale";
       return !db.ReadConfigValue(1, L"enable_light", value) && value.empty();
     }},
    {"UpdateConfigValue", [](ProfileDatabase& db) { return !db.UpdateConfigValue(1, L"k", L"v"); }},
    {"InsertProfile", [](ProfileDatabase& db) { return db.InsertProfile({}) == 0; }},
    {"DeleteProfile", [](ProfileDatabase& db) { return !db.DeleteProfile(1); }},
    {"RenameProfile", [](ProfileDatabase& db) { return !db.RenameProfile(1, L"x"); }},
    {"ReadProfileName",
     [](ProfileDatabase& db) {
       std::wstring name = L"stale";
       return !db.ReadProfileName(1, name) && name.empty();
     }},
    {"ReadAllProfiles",
     [](ProfileDatabase& db) {
       auto list = Stale<ProfileRecord>();
       return db.ReadAllProfiles(list) == -1 && list.empty();
     }},
    {"SetActiveProfile", [](ProfileDatabase& db) { return !db.SetActiveProfile(1); }},
    {"ReadActiveProfile", [](ProfileDatabase& db) { return db.ReadActiveProfile() == 0; }},
    {"CountKeyMappings", [](ProfileDatabase& db) { return db.CountKeyMappings(1) == -1; }},
    {"ReplaceKeyMapping",
     [](ProfileDatabase& db) {
       KeyMappingRecord record;
       record.key_code = 4;
       record.function_value = 4;
       return db.ReplaceKeyMapping(record) == -1;
     }},
    {"ReadKeyMapping",
     [](ProfileDatabase& db) {
       KeyMappingRecord record;
       return !db.ReadKeyMapping(1, 0, 4, record);
     }},
    {"ReadLayerMappings",
     [](ProfileDatabase& db) {
       auto list = Stale<KeyMappingRecord>();
       return db.ReadLayerMappings(1, 0, list) == -1 && list.empty();
     }},
    {"ReadProfileMappings",
     [](ProfileDatabase& db) {
       auto list = Stale<KeyMappingRecord>();
       return db.ReadProfileMappings(1, list) == -1 && list.empty();
     }},
    {"ReadAllMappings",
     [](ProfileDatabase& db) {
       auto list = Stale<KeyMappingRecord>();
       return db.ReadAllMappings(list) == -1 && list.empty();
     }},
    {"CountLightRows", [](ProfileDatabase& db) { return db.CountLightRows(1) == -1; }},
    {"InsertLightRow", [](ProfileDatabase& db) { return db.InsertLightRow({}) == 0; }},
    {"UpdateLightRow", [](ProfileDatabase& db) { return !db.UpdateLightRow(0, 1, {}); }},
    {"SelectLightMode", [](ProfileDatabase& db) { return !db.SelectLightMode(1, 0, 1); }},
    {"ReadSelectedLightMode",
     [](ProfileDatabase& db) { return db.ReadSelectedLightMode(1, 0) == 0; }},
    {"ReadLightRow",
     [](ProfileDatabase& db) {
       LightRecord record;
       return !db.ReadLightRow(1, 0, 1, record);
     }},
    {"ReadLightRows",
     [](ProfileDatabase& db) {
       auto list = Stale<LightRecord>();
       return db.ReadLightRows(1, 0, list) == -1 && list.empty();
     }},
    {"DeleteKeyColors", [](ProfileDatabase& db) { return !db.DeleteKeyColors(1, 0); }},
    {"InsertCustomLight", [](ProfileDatabase& db) { return db.InsertCustomLight(1, L"x") == 0; }},
    {"InsertMusicLayer", [](ProfileDatabase& db) { return db.InsertMusicLayer(1, L"x") == 0; }},
    {"ReadMusicLayer",
     [](ProfileDatabase& db) {
       MusicLayerRecord record;
       return !db.ReadMusicLayer(1, record);
     }},
    {"UpdateMusicLayer", [](ProfileDatabase& db) { return !db.UpdateMusicLayer(1, {}); }},
    {"InsertMacro", [](ProfileDatabase& db) { return db.InsertMacro(L"m") == 0; }},
    {"RenameMacro", [](ProfileDatabase& db) { return !db.RenameMacro(1, L"m"); }},
    {"UpdateMacro", [](ProfileDatabase& db) { return !db.UpdateMacro(1, L"m", 0, 1, 1, 0); }},
    {"DeleteMacro", [](ProfileDatabase& db) { return !db.DeleteMacro(1); }},
    {"ReadMacro",
     [](ProfileDatabase& db) {
       MacroRecord record;
       return !db.ReadMacro(1, record);
     }},
    {"ReadAllMacros",
     [](ProfileDatabase& db) {
       auto list = Stale<MacroRecord>();
       return db.ReadAllMacros(list) == -1 && list.empty();
     }},
    {"ReadMacroEvents",
     [](ProfileDatabase& db) {
       auto list = Stale<MacroEventRecord>();
       return db.ReadMacroEvents(1, list) == -1 && list.empty();
     }},
    {"DeleteMacroEvents", [](ProfileDatabase& db) { return !db.DeleteMacroEvents(1); }},
    {"CountMacroEvents", [](ProfileDatabase& db) { return db.CountMacroEvents(1) == -1; }},
    {"CountAllMacroEvents", [](ProfileDatabase& db) { return db.CountAllMacroEvents() == -1; }},
    {"CreateDefaultProfiles",
     [](ProfileDatabase& db) { return !db.CreateDefaultProfiles(L"P", SampleKeys(2)); }},
    {"CreateInitialKeyMappings",
     [](ProfileDatabase& db) { return db.CreateInitialKeyMappings(1, SampleKeys(2)) == -1; }},
    {"bulk writes",
     [](ProfileDatabase& db) {
       return !db.InsertKeyMappings(std::vector<KeyMappingRecord>(3)) &&
              !db.UpdateKeyMappings(std::vector<KeyMappingRecord>(3)) && !db.UpdateKeyMapping({}) &&
              !db.InsertMacroEvents(std::vector<MacroEventRecord>(3)) &&
              !db.InsertDefaultConfig(1) &&
              db.InsertKeyColors(std::vector<KeyColorRecord>(3)) == -1;
     }},
};

void ExpectEveryOperationEmpty(ProfileDatabase& db) {
  for (const auto& operation : kOperations) {
    EXPECT_TRUE(operation.gives_empty_result(db)) << operation.name;
  }
  EXPECT_FALSE(db.LastError().empty());
}

TEST(ClosedDatabaseTest, NeverOpened) {
  ProfileDatabase db;
  EXPECT_FALSE(db.IsOpen());
  ExpectEveryOperationEmpty(db);
}

TEST_F(DatabaseTest, ClosedAfterUse) {
  ASSERT_TRUE(db_.CreateDefaultProfiles(L"P", SampleKeys(2)));
  db_.CloseIfOpen();
  ExpectEveryOperationEmpty(db_);
  EXPECT_EQ(RawValue(File(), "SELECT count(*) FROM t_profile_data"), "3");
}

// Contents of a file that is not a sound database, made from a good file's bytes.
struct Damage {
  const char* name;
  std::function<std::string(const std::string& good)> make;
};

const std::vector<Damage> kDamages = {
    {"text", [](const std::string&) { return std::string(5000, 'x'); }},
    {"zeros", [](const std::string&) { return std::string(8192, '\0'); }},
    {"header only", [](const std::string& good) { return good.substr(0, 100); }},
    {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2 + 10); }},
    {"overwritten pages",
     [](const std::string& good) {
       std::string bad = good;
       for (std::size_t i = 4096; i < bad.size(); i += 7) bad[i] = static_cast<char>(i * 31);
       return bad;
     }},
};

class DamagedFileTest : public DatabaseTest {
 protected:
  // A good file with some content, closed and checkpointed into the main file.
  std::string GoodFile() {
    EXPECT_TRUE(db_.CreateDefaultProfiles(L"P", SampleKeys(20)));
    db_.CloseIfOpen();
    return ReadFile(File());
  }
};

// A damaged file is never written over: it is kept aside, the user is told where, and a
// new file takes its place.
TEST_F(DamagedFileTest, ADamagedFileIsKeptAsideAndANewOneMade) {
  const std::string good = GoodFile();
  ASSERT_GT(good.size(), 8192u);
  for (const auto& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    const std::string bad = damage.make(good);
    WriteFile(File(), bad);

    ASSERT_TRUE(db_.OpenForDevice(folder_, kModelName)) << db_.LastError();
    const std::filesystem::path kept = db_.SetAsideFile();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(ReadFile(kept), bad);
    EXPECT_EQ(kept.parent_path(), File().parent_path());
    ASSERT_TRUE(db_.CreateDefaultProfiles(L"P", SampleKeys(2)));
    EXPECT_EQ(db_.ReadActiveProfile(), 1);
    db_.CloseIfOpen();
    std::filesystem::remove(kept);
  }
}

// An empty file, or one without our tables, gets the tables and keeps what it has.
TEST_F(DamagedFileTest, AFileWithoutTheTablesGetsThem) {
  db_.CloseIfOpen();
  for (const bool other_table : {false, true}) {
    SCOPED_TRACE(other_table ? "another program's table" : "0 bytes");
    std::filesystem::remove(File());
    WriteFile(File(), "");
    if (other_table) {
      ASSERT_EQ(RawValue(File(), "CREATE TABLE mine(x); SELECT 'made'"), "made");
    }
    ASSERT_TRUE(db_.OpenForDevice(folder_, kModelName)) << db_.LastError();
    EXPECT_TRUE(db_.SetAsideFile().empty());
    ASSERT_TRUE(db_.CreateDefaultProfiles(L"P", SampleKeys(2)));
    EXPECT_EQ(db_.ReadActiveProfile(), 1);
    db_.CloseIfOpen();
    if (other_table) {
      EXPECT_EQ(RawValue(File(), "SELECT count(*) FROM sqlite_master WHERE name = 'mine'"), "1");
    }
  }
}

}  // namespace
}  // namespace quorvex::testing
