// The firmware captions of the device page and the firmware offer.
#include "protocol/version_captions.h"

#include <gtest/gtest.h>

#include "app/utf8.h"
#include "support/scoped_language.h"

namespace quorvex {
namespace {

constexpr wchar_t kLatest[] = L"You already have the latest version.";

struct CaptionCase {
  uint16_t firmware;
  const wchar_t* firmware_caption;
  const wchar_t* update_caption;
  bool offer;
};

TEST(VersionCaptions, AgainstTheShippedVersion100) {
  const testing::ScopedLanguage english(1033);
  const CaptionCase cases[] = {
      {99, L"Firmware version: v9.99", L"New version available, v1.00", true},
      {100, L"Firmware version: v1.00", kLatest, false},
      {1234, L"Firmware version: v1.34", kLatest, false},
      // Before any keyboard answered: one digit is shown twice, and 0 is older.
      {0, L"Firmware version: v0.0", L"New version available, v1.00", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firmware);
    const VersionCaptions captions = MakeVersionCaptions(c.firmware, 100);
    EXPECT_EQ(ToUtf8(captions.firmware_caption), ToUtf8(c.firmware_caption));
    EXPECT_EQ(ToUtf8(captions.update_caption), ToUtf8(c.update_caption));
    EXPECT_EQ(captions.offer_firmware, c.offer);
  }
}

TEST(VersionCaptions, ShippedVersionComesFromTheBuild) {
  const testing::ScopedLanguage english(1033);
  EXPECT_EQ(ShippedFirmwareVersion(), 100);
  EXPECT_EQ(MakeVersionCaptions(99), MakeVersionCaptions(99, 100));
  EXPECT_EQ(MakeVersionCaptions(100), MakeVersionCaptions(100, 100));
}

TEST(VersionCaptions, FollowTheLanguage) {
  const testing::ScopedLanguage french(1036);
  const VersionCaptions captions = MakeVersionCaptions(99, 100);
  EXPECT_EQ(ToUtf8(captions.firmware_caption), "Version du micrologiciel: v9.99");
  EXPECT_EQ(ToUtf8(captions.update_caption), "Nouvelle version disponible, v1.00");
}

}  // namespace
}  // namespace quorvex
