#pragma once
// A capture that makes its own sound and hands it over in real time: each drain gets
// the frames whose time has come on the clock since the capture was opened, in packets
// of 10 ms. A drain that comes late gets at most the last 250 ms; older frames are
// skipped, as a sound card's buffer would overflow.

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "device/clock.h"
#include "music/audio_capture.h"

namespace quorvex::music {

inline constexpr std::chrono::milliseconds kPacedPacketLength{10};
inline constexpr std::chrono::milliseconds kPacedBacklogLimit{250};

class PacedCapture : public AudioCapture {
 public:
  void Open() override;
  void Close() override;
  DrainResult Drain(const PacketSink& sink) override;
  std::vector<CaptureDevice> Devices() const override;

  int SampleRate() const { return sample_rate_; }
  int Channels() const { return channels_; }

 protected:
  PacedCapture(std::shared_ptr<Clock> clock, int sample_rate, int channels);

  // Starts the sound from its beginning; the status the capture then has.
  virtual CaptureStatus Restart() = 0;
  // Writes the next `frames` frames (channels floats each) to `out`.
  virtual void Produce(float* out, std::size_t frames) = 0;
  // Passes over the next `frames` frames.
  virtual void Skip(std::uint64_t frames) = 0;

 private:
  std::shared_ptr<Clock> clock_;
  int sample_rate_;
  int channels_;
  bool open_ = false;
  Clock::TimePoint started_{};
  std::uint64_t delivered_ = 0;
  std::vector<float> packet_;
};

}  // namespace quorvex::music
