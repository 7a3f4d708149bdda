#include "device/report_descriptor.h"

#include <gtest/gtest.h>

#include <vector>

#include "device/hidraw_descriptor.h"
#include "support/temp_home.h"

namespace quorvex {
namespace {

std::vector<uint8_t> ReadDescriptor(const char* name) {
  const std::string bytes = testing::ReadFile(testing::TestDataFolder() / "device" / name);
  return {bytes.begin(), bytes.end()};
}

TEST(ReportDescriptor, RealDescriptors) {
  struct Case {
    const char* file;
    std::vector<HidUsage> collections;
    uint16_t input, output, feature;
    bool report_ids;
  };
  const Case cases[] = {
      // A keyboard's command interface: 64 data bytes each way, no report id.
      {"vendor_ff00_usage2.bin", {{0xFF00, 2}}, 65, 65, 0, false},
      // The standard HID boot keyboard: 8-byte input, 1-byte LED output.
      {"boot_keyboard.bin", {{0x01, 6}}, 9, 2, 0, false},
      // Keyboard (id 1, 8 bytes), consumer control (id 2, 2 bytes), vendor feature (id 3).
      {"keyboard_consumer_report_ids.bin", {{0x01, 6}, {0x0C, 1}, {0xFF00, 1}}, 9, 0, 33, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::vector<uint8_t> bytes = ReadDescriptor(c.file);
    ASSERT_FALSE(bytes.empty());
    const std::optional<HidCapabilities> caps = ParseReportDescriptor(bytes);
    ASSERT_TRUE(caps.has_value());
    EXPECT_EQ(caps->collections, c.collections);
    EXPECT_EQ(caps->input_report_length, c.input);
    EXPECT_EQ(caps->output_report_length, c.output);
    EXPECT_EQ(caps->feature_report_length, c.feature);
    EXPECT_EQ(caps->uses_report_ids, c.report_ids);
  }
}

TEST(ReportDescriptor, ItemRules) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::optional<HidUsage> first;
    uint16_t input;
  };
  const Case cases[] = {
      {"empty", {}, std::nullopt, 0},
      {"no application collection",
       {0x05, 0x01, 0x09, 0x06, 0xA1, 0x00, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02, 0xC0},
       std::nullopt,
       0},
      {"four-byte usage carries its page",
       {0x05, 0x01, 0x0B, 0x02, 0x00, 0x00, 0xFF, 0xA1, 0x01, 0xC0},
       HidUsage{0xFF00, 2},
       0},
      {"nested collections are not top-level",
       {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x03, 0x81,
        0x02, 0xC0, 0xC0},
       HidUsage{0x01, 2},
       4},
      {"push and pop restore the report size",
       {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0xA4, 0x75, 0x01, 0xB4, 0x95, 0x10,
        0x81, 0x02, 0xC0},
       HidUsage{0xFF00, 1},
       17},
      {"cut off inside an item keeps what was read",
       {0x06, 0x00, 0xFF, 0x09, 0x02, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x40, 0x81, 0x02, 0x96},
       HidUsage{0xFF00, 2},
       65},
      {"long items are skipped",
       {0xFE, 0x02, 0x10, 0xAA, 0xBB, 0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0xC0},
       HidUsage{0x0C, 1},
       0},
      {"huge sizes are capped, not wrapped",
       {0x05, 0x01, 0x09, 0x00, 0xA1, 0x01, 0x77, 0xFF, 0xFF, 0xFF, 0xFF,
        0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x02, 0x81, 0x02, 0xC0},
       HidUsage{0x01, 0},
       0xFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<HidCapabilities> caps = ParseReportDescriptor(c.bytes);
    ASSERT_EQ(caps.has_value(), c.first.has_value());
    if (!caps) continue;
    EXPECT_EQ(caps->collections.front(), *c.first);
    EXPECT_EQ(caps->input_report_length, c.input);
  }
}

TEST(HidrawDescriptor, PathsThatAreNoHidrawNodeGiveNothing) {
  testing::TempDir folder;
  testing::WriteFile(folder.Path() / "hidraw0", "not a device");
  EXPECT_EQ(ReadHidrawReportDescriptor((folder.Path() / "hidraw0").string()), std::nullopt);
  EXPECT_EQ(ReadHidrawReportDescriptor("/dev/hidraw-does-not-exist"), std::nullopt);
  EXPECT_EQ(ReadHidrawReportDescriptor(""), std::nullopt);
}

}  // namespace
}  // namespace quorvex
