// The image check that runs before anything is sent to the keyboard.
#include "protocol/firmware_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "firmware/firmware_file.h"
#include "sim/firmware_image.h"
#include "support/temp_home.h"

namespace quorvex {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr std::size_t kHeaderAt = 4096;

Bytes Image(std::size_t size = 32768, uint16_t version = 100) {
  return sim::BuildFirmwareImage(version, size);
}

Bytes Changed(Bytes image, const std::function<void(Bytes&)>& change) {
  change(image);
  return image;
}

TEST(FirmwareImageCheck, AcceptsOnlyWholeImagesOfOurs) {
  struct Case {
    const char* name;
    Bytes image;
    FirmwareImageProblem problem;
    std::size_t user_len;  // when accepted
  };
  const Bytes full = Image();
  const auto first = [&full](std::size_t count) {
    return Bytes(full.begin(), full.begin() + count);
  };
  Bytes longer = full;
  longer.resize(40000, 0xEE);
  const Case cases[] = {
      {"32768 bytes", Image(), FirmwareImageProblem::kNone, 28672},
      {"10000 bytes", Image(10000), FirmwareImageProblem::kNone, 5904},
      {"longer than the flash: the rest is not sent", longer, FirmwareImageProblem::kNone, 28672},
      {"a changed boot area is never sent", Changed(Image(), [](Bytes& b) { b[100] ^= 0xFF; }),
       FirmwareImageProblem::kNone, 28672},
      {"empty", {}, FirmwareImageProblem::kTooSmall, 0},
      {"4096 bytes", first(4096), FirmwareImageProblem::kTooSmall, 0},
      {"4097 bytes", first(4097), FirmwareImageProblem::kNoHeader, 0},
      {"no header", Bytes(32768, 0xFF), FirmwareImageProblem::kNoHeader, 0},
      {"wrong magic", Changed(Image(), [](Bytes& b) { b[kHeaderAt + 3] = 'X'; }),
       FirmwareImageProblem::kNoHeader, 0},
      {"wrong header length", Changed(Image(), [](Bytes& b) { b[kHeaderAt + 6] = 17; }),
       FirmwareImageProblem::kBadHeader, 0},
      {"application cut short", first(20000), FirmwareImageProblem::kBadHeader, 0},
      {"application longer than the area",
       Changed(Image(), [](Bytes& b) { b[kHeaderAt + 10] = 0x01; }),
       FirmwareImageProblem::kBadHeader, 0},
      {"damaged application", Changed(Image(), [](Bytes& b) { b[kHeaderAt + 5000] ^= 0x01; }),
       FirmwareImageProblem::kBadChecksum, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FirmwareImageCheck check = CheckFirmwareImage(c.image);
    EXPECT_EQ(check.problem, c.problem);
    EXPECT_EQ(TransferredArea(c.image, check).empty(), !check.ok());
    if (check.ok()) {
      EXPECT_EQ(check.version, 100);
      EXPECT_EQ(check.user_len, c.user_len);
      EXPECT_EQ(TransferredArea(c.image, check).data(), c.image.data() + kHeaderAt);
    }
  }
}

TEST(FirmwareFile, RefusesWhatIsNotAnImageFileWithAReason) {
  testing::TempDir folder;
  const auto write = [&](const std::string& name, const Bytes& bytes) {
    testing::WriteFile(folder.Path() / name, std::string(bytes.begin(), bytes.end()));
    return folder.Path() / name;
  };
  const std::filesystem::path good = write("good.bin", Image(32768, 321));
  const LoadedFirmware loaded = LoadFirmwareFile(good);
  ASSERT_TRUE(loaded.ok()) << loaded.problem;
  EXPECT_EQ(loaded.bytes.size(), 32768u);
  EXPECT_EQ(loaded.check.version, 321);

  struct Case {
    const char* name;
    std::filesystem::path file;
    const char* reason;
  };
  const Case cases[] = {
      {"no path", {}, "no firmware file"},
      {"missing", folder.Path() / "missing.bin", "no such file"},
      {"a folder", folder.Path(), "not a regular file"},
      {"too large", write("huge.bin", Bytes(kFirmwareFileLimit + 1, 0)), "too large"},
      {"empty", write("empty.bin", {}), "4096 bytes or smaller"},
      {"header-less", write("plain.bin", Bytes(32768, 0)), "no firmware header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LoadedFirmware refused = LoadFirmwareFile(c.file);
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.problem.find(c.reason), std::string::npos) << refused.problem;
  }
}

}  // namespace
}  // namespace quorvex
