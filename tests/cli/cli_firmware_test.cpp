// quorvexctl firmware flash against the simulated keyboard and its bootloader: an upgrade
// that ends with the keyboard back on the image's version, an image refused before the
// keyboard is touched, and an upgrade cut off midway that leaves the keyboard in its
// bootloader, where devices shows it and a second run finishes the job.

#include <gtest/gtest.h>

#include <fstream>

#include "cli_runner.h"
#include "protocol/version_captions.h"

namespace quorvex::testing {
namespace {

using Args = std::vector<std::string>;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class CliFirmwareTest : public CliTest {
 protected:
  CliResult Sim(Args args) {
    args.insert(args.begin(), "--simulate");
    return Run(args);
  }
  CliResult SimOk(const Args& args) {
    CliResult result = Sim(args);
    EXPECT_EQ(result.status, 0) << result;
    return result;
  }

  const int shipped_ = ShippedFirmwareVersion();
};

TEST_F(CliFirmwareTest, TheShippedImageBringsTheKeyboardToItsVersion) {
  SimOk({"sim", "reset"});
  ASSERT_NE(SimState().firmware_version, shipped_);
  const Json::Value flashed = ParseJson(SimOk({"--json", "firmware", "flash"}).out);
  EXPECT_TRUE(flashed["upgraded"].asBool());
  EXPECT_EQ(flashed["firmware_version"].asInt(), shipped_);
  EXPECT_EQ(SimState().firmware_version, shipped_);
  EXPECT_FALSE(SimState().in_bootloader);
  const Json::Value info = ParseJson(SimOk({"--json", "info"}).out);
  EXPECT_EQ(info["firmware_version"].asInt(), shipped_);
  EXPECT_FALSE(info["firmware_update_available"].asBool());
}

TEST_F(CliFirmwareTest, ABadImageIsRefusedBeforeTheKeyboardIsTouched) {
  const std::filesystem::path small = home_.DataHome() / "small.bin";
  std::ofstream(small, std::ios::binary) << std::string(4096, '\x55');
  const std::filesystem::path foreign = home_.DataHome() / "foreign.bin";
  std::ofstream(foreign, std::ios::binary) << std::string(32768, '\x00');
  SimOk({"sim", "reset"});
  const uint16_t before = SimState().firmware_version;
  for (const std::filesystem::path& file :
       {small, foreign, home_.DataHome() / "missing.bin", home_.DataHome()}) {
    const CliResult refused = Sim({"firmware", "flash", file.string()});
    EXPECT_EQ(refused.status, 1) << file << "\n" << refused;
    EXPECT_TRUE(Contains(refused.err, "image check")) << refused;
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused;
    EXPECT_FALSE(SimState().in_bootloader) << file;
    EXPECT_EQ(SimState().firmware_version, before) << file;
  }
  EXPECT_EQ(Sim({"firmware", "flash", "a", "b"}).status, 2);
}

TEST_F(CliFirmwareTest, AnInterruptedUpgradeIsFinishedByRunningItAgain) {
  SimOk({"sim", "reset"});
  SimOk({"sim", "flash-fault", "data"});
  const CliResult cut = Sim({"firmware", "flash"});
  EXPECT_EQ(cut.status, 1) << cut;
  EXPECT_TRUE(Contains(cut.err, "stays in its bootloader")) << cut;
  EXPECT_TRUE(Contains(cut.err, "firmware flash")) << cut;
  EXPECT_TRUE(SimState().in_bootloader);

  // The cable back in: the keyboard shows up as its bootloader.
  SimOk({"sim", "plug", "wired"});
  const Json::Value devices = ParseJson(SimOk({"--json", "devices"}).out);
  ASSERT_EQ(devices.size(), 1u) << devices;
  EXPECT_EQ(devices[0]["kind"].asString(), "bootloader");
  EXPECT_EQ(devices[0]["model"].asString(), "Velmora K104");
  EXPECT_TRUE(Contains(SimOk({"devices"}).out, "bootloader"));

  SimOk({"firmware", "flash"});
  EXPECT_FALSE(SimState().in_bootloader);
  EXPECT_EQ(SimState().firmware_version, shipped_);
  EXPECT_EQ(ParseJson(SimOk({"--json", "devices"}).out)[0]["kind"].asString(), "wired");
}

}  // namespace
}  // namespace quorvex::testing
