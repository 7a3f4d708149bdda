#include "protocol/bootloader_packets.h"

#include <algorithm>

namespace quorvex {

static_assert(sizeof(CommandPayload) == 64);
static_assert(SetAreaPacket(0x1000, 0x7000)[4] == 0x10 && SetAreaPacket(0x1000, 0x7000)[6] == 0x70,
              "the set-area packet is big-endian");
static_assert(DataReportCount(28672) == 448 && DataReportCount(5904) == 93);

CommandPayload DataReport(std::span<const uint8_t> area, std::size_t pos) {
  CommandPayload report{};
  if (pos >= area.size()) return report;
  const std::size_t count = std::min(kDataReportSize, area.size() - pos);
  std::copy_n(area.begin() + static_cast<std::ptrdiff_t>(pos), count, report.begin());
  return report;
}

bool IsBootloaderEcho(const CommandPayload& request, const CommandPayload& reply) {
  constexpr std::size_t kEchoed = 4;  // class, command, step and its argument count
  return std::equal(request.begin(), request.begin() + kEchoed, reply.begin());
}

}  // namespace quorvex
