#include "music/audio_capture.h"

#include <utility>

namespace quorvex::music {

void AudioCapture::SetStatusListener(std::function<void(CaptureStatus)> listener) {
  std::lock_guard<std::mutex> lock(listener_mutex_);
  listener_ = std::move(listener);
}

void AudioCapture::SetStatus(CaptureStatus status) {
  if (status_.exchange(status) == status) return;
  std::lock_guard<std::mutex> lock(listener_mutex_);
  if (listener_) listener_(status);
}

}  // namespace quorvex::music
