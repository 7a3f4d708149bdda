#pragma once
// A command channel that answers from the fuzz input: a run of 65-byte records, one per
// exchange. The first byte picks the result (0 or 3 replied, 1 no reply, 2 no keyboard),
// the other 64 are the reply. After the input runs out, nothing replies. The protocol's
// pauses take no time.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "protocol/command_channel.h"

namespace quorvex::fuzz {

inline constexpr std::size_t kReplyRecord = 1 + kCommandPayloadSize;

class ReplayChannel final : public CommandChannel {
 public:
  ReplayChannel(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  ExchangeResult Exchange(CommandPayload& payload) override {
    if (size_ - at_ < kReplyRecord) return ExchangeResult::kNoReply;
    const uint8_t* record = data_ + at_;
    at_ += kReplyRecord;
    switch (record[0] & 3) {
      case 1:
        return ExchangeResult::kNoReply;
      case 2:
        return ExchangeResult::kNoDevice;
      default:
        std::copy(record + 1, record + kReplyRecord, payload.begin());
        return ExchangeResult::kReplied;
    }
  }
  ExchangeResult Stream(CommandPayload& payload) override { return Exchange(payload); }
  void Pause(std::chrono::milliseconds) override {}

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace quorvex::fuzz
