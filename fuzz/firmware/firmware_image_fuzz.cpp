// Fast parser target.
// A firmware image is outside input (quorvexctl takes any file): whatever its bytes,
// the check must finish without reading outside them, and an accepted image must give a
// transfer area inside the file of the length the bootloader is told.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "protocol/bootloader_packets.h"
#include "protocol/firmware_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> image(data, size);
  const quorvex::FirmwareImageCheck check = quorvex::CheckFirmwareImage(image);
  const std::span<const uint8_t> area = quorvex::TransferredArea(image, check);
  if (check.ok() != !area.empty()) std::abort();
  if (!check.ok()) return 0;
  if (size <= quorvex::kMcuApplicationStart || area.size() != check.user_len ||
      area.size() > quorvex::kMcuUserAreaLength ||
      area.data() != data + quorvex::kMcuApplicationStart) {
    std::abort();
  }
  // Every data report of the area carries its bytes and zeros after the area's end.
  for (std::size_t pos = 0; pos < area.size(); pos += quorvex::kDataReportSize) {
    const quorvex::CommandPayload report = quorvex::DataReport(area, pos);
    for (std::size_t i = 0; i < report.size(); ++i) {
      if (report[i] != (pos + i < area.size() ? area[pos + i] : 0)) std::abort();
    }
  }
  return 0;
}
