#pragma once
// The music lighting service, the same for the music page and for `quorvexctl music`:
// the renderer with its sound source, the profile's music settings row, and the
// worker's idle step that paints the latest frame onto the keys.
//
//   Start(capture)          the renderer runs (drawing off) and listens to `capture`
//   LoadSettings(profile)   the profile's row into the renderer (the page, on entering)
//   Change(profile, ...)    one setting: stored first, then handed to the renderer
//   Enter() / Leave()       the music page is shown / left: drawing on / off; leaving
//                           queues task 13, which puts the profile's lighting back
//
// The painting step (Register) runs on the worker when its queue is empty, a keyboard
// interface is open and the music page is the current page: it samples the front image
// at one point per key of the layout's grid, shows the colours in the view and sends
// them to the keyboard as a live frame. Settings calls come from the window thread (or
// quorvexctl's).

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "controller/controller_runtime.h"
#include "db/records.h"
#include "music/key_sampling.h"
#include "music/music_renderer.h"
#include "music/music_settings.h"
#include "protocol/lighting_commands.h"

namespace quorvex {

// The settings the music page changes, one column of the profile's music row each.
enum class MusicSetting {
  kForegroundPattern,     // foremode
  kAmplitude,             // fore_amplitude
  kBackgroundPattern,     // backmode
  kBackgroundBrightness,  // backb_right
  kBrightness,            // light_right: stored and shown only
};

// The values each setting takes.
struct MusicSettingRange {
  int minimum = 0;
  int maximum = 0;
};
MusicSettingRange RangeOf(MusicSetting setting);

enum class MusicChangeResult {
  kStored,
  kOutOfRange,   // nothing stored, the renderer unchanged
  kNotRead,      // the profile's row is missing or could not be read
  kWriteFailed,  // the row could not be stored (ProfileDatabase::LastError); the
                 // renderer keeps what it drew before
};

// What one painting step did.
struct MusicFrameResult {
  int keys = 0;  // keys sampled
  // What the keyboard answered the live frame; nothing when no frame was sent (no key,
  // no layout, or no live frame command to send it with).
  std::optional<ExchangeResult> sent;
};

class MusicLighting {
 public:
  // The renderer takes its time from `clock` (the runtime's manager clock in use).
  MusicLighting(ControllerRuntime& runtime, std::shared_ptr<Clock> clock);
  ~MusicLighting();  // stops the renderer
  MusicLighting(const MusicLighting&) = delete;
  MusicLighting& operator=(const MusicLighting&) = delete;

  // Adds the painting step to the runtime's worker; call once, before the worker runs.
  void Register();

  // Starts the renderer on `capture` with drawing off. A second call does nothing.
  void Start(std::shared_ptr<music::AudioCapture> capture);
  music::MusicRenderer& Renderer() { return renderer_; }
  music::CaptureStatus CaptureState() const { return renderer_.CaptureState(); }

  // ---- Settings (window thread).
  // Reads the profile's music row; on success the renderer takes its values and the
  // capture is opened again. Nothing when the row is missing or could not be read
  // (ProfileDatabase::LastError); the renderer keeps its values.
  [[nodiscard]] std::optional<MusicLayerRecord> LoadSettings(int profile_id);
  // Stores one setting in the profile's row (read, change the one column, write, as one
  // transaction) and then hands it to the renderer.
  [[nodiscard]] MusicChangeResult Change(int profile_id, MusicSetting setting, int value);
  // Hands values to the renderer without storing them (quorvexctl's overrides).
  void Preview(const music::MusicSettings& settings) { renderer_.ApplySettings(settings); }

  // ---- The page.
  // Drawing on, and the next frame first puts the keyboard into its per-key mode.
  void Enter();
  // Drawing off, and the profile's lighting is put back with `restore_lighting` (set by
  // whoever also owns the lighting service).
  void Leave();
  void SetLightingRestore(std::function<void()> restore_lighting) {
    restore_lighting_ = std::move(restore_lighting);
  }
  // The page changed (to or from any page): the next live frame switches the mode again.
  void ResetFirstSend() { live_frame_mark_.Reset(); }

  // ---- Worker thread.
  // One painting step, as the worker's idle cycle runs it on the music page.
  MusicFrameResult PaintFrame();
  // The last painting step's result; nothing before the first.
  std::optional<MusicFrameResult> LastFrame() const;

 private:
  // The sample points of the current layout, computed again when the layout changes.
  const music::SamplePoints& PointsFor(const std::shared_ptr<const KeyboardLayout>& layout);
  std::optional<ExchangeResult> SendKeys(const KeyboardLayout& layout,
                                         const std::vector<music::KeySample>& keys);

  ControllerRuntime& runtime_;
  music::MusicRenderer renderer_;

  // Worker thread only.
  std::shared_ptr<const KeyboardLayout> points_layout_;
  music::SamplePoints points_;

  LiveFrameMark live_frame_mark_;
  std::function<void()> restore_lighting_;
  mutable std::mutex mutex_;
  std::optional<MusicFrameResult> last_frame_;
};

}  // namespace quorvex
