#pragma once
// A WAV file played in real time as a capture: from its start when opened, silence
// after its end (status kFinished).

#include <filesystem>
#include <memory>

#include "music/paced_capture.h"
#include "music/wav_reader.h"

namespace quorvex::music {

class WavCapture final : public PacedCapture {
 public:
  struct OpenResult {
    WavError error = WavError::kNone;
    std::unique_ptr<WavCapture> capture;  // set when error is kNone
  };
  // Reads the file's header; the capture starts playing on Open.
  static OpenResult FromFile(const std::filesystem::path& file, std::shared_ptr<Clock> clock);
  static OpenResult FromReader(std::unique_ptr<WavReader> reader, std::shared_ptr<Clock> clock);

 protected:
  CaptureStatus Restart() override;
  void Produce(float* out, std::size_t frames) override;
  void Skip(std::uint64_t frames) override;

 private:
  WavCapture(std::unique_ptr<WavReader> reader, std::shared_ptr<Clock> clock);

  std::unique_ptr<WavReader> reader_;
};

}  // namespace quorvex::music
