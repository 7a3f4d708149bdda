#pragma once
// The sound the computer plays, captured from the monitor of the sound server's default
// playback device (PulseAudio, or PipeWire through its PulseAudio server).
//
// Everything runs on the client library's own thread: connecting, following the
// default playback device (a subscription to server changes reopens the capture on the
// new device), and retrying every 2 s while no sound server answers. Nothing here
// waits for the server. The client library's lock is the capture lock: a reopen on a
// device change and a drain never overlap.
//
// Samples are asked for as 32-bit floats at the device's own rate and channels; a
// stream that still arrives in another encoding is converted.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "music/audio_capture.h"

namespace quorvex::music {

inline constexpr std::chrono::milliseconds kSoundServerRetry{2000};

class PulseLoopbackCapture final : public AudioCapture {
 public:
  struct Options {
    std::string server;  // empty: the default server of the session
    std::string client_name = "Quorvex";
    std::chrono::milliseconds retry = kSoundServerRetry;
  };

  PulseLoopbackCapture();
  explicit PulseLoopbackCapture(Options options);
  ~PulseLoopbackCapture() override;
  PulseLoopbackCapture(const PulseLoopbackCapture&) = delete;
  PulseLoopbackCapture& operator=(const PulseLoopbackCapture&) = delete;

  void Open() override;
  void Close() override;
  DrainResult Drain(const PacketSink& sink) override;
  std::vector<CaptureDevice> Devices() const override;

  // The playback device whose monitor is being captured; empty when none.
  std::string MonitoredDevice() const;

 private:
  struct Connection;
  std::unique_ptr<Connection> connection_;
};

}  // namespace quorvex::music
