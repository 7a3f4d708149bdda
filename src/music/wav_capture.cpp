#include "music/wav_capture.h"

#include <algorithm>
#include <fstream>

namespace quorvex::music {

WavCapture::WavCapture(std::unique_ptr<WavReader> reader, std::shared_ptr<Clock> clock)
    : PacedCapture(std::move(clock), reader->Format().sample_rate, reader->Format().channels),
      reader_(std::move(reader)) {}

WavCapture::OpenResult WavCapture::FromFile(const std::filesystem::path& file,
                                            std::shared_ptr<Clock> clock) {
  auto in = std::make_unique<std::ifstream>(file, std::ios::binary);
  if (!*in) return {WavError::kUnreadable, nullptr};
  WavOpenResult opened = WavReader::Open(std::move(in));
  if (opened.error != WavError::kNone) return {opened.error, nullptr};
  return FromReader(std::move(opened.reader), std::move(clock));
}

WavCapture::OpenResult WavCapture::FromReader(std::unique_ptr<WavReader> reader,
                                              std::shared_ptr<Clock> clock) {
  if (!reader) return {WavError::kUnreadable, nullptr};
  return {WavError::kNone,
          std::unique_ptr<WavCapture>(new WavCapture(std::move(reader), std::move(clock)))};
}

CaptureStatus WavCapture::Restart() {
  return reader_->Rewind() ? CaptureStatus::kCapturing : CaptureStatus::kUnreadable;
}

void WavCapture::Produce(float* out, std::size_t frames) {
  const std::size_t read = reader_->ReadFrames(out, frames);
  if (read < frames) {
    std::fill(out + read * Channels(), out + frames * Channels(), 0.0f);
    if (Status() == CaptureStatus::kCapturing) SetStatus(CaptureStatus::kFinished);
  }
}

void WavCapture::Skip(std::uint64_t frames) {
  if (reader_->SkipFrames(frames) < frames && Status() == CaptureStatus::kCapturing) {
    SetStatus(CaptureStatus::kFinished);
  }
}

}  // namespace quorvex::music
