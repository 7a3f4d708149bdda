#include "music/paced_capture.h"

#include <algorithm>

namespace quorvex::music {

PacedCapture::PacedCapture(std::shared_ptr<Clock> clock, int sample_rate, int channels)
    : clock_(std::move(clock)), sample_rate_(sample_rate), channels_(channels) {}

void PacedCapture::Open() {
  open_ = true;
  started_ = clock_->Now();
  delivered_ = 0;
  SetStatus(Restart());
}

void PacedCapture::Close() {
  open_ = false;
  SetStatus(CaptureStatus::kClosed);
}

std::vector<CaptureDevice> PacedCapture::Devices() const {
  return {{kDefaultLoopbackDeviceName, true}};
}

DrainResult PacedCapture::Drain(const PacketSink& sink) {
  if (!open_) return DrainResult::kNoCapture;
  const auto elapsed = clock_->Now() - started_;
  const auto due = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() *
      static_cast<std::uint64_t>(sample_rate_) / 1000000u);
  const std::uint64_t backlog_limit =
      static_cast<std::uint64_t>(sample_rate_) * kPacedBacklogLimit.count() / 1000;
  if (due > delivered_ + backlog_limit) {
    Skip(due - backlog_limit - delivered_);
    delivered_ = due - backlog_limit;
  }
  const std::size_t packet_frames = std::max<std::size_t>(
      1, static_cast<std::size_t>(sample_rate_) * kPacedPacketLength.count() / 1000);
  while (delivered_ < due) {
    const auto frames =
        static_cast<std::size_t>(std::min<std::uint64_t>(due - delivered_, packet_frames));
    packet_.resize(frames * static_cast<std::size_t>(channels_));
    Produce(packet_.data(), frames);
    sink(AudioPacket{packet_.data(), frames, channels_});
    delivered_ += frames;
  }
  return DrainResult::kDrained;
}

}  // namespace quorvex::music
