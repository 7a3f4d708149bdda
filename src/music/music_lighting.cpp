#include "music/music_lighting.h"

#include <array>
#include <utility>

#include "controller/task_codes.h"
#include "db/profile_database.h"

namespace quorvex {

namespace {

// Indexed by MusicSetting. Patterns are the renderer's 0..20; the amplitude slider's
// 0..100 is stored times 10.
constexpr std::array<MusicSettingRange, 5> kRanges = {{
    {0, music::kPatternCount - 1},
    {0, 1000},
    {0, music::kPatternCount - 1},
    {0, 100},
    {0, 100},
}};

int& ColumnOf(MusicLayerRecord& row, MusicSetting setting) {
  switch (setting) {
    case MusicSetting::kForegroundPattern:
      return row.foreground_mode;
    case MusicSetting::kAmplitude:
      return row.foreground_amplitude;
    case MusicSetting::kBackgroundPattern:
      return row.background_mode;
    case MusicSetting::kBackgroundBrightness:
      return row.background_brightness;
    case MusicSetting::kBrightness:
      break;
  }
  return row.light_brightness;
}

}  // namespace

MusicSettingRange RangeOf(MusicSetting setting) {
  return kRanges[static_cast<std::size_t>(setting)];
}

MusicLighting::MusicLighting(ControllerRuntime& runtime, std::shared_ptr<Clock> clock)
    : runtime_(runtime), renderer_(std::move(clock)) {}

MusicLighting::~MusicLighting() {
  renderer_.Stop();
}

void MusicLighting::Register() {
  runtime_.GetWorker().SetMusicPainter([this] { PaintFrame(); });
}

void MusicLighting::Start(std::shared_ptr<music::AudioCapture> capture) {
  renderer_.Start(std::move(capture));
}

std::optional<MusicLayerRecord> MusicLighting::LoadSettings(int profile_id) {
  MusicLayerRecord row;
  // The row of a profile is the one whose id is the profile's: both are added together.
  if (!runtime_.Database().ReadMusicLayer(profile_id, row)) return std::nullopt;
  renderer_.ApplySettings(music::SettingsFromMusicLayer(row));
  renderer_.ReopenCapture();
  return row;
}

MusicChangeResult MusicLighting::Change(int profile_id, MusicSetting setting, int value) {
  const MusicSettingRange range = RangeOf(setting);
  if (value < range.minimum || value > range.maximum) return MusicChangeResult::kOutOfRange;
  ProfileDatabase& db = runtime_.Database();
  MusicChangeResult result = MusicChangeResult::kStored;
  MusicLayerRecord row;
  // Read and write in one transaction, so a change made meanwhile by another process to
  // another column of the row is kept.
  const bool stored = db.Atomically([&] {
    if (!db.ReadMusicLayer(profile_id, row)) {
      result = MusicChangeResult::kNotRead;
      return false;
    }
    ColumnOf(row, setting) = value;
    if (!db.UpdateMusicLayer(profile_id, row)) {
      result = MusicChangeResult::kWriteFailed;
      return false;
    }
    return true;
  });
  if (!stored) {
    return result == MusicChangeResult::kStored ? MusicChangeResult::kWriteFailed : result;
  }
  renderer_.ApplySettings(music::SettingsFromMusicLayer(row));
  return MusicChangeResult::kStored;
}

void MusicLighting::Enter() {
  ResetFirstSend();
  renderer_.SetEnabled(true);
}

void MusicLighting::Leave() {
  renderer_.SetEnabled(false);
  ResetFirstSend();
  if (restore_lighting_) restore_lighting_();
}

MusicFrameResult MusicLighting::PaintFrame() {
  MusicFrameResult result;
  const std::shared_ptr<const KeyboardLayout> layout = runtime_.State().Layout();
  if (layout) {
    const std::vector<music::KeySample> keys =
        music::SampleKeyColours(renderer_.FrontImage(), *layout, PointsFor(layout));
    result.keys = static_cast<int>(keys.size());
    if (KeyboardPicture* picture = runtime_.View().Picture()) {
      for (const music::KeySample& key : keys) picture->SetKeyColor(key.key_code, key.colour);
    }
    if (!keys.empty()) result.sent = SendKeys(*layout, keys);
  }
  std::lock_guard<std::mutex> lock(mutex_);
  last_frame_ = result;
  return result;
}

std::optional<MusicFrameResult> MusicLighting::LastFrame() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return last_frame_;
}

const music::SamplePoints& MusicLighting::PointsFor(
    const std::shared_ptr<const KeyboardLayout>& layout) {
  if (layout != points_layout_) {
    points_layout_ = layout;
    points_ = music::ComputeSamplePoints(layout->gridRows, layout->gridCols);
  }
  return points_;
}

std::optional<ExchangeResult> MusicLighting::SendKeys(const KeyboardLayout& layout,
                                                      const std::vector<music::KeySample>& keys) {
  std::vector<KeyColour> colours;
  colours.reserve(keys.size());
  // The picture's colours and the keyboard's are both red in the low byte.
  for (const music::KeySample& key : keys) colours.push_back({key.key_code, key.colour});
  switch (SendLiveFrame(runtime_.Channel(), live_frame_mark_, colours, layout.colorIndexByCode)) {
    case LightingSendResult::kSent:
      return ExchangeResult::kReplied;
    case LightingSendResult::kNoDevice:
      return ExchangeResult::kNoDevice;
    case LightingSendResult::kNoReply:
      return ExchangeResult::kNoReply;
    case LightingSendResult::kSkipped:
      break;
  }
  return std::nullopt;
}

}  // namespace quorvex
