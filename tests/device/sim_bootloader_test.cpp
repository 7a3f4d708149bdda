// The firmware upgrade cycle against the simulated keyboard: enter the bootloader,
// transfer the application area, leave, and come back with the new version.
#include <gtest/gtest.h>

#include "sim/firmware_image.h"
#include "support/sim_fixture.h"
#include "support/temp_home.h"

namespace quorvex {
namespace {

using testing::Bytes;
using testing::Payload;

constexpr std::size_t kStart = 4096;
constexpr std::size_t kUserArea = 28672;

Bytes ShippedImage() {
  const std::string text =
      testing::ReadFile(std::filesystem::path(QUORVEX_BIN_DIR) / "firmware" / "firmware.bin");
  return {text.begin(), text.end()};
}

// The host side of the transfer, packet by packet; returns the data reports written.
int Transfer(HidDevice& bootloader, const Bytes& image) {
  const std::size_t length = std::min(kUserArea, image.size() - kStart);
  testing::Exchange(bootloader, Payload({0x55, 0xFF, 0x01, 0x00}), 300);
  testing::Exchange(
      bootloader,
      Payload({0x55, 0xFF, 0x02, 0x04, kStart >> 8, kStart & 0xFF,
               static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length & 0xFF)}),
      300);
  int reports = 0;
  for (std::size_t pos = 0; pos < length; pos += 64) {
    Bytes block(64, 0);
    std::copy_n(image.begin() + kStart + pos, std::min<std::size_t>(64, length - pos),
                block.begin());
    if (testing::Send(bootloader, block) != 65) return -1;
    ++reports;
  }
  testing::Exchange(bootloader, Payload({0x55, 0xFF, 0x04, 0x00}), 2000);
  testing::Exchange(bootloader, Payload({0x55, 0xFF, 0x05, 0x01, 0x01}), 300);
  return reports;
}

class SimBootloaderCycle : public ::testing::Test {
 protected:
  SimBootloaderCycle() {
    sim_.backend->SetHotplugHandler([this](const HotplugEvent& e) {
      events_.push_back((e.kind == HotplugKind::kArrival ? "+" : "-") + e.path);
    });
  }

  std::unique_ptr<HidDevice> EnterBootloader() {
    auto keyboard = sim_.backend->Open(testing::kWiredPath);
    EXPECT_EQ(testing::Send(*keyboard, Payload({0x55, 0xFF, 0x00, 0x00})), 65);
    EXPECT_TRUE(testing::Receive(*keyboard).empty()) << "the keyboard restarts without a reply";
    return FindBootloader(*sim_.backend, 0x1209, 0x0004);
  }

  uint16_t KeyboardVersion() {
    auto keyboard = sim_.backend->Open(testing::kWiredPath);
    if (!keyboard) return 0;
    const Bytes reply = testing::Exchange(*keyboard, Payload({0x06, 0x05}));
    return reply.size() == 64 ? static_cast<uint16_t>(reply[9] | reply[10] << 8) : 0;
  }

  testing::SimFixture sim_;
  std::vector<std::string> events_;
};

TEST_F(SimBootloaderCycle, ShippedImageCarriesVersion100) {
  const Bytes image = ShippedImage();
  ASSERT_EQ(image.size(), 32768u);
  EXPECT_EQ(sim::ReadFirmwareVersion(std::span(image).subspan(kStart)), 100);
}

TEST_F(SimBootloaderCycle, FlashingChangesTheVersion) {
  struct Case {
    const char* name;
    Bytes image;
    int reports;
    uint16_t version;
  };
  const Case cases[] = {
      {"shipped image", ShippedImage(), 448, 100},
      {"10000-byte image", sim::BuildFirmwareImage(123, 10000), 93, 123},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim_.simulator->Reset();
    events_.clear();
    EXPECT_EQ(KeyboardVersion(), 99);
    const auto bootloader = EnterBootloader();
    ASSERT_NE(bootloader, nullptr);
    EXPECT_EQ(events_, (std::vector<std::string>{"-sim/wired-command", "-sim/wired-keyboard",
                                                 "+sim/bootloader"}));
    EXPECT_EQ(sim_.backend->Open(testing::kWiredPath), nullptr);

    EXPECT_EQ(Transfer(*bootloader, c.image), c.reports);
    const Bytes flash = sim_.simulator->Flash();
    EXPECT_TRUE(std::equal(c.image.begin() + kStart, c.image.end(), flash.begin() + kStart));
    EXPECT_EQ(events_.back(), "+sim/wired-keyboard");
    EXPECT_EQ(events_[3], "-sim/bootloader");
    EXPECT_EQ(KeyboardVersion(), c.version);
    EXPECT_FALSE(sim_.simulator->State().in_bootloader);
  }
}

TEST_F(SimBootloaderCycle, ACorruptImageLeavesTheKeyboardInItsBootloader) {
  Bytes image = ShippedImage();
  image[kStart + 5000] ^= 0xFF;
  const auto bootloader = EnterBootloader();
  ASSERT_NE(bootloader, nullptr);
  EXPECT_EQ(Transfer(*bootloader, image), 448);
  EXPECT_TRUE(sim_.simulator->State().in_bootloader);
  EXPECT_EQ(sim_.simulator->State().firmware_version, 99);
  EXPECT_EQ(KeyboardVersion(), 0) << "no keyboard interface";
  // It still answers and takes a good image afterwards.
  EXPECT_EQ(Transfer(*bootloader, ShippedImage()), 448);
  EXPECT_EQ(KeyboardVersion(), 100);
}

TEST_F(SimBootloaderCycle, ASilentBootloaderTakesNothing) {
  const auto bootloader = EnterBootloader();
  ASSERT_NE(bootloader, nullptr);
  sim_.simulator->SetBootloaderSilent(true);
  const Bytes before = sim_.simulator->Flash();
  EXPECT_TRUE(testing::Exchange(*bootloader, Payload({0x55, 0xFF, 0x01, 0x00}), 300).empty());
  EXPECT_EQ(Transfer(*bootloader, sim::BuildFirmwareImage(200)), 448);
  EXPECT_EQ(sim_.simulator->Flash(), before);
  EXPECT_TRUE(sim_.simulator->State().in_bootloader);
}

TEST_F(SimBootloaderCycle, DataReportsThatLookLikeCommandsAreStillData) {
  const auto bootloader = EnterBootloader();
  ASSERT_NE(bootloader, nullptr);
  testing::Exchange(*bootloader, Payload({0x55, 0xFF, 0x01, 0x00}));
  testing::Exchange(*bootloader, Payload({0x55, 0xFF, 0x02, 0x04, 0x10, 0x00, 0x00, 0x80}));
  EXPECT_EQ(testing::Send(*bootloader, Payload({0x55, 0xFF, 0x05, 0x01, 0x01})), 65);
  EXPECT_EQ(testing::Send(*bootloader, Payload({0x55, 0xFF, 0x05, 0x01, 0x01})), 65);
  EXPECT_TRUE(sim_.simulator->State().in_bootloader);
  EXPECT_EQ(sim_.simulator->Flash()[kStart + 64], 0x55);
}

TEST(FirmwareImage, HeaderChecks) {
  const Bytes image = sim::BuildFirmwareImage(321);
  const std::span<const uint8_t> area = std::span(image).subspan(kStart);
  EXPECT_EQ(sim::ReadFirmwareVersion(area), 321);
  EXPECT_EQ(sim::ReadFirmwareVersion(area.first(100)), std::nullopt) << "cut short";
  Bytes bad_magic(area.begin(), area.end());
  bad_magic[0] = 'X';
  EXPECT_EQ(sim::ReadFirmwareVersion(bad_magic), std::nullopt);
  EXPECT_EQ(sim::ReadFirmwareVersion({}), std::nullopt);
}

}  // namespace
}  // namespace quorvex
