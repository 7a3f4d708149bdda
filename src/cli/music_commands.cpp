// The `music` command: the keyboard's keys follow a sound, as on the music page, for a
// while; then the profile's lighting is put back.
#include <json/value.h>

#include <chrono>
#include <memory>
#include <thread>

#include "cli/commands.h"
#include "cli/interrupt_catcher.h"
#include "cli/numbers.h"
#include "controller/worker.h"
#include "lighting/lighting_result.h"
#include "music/music_lighting.h"
#include "music/pulse_capture.h"
#include "music/tone_capture.h"
#include "music/wav_capture.h"

namespace quorvex::cli {

namespace {

// The longest --seconds: a day.
constexpr int kMaxSeconds = 86400;
constexpr std::chrono::milliseconds kCycle{16};

struct MusicOptions {
  std::optional<std::string> wav;
  std::optional<int> tone_hz;
  std::optional<int> seconds;  // nothing: until Ctrl+C
  std::optional<int> foreground, background, amplitude;
};

Parsed<std::optional<int>> RangeOption(Invocation& run, std::string_view option, int minimum,
                                       int maximum) {
  const std::string* text = run.Line().Value(option);
  if (text == nullptr) return std::optional<int>();
  const std::optional<int> value = ParseDecimal(*text);
  if (!value || *value < minimum || *value > maximum) {
    return BadUsage(std::string(option) + " takes a number from " + std::to_string(minimum) +
                    " to " + std::to_string(maximum) + ", not '" + *text + "'");
  }
  return value;
}

Parsed<MusicOptions> ReadOptions(Invocation& run) {
  MusicOptions options;
  if (run.Line().Has("--wav") && run.Line().Has("--tone")) {
    return BadUsage("music takes --wav or --tone, not both");
  }
  if (const std::string* wav = run.Line().Value("--wav")) options.wav = *wav;
  const struct {
    std::string_view option;
    MusicSettingRange range;
    std::optional<int>* value;
  } ranged[] = {
      {"--tone",
       {static_cast<int>(music::kToneMinHz), static_cast<int>(music::kToneMaxHz)},
       &options.tone_hz},
      {"--seconds", {1, kMaxSeconds}, &options.seconds},
      {"--fore", RangeOf(MusicSetting::kForegroundPattern), &options.foreground},
      {"--back", RangeOf(MusicSetting::kBackgroundPattern), &options.background},
      {"--amplitude", RangeOf(MusicSetting::kAmplitude), &options.amplitude},
  };
  for (const auto& entry : ranged) {
    const Parsed<std::optional<int>> value =
        RangeOption(run, entry.option, entry.range.minimum, entry.range.maximum);
    if (!value.ok()) return value.problem();
    *entry.value = *value;
  }
  return options;
}

const char* WavErrorText(music::WavError error) {
  switch (error) {
    case music::WavError::kNone:
      break;
    case music::WavError::kUnreadable:
      return "it cannot be read";
    case music::WavError::kNotWave:
      return "it is not a WAV file";
    case music::WavError::kNoFormat:
      return "it has no format chunk before its data";
    case music::WavError::kUnsupportedEncoding:
      return "its samples are neither 16-bit integers nor floats";
    case music::WavError::kUnsupportedChannels:
      return "it has more channels than it can play";
    case music::WavError::kUnsupportedRate:
      return "its sample rate is not one it can play";
    case music::WavError::kNoData:
      return "it holds no sound";
  }
  return "it cannot be played";
}

Parsed<std::shared_ptr<music::AudioCapture>> OpenSource(const MusicOptions& options,
                                                        const std::shared_ptr<Clock>& clock) {
  if (options.tone_hz) {
    return std::shared_ptr<music::AudioCapture>(
        std::make_shared<music::ToneCapture>(clock, *options.tone_hz));
  }
  if (options.wav) {
    music::WavCapture::OpenResult opened = music::WavCapture::FromFile(*options.wav, clock);
    if (!opened.capture) {
      return NotUsable("cannot play " + *options.wav + ": " + WavErrorText(opened.error));
    }
    return std::shared_ptr<music::AudioCapture>(std::move(opened.capture));
  }
  return std::shared_ptr<music::AudioCapture>(std::make_shared<music::PulseLoopbackCapture>());
}

std::string SourceText(const MusicOptions& options) {
  if (options.tone_hz) return "tone " + std::to_string(*options.tone_hz) + " Hz";
  if (options.wav) return *options.wav;
  return "playback";
}

// What the sound gave, when it gave nothing to follow.
const char* SilentSourceText(music::CaptureStatus status) {
  switch (status) {
    case music::CaptureStatus::kNoSoundServer:
    case music::CaptureStatus::kConnecting:
      return "no sound server answered: the keys showed the background pattern";
    case music::CaptureStatus::kNoPlaybackDevice:
      return "the sound server has no playback device: the keys showed the background pattern";
    case music::CaptureStatus::kUnreadable:
      return "the file could not be read to its end";
    case music::CaptureStatus::kClosed:
    case music::CaptureStatus::kCapturing:
    case music::CaptureStatus::kFinished:
      break;
  }
  return nullptr;
}

}  // namespace

int RunMusic(Invocation& run) {
  const Parsed<MusicOptions> options = ReadOptions(run);
  if (!options.ok()) return run.Fail(options.problem());
  if (auto problem = run.PrepareModel()) return run.Fail(*problem);
  if (auto problem = run.RequireLayout()) return run.Fail(*problem);
  KeyboardSession& session = run.Session();
  const Parsed<std::shared_ptr<music::AudioCapture>> source =
      OpenSource(*options, session.Manager().GetClock());
  if (!source.ok()) return run.Fail(source.problem());
  if (auto problem = run.Connect()) return run.Fail(*problem);

  const int profile = session.State().CurrentProfile();
  MusicLighting& music = session.Music();
  const std::optional<MusicLayerRecord> row = music.LoadSettings(profile);
  if (!row) {
    return run.Out().Fail(kExitNotUsable, "could not read the music settings of profile " +
                                              std::to_string(profile) + ": " +
                                              run.Database().LastError());
  }
  music::MusicSettings settings = music::SettingsFromMusicLayer(*row);
  if (options->foreground) settings.foreground = *options->foreground;
  if (options->background) settings.background = *options->background;
  if (options->amplitude) settings.amplitude = *options->amplitude;

  music.Start(*source);
  music.Preview(settings);
  const std::shared_ptr<Clock> clock = session.Manager().GetClock();
  const Clock::TimePoint start = clock->Now();
  const std::optional<Clock::TimePoint> end =
      options->seconds ? std::optional(start + std::chrono::seconds(*options->seconds))
                       : std::nullopt;
  Worker& worker = session.Runtime().GetWorker();
  long frames = 0;
  bool capturing = false;
  bool keyboard_gone = false;
  {
    InterruptCatcher catcher;
    session.State().SetCurrentPage(kMusicPage);
    music.Enter();
    while (!InterruptCatcher::Interrupted() && (!end || clock->Now() < *end)) {
      const Clock::TimePoint cycle = clock->Now();
      worker.RunUntilIdle(1);
      const std::optional<MusicFrameResult> frame = music.LastFrame();
      if (!session.State().IsConnected() || (frame && frame->sent == ExchangeResult::kNoDevice)) {
        keyboard_gone = true;
        break;
      }
      if (frame && frame->sent == ExchangeResult::kReplied) ++frames;
      capturing = capturing || music.CaptureState() == music::CaptureStatus::kCapturing ||
                  music.CaptureState() == music::CaptureStatus::kFinished;
      const auto spent = clock->Now() - cycle;
      if (spent < kCycle) clock->SleepFor(kCycle - spent);
    }
    session.State().SetCurrentPage(0);
  }
  const music::CaptureStatus status = music.CaptureState();
  music.Leave();
  music.Renderer().Stop();
  session.RunQueuedTasks();
  if (keyboard_gone || !session.State().IsConnected()) {
    return run.Out().Fail(kExitNotUsable, "the keyboard went away while its keys followed the " +
                                              SourceText(*options));
  }
  if (frames == 0) {
    return run.Out().Fail(kExitNotUsable, "no live frame reached the keyboard");
  }
  const std::optional<LightingResult> restored = session.Lighting().LastModeSend();
  if (!restored || Failed(*restored)) {
    return run.Out().Fail(kExitNotUsable, "the keys followed the " + SourceText(*options) +
                                              ", but the profile's lighting could not be put back");
  }
  const double seconds = std::chrono::duration<double>(clock->Now() - start).count();
  const char* silent = capturing ? nullptr : SilentSourceText(status);
  if (!run.Out().IsJson()) {
    run.Out().Line("the keys followed the " + SourceText(*options) + " for " +
                   std::to_string(static_cast<long>(seconds)) + " s (" + std::to_string(frames) +
                   " frames); the profile's lighting is back");
    if (silent != nullptr) run.Out().Line(silent);
  }
  Json::Value document(Json::objectValue);
  document["source"] = SourceText(*options);
  document["seconds"] = seconds;
  document["frames"] = static_cast<Json::Int64>(frames);
  document["foreground"] = settings.foreground;
  document["background"] = settings.background;
  document["amplitude"] = settings.amplitude;
  document["background_brightness"] = settings.background_brightness;
  document["interrupted"] = InterruptCatcher::Interrupted();
  document["sound"] = silent == nullptr ? Json::Value() : Json::Value(silent);
  run.Out().Document(document);
  return kExitSuccess;
}

}  // namespace quorvex::cli
