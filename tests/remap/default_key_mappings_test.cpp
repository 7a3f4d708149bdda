// The functions keys start with: their own on the standard layer, none on the Fn layers.

#include "remap/default_key_mappings.h"

#include <gtest/gtest.h>

#include <vector>

#include "remap/key_function_category.h"
#include "remap/key_function_codec.h"
#include "remap_test_util.h"

namespace quorvex::testing {
namespace {

const std::vector<KeyLabel> kKeys = {{0x04, L"A"}, {0xE5, L"R-Shift"}, {0xFF, L"Fn"}};

TEST(DefaultKeyMappingsTest, StandardLayerKeepsTheKeyAndFnLayersAreEmpty) {
  const std::vector<KeyMappingRecord> records = DefaultKeyMappings(7, kKeys);
  ASSERT_EQ(records.size(), 12u);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const KeyMappingRecord& record = records[i];
    const KeyLabel& key = kKeys[i / 4];
    SCOPED_TRACE(::testing::Message() << "key " << key.code << ", layer " << record.fn_layer);
    EXPECT_EQ(record.fn_layer, static_cast<int>(i % 4));
    EXPECT_EQ(record.profile, 7);
    EXPECT_EQ(record.key_code, key.code);
    EXPECT_EQ(record.layout_value, key.code);
    EXPECT_EQ(record.layout_text, key.name);
    const bool standard = record.fn_layer == 0;
    EXPECT_EQ(Describe(record), Describe(DefaultKeyMapping(7, record.fn_layer, key)));
    KeyMappingRecord expected;
    expected.function_type = kFunctionKey;
    expected.function_value = standard ? key.code : 0;
    expected.function_text = standard ? key.name : L"";
    EXPECT_EQ(Describe(record), Describe(expected));
  }
  // An Fn layer's default writes "no key" to the keyboard.
  EXPECT_EQ(EncodeKeyFunction(records[1], {}), (KeyFunctionCode{0x20, 0x00, 0x00, 0x00}));
}

// The database fills a new profile on its own; it must agree with these defaults.
TEST(DefaultKeyMappingsTest, MatchesWhatTheDatabaseCreatesForANewProfile) {
  TempHome home;
  ProfileDatabase db;
  ASSERT_TRUE(OpenDatabaseIn(home, db));
  ASSERT_EQ(db.CreateInitialKeyMappings(1, kKeys), 12);
  std::vector<KeyMappingRecord> stored;
  ASSERT_EQ(db.ReadProfileMappings(1, stored), 12);
  const std::vector<KeyMappingRecord> defaults = DefaultKeyMappings(1, kKeys);
  for (std::size_t i = 0; i < defaults.size(); ++i) {
    EXPECT_EQ(stored[i].fn_layer, defaults[i].fn_layer);
    EXPECT_EQ(stored[i].key_code, defaults[i].key_code);
    EXPECT_EQ(stored[i].layout_value, defaults[i].layout_value);
    EXPECT_EQ(stored[i].layout_text, defaults[i].layout_text);
    EXPECT_EQ(Describe(stored[i]), Describe(defaults[i]));
  }
}

}  // namespace
}  // namespace quorvex::testing
