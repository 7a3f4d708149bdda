#pragma once
// The music renderer: a thread that turns captured sound into a 256 x 64 picture every
// 15 ms while enabled (and looks again every 500 ms while not), for the worker to sample
// onto the keys.
//
//   renderer.Start(capture);          // opens the capture, starts the thread
//   renderer.ApplySettings(settings); // from the profile's music row
//   renderer.SetEnabled(true);        // the music page is shown
//   ... renderer.FrontImage() ...     // the worker samples the latest frame
//
// Settings are taken as a whole at the start of each frame, so a frame never mixes old
// and new values and no caller needs to pause the drawing around a change. The worker
// reads the front image while the next frame is drawn into the other image; a read
// that straddles the swap may mix two frames, which only shows for one frame.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "device/clock.h"
#include "music/audio_capture.h"
#include "music/music_image.h"
#include "music/music_patterns.h"
#include "music/music_settings.h"
#include "music/spectrum_analyzer.h"

namespace quorvex::music {

inline constexpr std::chrono::milliseconds kFramePeriod{15};
inline constexpr std::chrono::milliseconds kIdlePeriod{500};
inline constexpr float kHueStep = 5.0f;  // degrees per frame

class MusicRenderer {
 public:
  explicit MusicRenderer(std::shared_ptr<Clock> clock);
  ~MusicRenderer();  // stops the thread
  MusicRenderer(const MusicRenderer&) = delete;
  MusicRenderer& operator=(const MusicRenderer&) = delete;

  // Zeroes the bars, opens `capture` and starts the thread with drawing disabled. A
  // second call while running does nothing.
  void Start(std::shared_ptr<AudioCapture> capture);
  // Zeroes the bars and opens `capture` in place of the one before, without a thread:
  // for tools and tests that draw with RenderFrame. Not while the thread runs.
  void Attach(std::shared_ptr<AudioCapture> capture);
  // Ends the thread (waking it from its wait) and closes the capture.
  void Stop();
  bool Running() const { return running_.load(); }

  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_.load(); }

  void ApplySettings(const MusicSettings& settings);
  MusicSettings Settings() const;

  // Opens the capture again on device 0 (a profile's settings were loaded). A change
  // of the default playback device is followed by the capture itself.
  void ReopenCapture();
  // What the capture is doing, for the music page; kClosed before Start.
  CaptureStatus CaptureState() const;

  // The last frame drawn (all black before the first).
  const MusicImage& FrontImage() const { return *front_.load(std::memory_order_acquire); }
  std::uint64_t FramesDrawn() const { return frames_drawn_.load(); }

  // One analysis and one frame on the calling thread: what the thread does every 15 ms
  // while enabled. For tools and tests that drive the renderer themselves; not to be
  // mixed with a running thread.
  void RenderFrame();
  // The analysis state, for the thread that renders.
  const SpectrumAnalyzer& Analysis() const { return analyzer_; }

 private:
  void ThreadMain();
  void Analyse();
  void Draw(const MusicSettings& settings);

  std::shared_ptr<Clock> clock_;

  // Guards capture_ between the thread's drain and reopen/close from other threads.
  mutable std::mutex capture_mutex_;
  std::shared_ptr<AudioCapture> capture_;

  mutable std::mutex settings_mutex_;
  MusicSettings settings_;

  // Used by the rendering thread only.
  SpectrumAnalyzer analyzer_;
  float hue_ = 0.0f;
  std::unique_ptr<MusicImage> background_, foreground_;
  std::unique_ptr<MusicImage> output_a_, output_b_;
  std::atomic<MusicImage*> front_;

  std::atomic<bool> running_{false};
  std::atomic<bool> enabled_{false};
  std::atomic<std::uint64_t> frames_drawn_{0};
  std::mutex wake_mutex_;
  std::condition_variable wake_;
  bool stop_requested_ = false;  // under wake_mutex_
  std::thread thread_;
};

}  // namespace quorvex::music
