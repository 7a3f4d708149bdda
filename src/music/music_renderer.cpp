#include "music/music_renderer.h"

#include <utility>

#include "music/frame_drawing.h"

namespace quorvex::music {

MusicRenderer::MusicRenderer(std::shared_ptr<Clock> clock)
    : clock_(std::move(clock)),
      background_(std::make_unique<MusicImage>()),
      foreground_(std::make_unique<MusicImage>()),
      output_a_(std::make_unique<MusicImage>()),
      output_b_(std::make_unique<MusicImage>()),
      front_(output_a_.get()) {}

MusicRenderer::~MusicRenderer() {
  Stop();
}

void MusicRenderer::Attach(std::shared_ptr<AudioCapture> capture) {
  analyzer_.Reset();
  std::lock_guard<std::mutex> lock(capture_mutex_);
  if (capture_ && capture_ != capture) capture_->Close();
  capture_ = std::move(capture);
  if (capture_) capture_->Open();
}

void MusicRenderer::Start(std::shared_ptr<AudioCapture> capture) {
  if (running_.load()) return;
  Attach(std::move(capture));
  enabled_.store(false);
  {
    std::lock_guard<std::mutex> lock(wake_mutex_);
    stop_requested_ = false;
  }
  running_.store(true);
  thread_ = std::thread(&MusicRenderer::ThreadMain, this);
}

void MusicRenderer::Stop() {
  {
    std::lock_guard<std::mutex> lock(wake_mutex_);
    stop_requested_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  running_.store(false);
  std::lock_guard<std::mutex> lock(capture_mutex_);
  if (capture_) capture_->Close();
}

void MusicRenderer::SetEnabled(bool enabled) {
  {
    std::lock_guard<std::mutex> lock(wake_mutex_);
    enabled_.store(enabled);
  }
  // Drawing starts at once rather than after the rest of an idle wait.
  if (enabled) wake_.notify_all();
}

void MusicRenderer::ApplySettings(const MusicSettings& settings) {
  std::lock_guard<std::mutex> lock(settings_mutex_);
  settings_ = settings;
}

MusicSettings MusicRenderer::Settings() const {
  std::lock_guard<std::mutex> lock(settings_mutex_);
  return settings_;
}

void MusicRenderer::ReopenCapture() {
  std::lock_guard<std::mutex> lock(capture_mutex_);
  if (capture_) capture_->Open();
}

CaptureStatus MusicRenderer::CaptureState() const {
  std::lock_guard<std::mutex> lock(capture_mutex_);
  return capture_ ? capture_->Status() : CaptureStatus::kClosed;
}

void MusicRenderer::ThreadMain() {
  std::unique_lock<std::mutex> lock(wake_mutex_);
  while (!stop_requested_) {
    const bool enabled = enabled_.load();
    if (enabled) {
      lock.unlock();
      RenderFrame();
      lock.lock();
      if (stop_requested_) break;
    }
    const auto period = enabled ? std::chrono::milliseconds(kFramePeriod) : kIdlePeriod;
    clock_->WaitUntil(lock, wake_, clock_->Now() + period);
  }
}

void MusicRenderer::RenderFrame() {
  const MusicSettings settings = Settings();
  analyzer_.SetAmplitude(settings.amplitude);
  Analyse();
  Draw(settings);
  frames_drawn_.fetch_add(1);
}

void MusicRenderer::Analyse() {
  analyzer_.Decay();
  {
    std::lock_guard<std::mutex> lock(capture_mutex_);
    if (capture_) {
      bool broken = false;
      const DrainResult result = capture_->Drain([&](const AudioPacket& packet) {
        if (broken) return;
        if (packet.samples == nullptr && packet.frames > 0) {
          broken = true;
          return;
        }
        analyzer_.TakePacket(packet);
      });
      // A packet that announces sound but carries none means the capture went wrong:
      // it is stopped until the device changes or a profile's settings reopen it.
      if (broken || result == DrainResult::kBroken) capture_->Close();
    }
  }
  analyzer_.Analyse();
}

void MusicRenderer::Draw(const MusicSettings& settings) {
  if (hue_ >= 360.0f) hue_ = 0.0f;
  if (hue_ < 0.0f) hue_ = 360.0f;
  FillPattern(settings.background, settings.background_brightness, hue_, *background_);
  FillPattern(settings.foreground, 100, hue_, *foreground_);
  MusicImage* drawn = front_.load() == output_a_.get() ? output_b_.get() : output_a_.get();
  DrawFrame(analyzer_.ShownBars(), *foreground_, *background_, *drawn);
  front_.store(drawn, std::memory_order_release);
  hue_ += kHueStep;
}

}  // namespace quorvex::music
