// The firmware upgrade against the simulated keyboard, on a virtual clock: the packets
// on the wire, the waits, progress, and every way it can fail.
#include "firmware/firmware_upgrade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/paths.h"
#include "app/text_ids.h"
#include "device/catalogue.h"
#include "device/device_manager.h"
#include "firmware/firmware_file.h"
#include "firmware/firmware_transfer.h"
#include "firmware/upgrade_lock.h"
#include "protocol/command_exchange.h"
#include "sim/firmware_image.h"
#include "support/sim_fixture.h"
#include "support/temp_home.h"

namespace quorvex {
namespace {

using Bytes = std::vector<uint8_t>;
using std::chrono::milliseconds;

constexpr int kModel = 101;
constexpr std::size_t kStart = 4096;

// Passes exchanges on, but a device information reply names another firmware version.
class OtherVersionChannel final : public CommandChannel {
 public:
  OtherVersionChannel(CommandChannel& inner, uint16_t version) : inner_(inner), version_(version) {}
  ExchangeResult Exchange(CommandPayload& payload) override {
    const bool information = payload[0] == 0x06 && payload[1] == 0x05;
    const ExchangeResult result = inner_.Exchange(payload);
    if (information && result == ExchangeResult::kReplied) {
      payload[9] = static_cast<uint8_t>(version_ & 0xFF);
      payload[10] = static_cast<uint8_t>(version_ >> 8);
    }
    return result;
  }
  ExchangeResult Stream(CommandPayload& payload) override { return inner_.Stream(payload); }
  void Pause(milliseconds duration) override { inner_.Pause(duration); }

 private:
  CommandChannel& inner_;
  uint16_t version_;
};

class FirmwareUpgradeTest : public ::testing::Test {
 protected:
  FirmwareUpgradeTest() : manager_(sim_.backend, sim_.clock), exchange_(manager_) {
    manager_.SetCatalogue(LoadCatalogueFile(ShippedDataFolder()));
    manager_.SetSelectedDeviceType(kModel);
    Refresh();
  }

  // What the hot-plug handling does after the keyboard came or went.
  void Refresh() {
    manager_.CloseAll();
    manager_.Enumerate();
  }

  FirmwareUpgradeResult Upgrade(const std::filesystem::path& file) {
    return Upgrade(file, exchange_);
  }

  FirmwareUpgradeResult Upgrade(const std::filesystem::path& file, CommandChannel& channel) {
    sim_.simulator->ClearTraffic();
    progress_.clear();
    started_ = sim_.clock->Now();
    FirmwareUpgrade upgrade(manager_, channel, FirmwareTarget{});
    return upgrade.FirmUpgrade(file, [this](int percent) { progress_.push_back(percent); });
  }

  std::filesystem::path WriteImage(const Bytes& image) {
    const std::filesystem::path file = files_.Path() / "image.bin";
    testing::WriteFile(file, std::string(image.begin(), image.end()));
    return file;
  }

  milliseconds Elapsed() const {
    return std::chrono::duration_cast<milliseconds>(sim_.clock->Now() - started_);
  }

  std::vector<sim::Payload> Written(sim::SimPort port) const {
    std::vector<sim::Payload> written;
    for (const sim::SimTraffic& t : sim_.simulator->Traffic()) {
      if (t.direction == 'W' && t.port == port) written.push_back(t.payload);
    }
    return written;
  }

  static Bytes Leading(const sim::Payload& payload, std::size_t count) {
    return Bytes(payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(count));
  }

  testing::TempHome home_;  // the upgrade lock lives in its runtime folder
  testing::TempDir files_;
  testing::SimFixture sim_;
  DeviceManager manager_;
  CommandExchange exchange_;
  std::vector<int> progress_;
  Clock::TimePoint started_;
};

TEST_F(FirmwareUpgradeTest, TransfersTheAreaAndTheKeyboardComesBackWithTheImagesVersion) {
  struct Case {
    const char* name;
    std::size_t size;
    uint16_t version;
    std::size_t data_reports;
    Bytes area;                // set-area bytes 4 to 7
    std::size_t last_carries;  // image bytes in the last data report
  };
  const Case cases[] = {
      {"32768-byte image", 32768, 100, 448, {0x10, 0x00, 0x70, 0x00}, 64},
      {"10000-byte image", 10000, 123, 93, {0x10, 0x00, 0x17, 0x10}, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes image = sim::BuildFirmwareImage(c.version, c.size);
    const FirmwareUpgradeResult result = Upgrade(WriteImage(image));
    ASSERT_TRUE(result.ok()) << result.detail;
    EXPECT_EQ(result.keyboard_version, c.version);
    EXPECT_FALSE(result.left_in_bootloader);
    EXPECT_EQ(FirmwareResultTextId(result), kTextFirmwareUpgraded);

    const auto keyboard = Written(sim::SimPort::kWiredCommand);
    ASSERT_GE(keyboard.size(), 1u);
    EXPECT_EQ(Leading(keyboard[0], 4), (Bytes{0x55, 0xFF, 0x00, 0x00})) << "enter bootloader";

    const auto boot = Written(sim::SimPort::kBootloader);
    ASSERT_EQ(boot.size(), c.data_reports + 4);
    EXPECT_EQ(Leading(boot[0], 4), (Bytes{0x55, 0xFF, 0x01, 0x00}));
    Bytes set_area = {0x55, 0xFF, 0x02, 0x04};
    set_area.insert(set_area.end(), c.area.begin(), c.area.end());
    EXPECT_EQ(Leading(boot[1], 8), set_area);
    for (std::size_t i = 0; i < c.data_reports; ++i) {
      const std::size_t from = kStart + 64 * i;
      const std::size_t count = std::min<std::size_t>(64, c.size - from);
      ASSERT_TRUE(
          std::equal(image.begin() + from, image.begin() + from + count, boot[2 + i].begin()))
          << "data report " << i;
    }
    const sim::Payload& last = boot[1 + c.data_reports];
    EXPECT_TRUE(
        std::all_of(last.begin() + c.last_carries, last.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(Leading(boot[2 + c.data_reports], 4), (Bytes{0x55, 0xFF, 0x04, 0x00}));
    EXPECT_EQ(Leading(boot[3 + c.data_reports], 5), (Bytes{0x55, 0xFF, 0x05, 0x01, 0x01}));

    ASSERT_GE(progress_.size(), 7u);
    EXPECT_EQ(Bytes(progress_.begin(), progress_.begin() + 4), (Bytes{0, 5, 8, 10}));
    EXPECT_EQ(Bytes(progress_.end() - 3, progress_.end()), (Bytes{90, 92, 100}));
    EXPECT_TRUE(std::is_sorted(progress_.begin(), progress_.end()));
    EXPECT_EQ(std::adjacent_find(progress_.begin(), progress_.end()), progress_.end());

    // The 2 s after the enter packet and the transfer's pauses; no read waits in vain.
    EXPECT_GE(Elapsed(), kEnterBootloaderWait + kTransferPauses);
    EXPECT_LT(Elapsed(), kEnterBootloaderWait + kTransferPauses + milliseconds(100));
    EXPECT_EQ(sim_.simulator->State().firmware_version, c.version);
    EXPECT_NE(manager_.ActiveDevice(), nullptr) << "the returned keyboard carries commands";
  }
}

TEST_F(FirmwareUpgradeTest, AKeyboardInItsBootloaderGetsNoEnterPacketAndNoWait) {
  sim_.simulator->EnterBootloader();
  Refresh();
  const FirmwareUpgradeResult result = Upgrade(ShippedFirmwareFile());
  ASSERT_TRUE(result.ok()) << result.detail;
  EXPECT_EQ(result.keyboard_version, 100);
  EXPECT_TRUE(Written(sim::SimPort::kWiredCommand).size() <= 1u) << "only the version read";
  for (const auto& packet : Written(sim::SimPort::kWiredCommand)) EXPECT_NE(packet[0], 0x55);
  EXPECT_LT(Elapsed(), kEnterBootloaderWait);
}

TEST_F(FirmwareUpgradeTest, NoKeyboardAndNoBootloaderFailsAtOnce) {
  sim_.simulator->Unplug(sim::SimConnection::kWired);
  Refresh();
  const FirmwareUpgradeResult result = Upgrade(ShippedFirmwareFile());
  EXPECT_EQ(result.outcome, FirmwareOutcome::kNoKeyboard);
  EXPECT_EQ(result.failed_step, FirmwareStep::kEnterBootloader);
  EXPECT_FALSE(result.left_in_bootloader);
  EXPECT_EQ(FirmwareResultTextId(result), kTextFirmwareNoKeyboard);
  EXPECT_TRUE(sim_.simulator->Traffic().empty());
  EXPECT_EQ(Elapsed(), milliseconds(0));
}

TEST_F(FirmwareUpgradeTest, AKeyboardOnlyOnItsReceiverIsNotSentIntoItsBootloader) {
  sim_.simulator->Plug(sim::SimConnection::kReceiver);
  sim_.simulator->Unplug(sim::SimConnection::kWired);
  Refresh();
  ASSERT_NE(manager_.ActiveDevice(), nullptr) << "the linked receiver carries commands";
  const FirmwareUpgradeResult result = Upgrade(ShippedFirmwareFile());
  EXPECT_EQ(result.outcome, FirmwareOutcome::kNeedsCable);
  EXPECT_FALSE(result.left_in_bootloader);
  EXPECT_EQ(FirmwareResultTextId(result), kTextFirmwareNeedsCable);
  EXPECT_TRUE(sim_.simulator->Traffic().empty());
  EXPECT_FALSE(sim_.simulator->State().in_bootloader);
}

TEST_F(FirmwareUpgradeTest, BadImagesAreRefusedBeforeAnythingIsSent) {
  const Bytes shipped = sim::BuildFirmwareImage(100);
  Bytes damaged = shipped;
  damaged[kStart + 9000] ^= 0x40;
  struct Case {
    const char* name;
    std::filesystem::path file;
  };
  const Case cases[] = {
      {"4096-byte image", WriteImage(Bytes(shipped.begin(), shipped.begin() + 4096))},
      {"image without our header", files_.Path() / "plain.bin"},
      {"damaged image", files_.Path() / "damaged.bin"},
      {"missing file", files_.Path() / "missing.bin"},
  };
  testing::WriteFile(cases[1].file, std::string(32768, '\x5A'));
  testing::WriteFile(cases[2].file, std::string(damaged.begin(), damaged.end()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FirmwareUpgradeResult result = Upgrade(c.file);
    EXPECT_EQ(result.outcome, FirmwareOutcome::kImageRefused);
    EXPECT_FALSE(result.detail.empty());
    EXPECT_EQ(FirmwareResultTextId(result), kTextFirmwareImageRefused);
    EXPECT_TRUE(sim_.simulator->Traffic().empty());
    EXPECT_TRUE(progress_.empty());
    EXPECT_EQ(Elapsed(), milliseconds(0));
    EXPECT_FALSE(sim_.simulator->State().in_bootloader);
  }
}

TEST_F(FirmwareUpgradeTest, ABootloaderThatVanishesLeavesTheKeyboardInItAndASecondUpgradeMendsIt) {
  struct Case {
    sim::FlashFault fault;
    FirmwareStep step;
  };
  const Case cases[] = {
      {sim::FlashFault::kBegin, FirmwareStep::kBegin},
      {sim::FlashFault::kArea, FirmwareStep::kSetArea},
      {sim::FlashFault::kData, FirmwareStep::kData},
      {sim::FlashFault::kEnd, FirmwareStep::kEnd},
      {sim::FlashFault::kLeave, FirmwareStep::kLeave},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(sim::FlashFaultName(c.fault)));
    sim_.simulator->Reset();
    Refresh();
    sim_.simulator->SetFlashFault(c.fault);

    const FirmwareUpgradeResult failed = Upgrade(ShippedFirmwareFile());
    EXPECT_EQ(failed.outcome, FirmwareOutcome::kTransferFailed);
    EXPECT_EQ(failed.failed_step, c.step);
    EXPECT_TRUE(failed.left_in_bootloader);
    EXPECT_EQ(FirmwareResultTextId(failed), kTextFirmwareInterrupted);
    EXPECT_NE(failed.detail.find("not connected"), std::string::npos) << failed.detail;
    ASSERT_FALSE(progress_.empty());
    EXPECT_LT(progress_.back(), 100);
    if (c.fault == sim::FlashFault::kData) {
      EXPECT_GT(progress_.back(), 10);
      EXPECT_LT(progress_.back(), 90);
    }
    EXPECT_TRUE(sim_.simulator->State().in_bootloader);
    EXPECT_EQ(sim_.simulator->State().firmware_version, 99);

    // Plugged in again, the keyboard is still in its bootloader; the upgrade starts there.
    sim_.simulator->Plug(sim::SimConnection::kWired);
    Refresh();
    const FirmwareUpgradeResult mended = Upgrade(ShippedFirmwareFile());
    ASSERT_TRUE(mended.ok()) << mended.detail;
    EXPECT_EQ(mended.keyboard_version, 100);
    EXPECT_LT(Elapsed(), kEnterBootloaderWait) << "no enter step";
    EXPECT_FALSE(sim_.simulator->State().in_bootloader);
  }
}

TEST_F(FirmwareUpgradeTest, ABootloaderThatTakesNothingKeepsTheKeyboard) {
  sim_.simulator->SetBootloaderSilent(true);
  const FirmwareUpgradeResult result = Upgrade(ShippedFirmwareFile());
  EXPECT_EQ(result.outcome, FirmwareOutcome::kKeyboardNotBack);
  EXPECT_EQ(result.failed_step, FirmwareStep::kKeyboardReturn);
  EXPECT_TRUE(result.left_in_bootloader);
  EXPECT_EQ(FirmwareResultTextId(result), kTextFirmwareInterrupted);
  EXPECT_GE(Elapsed(), kKeyboardReturnLimit);
  EXPECT_LT(Elapsed(), kKeyboardReturnLimit + milliseconds(10000));
}

TEST_F(FirmwareUpgradeTest, AnotherVersionAfterTheReturnIsAFailure) {
  OtherVersionChannel channel(exchange_, 7);
  const FirmwareUpgradeResult result = Upgrade(ShippedFirmwareFile(), channel);
  EXPECT_EQ(result.outcome, FirmwareOutcome::kVersionMismatch);
  EXPECT_EQ(result.keyboard_version, 7);
  EXPECT_EQ(result.image_version, 100);
  EXPECT_FALSE(result.left_in_bootloader);
  EXPECT_EQ(FirmwareResultTextId(result), kTextFirmwareWrongVersion);
}

TEST_F(FirmwareUpgradeTest, OneUpgradeAtATime) {
  const UpgradeLock running;
  ASSERT_TRUE(running.Held());
  const FirmwareUpgradeResult result = Upgrade(ShippedFirmwareFile());
  EXPECT_EQ(result.outcome, FirmwareOutcome::kBusy);
  EXPECT_EQ(FirmwareResultTextId(result), kTextFirmwareUpgradeBusy);
  EXPECT_TRUE(sim_.simulator->Traffic().empty());
}

}  // namespace
}  // namespace quorvex
