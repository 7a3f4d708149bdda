#include "sim/bootloader.h"

#include <algorithm>

namespace quorvex::sim {

void SimBootloader::Reset() {
  stage_ = Stage::kIdle;
  start_ = length_ = received_ = 0;
}

SimBootloader::Response SimBootloader::Handle(const Payload& report, std::vector<uint8_t>& flash) {
  Response response;
  if (stage_ == Stage::kReceiving) {
    // While an area is open every report is data, whatever its first bytes are.
    const std::size_t count = std::min(report.size(), length_ - received_);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t address = start_ + received_ + i;
      if (address < flash.size()) flash[address] = report[i];
    }
    received_ += count;
    if (received_ >= length_) stage_ = Stage::kBegun;
    return response;
  }
  if (report[0] != 0x55 || report[1] != 0xFF) return response;
  switch (report[2]) {
    case 0x01:  // begin transfer
      stage_ = Stage::kBegun;
      break;
    case 0x02:  // set area: erase it and take its data next
      if (stage_ != Stage::kBegun) break;
      start_ = (std::size_t{report[4]} << 8) | report[5];
      length_ = (std::size_t{report[6]} << 8) | report[7];
      received_ = 0;
      for (std::size_t a = start_; a < start_ + length_ && a < flash.size(); ++a) flash[a] = 0xFF;
      if (length_ > 0) stage_ = Stage::kReceiving;
      break;
    case 0x04:  // end transfer
      stage_ = Stage::kIdle;
      break;
    case 0x05:  // leave
      response.leave = true;
      break;
    default:
      break;
  }
  response.reply = report;
  return response;
}

bool SimBootloader::FaultStrikes(FlashFault fault, const Payload& report) const {
  if (stage_ == Stage::kReceiving) {
    return fault == FlashFault::kData && 2 * received_ >= length_;
  }
  if (report[0] != 0x55 || report[1] != 0xFF) return false;
  switch (fault) {
    case FlashFault::kBegin:
      return report[2] == 0x01;
    case FlashFault::kArea:
      return report[2] == 0x02;
    case FlashFault::kEnd:
      return report[2] == 0x04;
    case FlashFault::kLeave:
      return report[2] == 0x05;
    case FlashFault::kNone:
    case FlashFault::kData:
      break;
  }
  return false;
}

}  // namespace quorvex::sim
