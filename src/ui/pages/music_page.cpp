#include "ui/pages/music_page.h"

#include "app/language_text.h"
#include "app/text_ids.h"
#include "controller/controller_runtime.h"
#include "music/music_lighting.h"
#include "ui/keyboard_dlg.h"
#include "ui/main_frame.h"
#include "ui/main_window_devices.h"
#include "ui/message_box.h"
#include "ui/widgets/widgets.h"

namespace quorvex {

namespace {

struct PatternItem {
  int pattern;
  int text;
};

// The foreground selector offers patterns 1 to 11.
constexpr PatternItem kForegroundItems[] = {
    {1, kTextPatternLevelMeter},  {2, kTextPatternRainbow},     {3, kTextPatternReverseRainbow},
    {4, kTextPatternColourWheel}, {5, kTextPatternColourCycle}, {6, kTextPatternWhite},
    {7, kTextPatternRed},         {8, kTextPatternOrange},      {9, kTextPatternYellow},
    {10, kTextPatternGreen},      {11, kTextPatternBlue},
};

// The background selector: none and the single colours first, then the moving ones.
constexpr PatternItem kBackgroundItems[] = {
    {0, kTextPatternNone},           {6, kTextPatternWhite},       {7, kTextPatternRed},
    {8, kTextPatternOrange},         {9, kTextPatternYellow},      {11, kTextPatternBlue},
    {10, kTextPatternGreen},         {1, kTextPatternLevelMeter},  {2, kTextPatternRainbow},
    {3, kTextPatternReverseRainbow}, {4, kTextPatternColourWheel}, {5, kTextPatternColourCycle},
};

// A foreground pattern no selector offers, which hides the amplitude and the background.
constexpr int kForegroundWithoutBackground = 100;

// Where the slider positions start before a profile's settings are read.
constexpr int kInitialAmplitudePosition = 60;
constexpr int kInitialBackgroundBrightness = 100;
// The amplitude slider shows the stored amplitude divided by this.
constexpr int kAmplitudeScale = 10;

struct Caption {
  unsigned id;
  int text;
  MRect rect;
};

// In the panel's coordinates: the foreground column, the background column.
constexpr Caption kCaptions[] = {
    {kIdMusicForegroundCaption, kTextMusicEffect, {40, 40, 220, 72}},
    {kIdMusicAmplitudeCaption, kTextMusicSensitivity, {40, 100, 220, 132}},
    {kIdMusicBrightnessCaption, kTextBrightness, {40, 160, 220, 192}},
    {kIdMusicBackgroundCaption, kTextMusicBackground, {580, 40, 780, 72}},
    {kIdMusicBackgroundBrightnessCaption, kTextMusicBackgroundBrightness, {580, 100, 780, 132}},
};

struct SliderControl {
  unsigned id;
  MusicSetting setting;
  int scale;  // the stored value is the position times this
  MRect rect;
};

constexpr SliderControl kSliders[] = {
    {kIdMusicAmplitude, MusicSetting::kAmplitude, kAmplitudeScale, {230, 100, 520, 132}},
    {kIdMusicBrightness, MusicSetting::kBrightness, 1, {230, 160, 520, 192}},
    {kIdMusicBackgroundBrightness, MusicSetting::kBackgroundBrightness, 1, {790, 100, 1060, 132}},
};

// Shown or hidden with the foreground pattern 100.
constexpr unsigned kAmplitudeAndBackgroundControls[] = {
    kIdMusicAmplitudeCaption,
    kIdMusicAmplitude,
    kIdMusicBackgroundCaption,
    kIdMusicBackground,
    kIdMusicBackgroundBrightnessCaption,
    kIdMusicBackgroundBrightness,
};

void FillSelector(MComboBox& selector, const auto& items) {
  const LParam chosen = selector.GetCurData();
  selector.DelAllItems();
  for (const PatternItem& item : items) selector.AddItem(GetText(item.text), item.pattern);
  if (chosen >= 0) selector.SelectData(chosen);
}

MusicLighting* Music(KeyboardDlg& window) {
  return window.Devices() != nullptr ? &window.Devices()->Music() : nullptr;
}

int CurrentProfile(KeyboardDlg& window) {
  return window.Devices()->Runtime().State().CurrentProfile();
}

void ShowAmplitudeAndBackground(KeyboardDlg& window, bool show) {
  for (unsigned id : kAmplitudeAndBackgroundControls) {
    if (MControl* control = window.GetControl(id)) control->SetVisible(show);
  }
}

// The text under the controls for what the capture is doing; none while it listens.
int SoundStateText(music::CaptureStatus status) {
  switch (status) {
    case music::CaptureStatus::kNoSoundServer:
      return kTextNoSoundServer;
    case music::CaptureStatus::kNoPlaybackDevice:
      return kTextNoPlaybackDevice;
    case music::CaptureStatus::kClosed:
    case music::CaptureStatus::kUnreadable:
      return kTextSoundCaptureStopped;
    case music::CaptureStatus::kConnecting:
    case music::CaptureStatus::kCapturing:
    case music::CaptureStatus::kFinished:
      break;
  }
  return 0;
}

// The profile's settings into the controls and the renderer.
void LoadSettings(KeyboardDlg& window) {
  auto* foreground = window.GetControl<MComboBox>(kIdMusicForeground);
  auto* background = window.GetControl<MComboBox>(kIdMusicBackground);
  auto* amplitude = window.GetControl<MSlider>(kIdMusicAmplitude);
  auto* brightness = window.GetControl<MSlider>(kIdMusicBrightness);
  auto* background_brightness = window.GetControl<MSlider>(kIdMusicBackgroundBrightness);
  if (!foreground || !background || !amplitude || !brightness || !background_brightness) return;
  foreground->SetCurSel(0);
  background->SetCurSel(0);
  amplitude->SetProgress(kInitialAmplitudePosition);
  background_brightness->SetProgress(kInitialBackgroundBrightness);
  MusicLighting* music = Music(window);
  if (music == nullptr) return;
  const std::optional<MusicLayerRecord> row = music->LoadSettings(CurrentProfile(window));
  if (!row) {
    ShowDatabaseFailure(window, kTextMusicSettingsNotRead,
                        window.Devices()->Runtime().Database().LastError());
    return;
  }
  foreground->SelectData(row->foreground_mode);
  background->SelectData(row->background_mode);
  amplitude->SetProgress(row->foreground_amplitude / kAmplitudeScale);
  background_brightness->SetProgress(row->background_brightness);
  brightness->SetProgress(row->light_brightness);
  ShowAmplitudeAndBackground(window, row->foreground_mode != kForegroundWithoutBackground);
}

// What the sound capture is doing, under the controls.
void ShowSoundState(KeyboardDlg& window) {
  auto* state = window.GetControl<MText>(kIdMusicSoundState);
  MusicLighting* music = Music(window);
  if (state == nullptr || music == nullptr) return;
  const int text = SoundStateText(music->CaptureState());
  state->SetTitle(text != 0 ? GetText(text) : std::wstring());
  state->SetVisible(text != 0);
}

LResult ChangeSetting(KeyboardDlg& window, MusicSetting setting, int value) {
  MusicLighting* music = Music(window);
  if (music == nullptr) return 0;
  const MusicChangeResult result = music->Change(CurrentProfile(window), setting, value);
  if (result == MusicChangeResult::kStored) return 1;
  if (result == MusicChangeResult::kWriteFailed || result == MusicChangeResult::kNotRead) {
    const std::string reason = window.Devices()->Runtime().Database().LastError();
    ShowDatabaseFailure(window,
                        result == MusicChangeResult::kWriteFailed ? kTextMusicSettingNotStored
                                                                  : kTextMusicSettingsNotRead,
                        reason);
  }
  // The controls go back to what is stored.
  LoadSettings(window);
  return 0;
}

}  // namespace

void MusicPage::RegisterRoutes(KeyboardDlg& window) {
  window.RouteControlEvent(
      kIdMusicForeground, kNotifyClick, [&window](unsigned, int, LParam pattern) {
        ShowAmplitudeAndBackground(window, pattern != kForegroundWithoutBackground);
        return ChangeSetting(window, MusicSetting::kForegroundPattern, static_cast<int>(pattern));
      });
  window.RouteControlEvent(
      kIdMusicBackground, kNotifyClick, [&window](unsigned, int, LParam pattern) {
        return ChangeSetting(window, MusicSetting::kBackgroundPattern, static_cast<int>(pattern));
      });
  for (const SliderControl& slider : kSliders) {
    window.RouteControlEvent(slider.id, kNotifyClick, [&window, slider](unsigned, int, LParam) {
      auto* control = window.GetControl<MSlider>(slider.id);
      if (control == nullptr) return LResult{0};
      return ChangeSetting(window, slider.setting, control->GetProgress() * slider.scale);
    });
  }
  window.RouteWindowMessage(kMsgMusicSoundState, [&window](WParam, LParam) {
    ShowSoundState(window);
    return std::optional<LResult>(1);
  });
}

void MusicPage::Build(KeyboardDlg& window) {
  MControl* panel = window.GetControl(kPanelMusic);
  auto* area = window.CreateControl<MPicture>(kIdMusicArea, {16, 16, 1083, 326}, {}, panel);
  area->SetImage(L"img_area.png");
  area->SetDrawMode(PictureMode::kNinePatch);
  for (const Caption& caption : kCaptions) {
    window.CreateControl<MText>(caption.id, caption.rect, {}, panel)->SetFont({}, 15, true);
  }
  window.CreateControl<MComboBox>(kIdMusicForeground, {230, 38, 520, 74}, {}, panel);
  window.CreateControl<MComboBox>(kIdMusicBackground, {790, 38, 1060, 74}, {}, panel);
  for (const SliderControl& slider : kSliders) {
    window.CreateControl<MSlider>(slider.id, slider.rect, {}, panel)->SetRange(0, 100);
  }
  auto* state = window.CreateControl<MText>(kIdMusicSoundState, {40, 240, 1060, 280}, {}, panel);
  state->SetWordWrap(true);
  state->SetVisible(false);
  RefreshTexts(window);
}

void MusicPage::RefreshTexts(KeyboardDlg& window) {
  for (const Caption& caption : kCaptions) {
    if (MControl* control = window.GetControl(caption.id)) control->SetTitle(GetText(caption.text));
  }
  if (auto* selector = window.GetControl<MComboBox>(kIdMusicForeground)) {
    FillSelector(*selector, kForegroundItems);
  }
  if (auto* selector = window.GetControl<MComboBox>(kIdMusicBackground)) {
    FillSelector(*selector, kBackgroundItems);
  }
  ShowSoundState(window);
}

void MusicPage::Shown(KeyboardDlg& window, int) {
  if (auto* keyboard = window.GetControl<KeyboardCtrl>(kIdKeyboard)) {
    keyboard->SetKeyboardCtrlMode(KeyboardCtrl::kModeSelect);
    // The keys show the colours the worker samples from the music.
    keyboard->SetPerKeyColoring(true);
  }
  ShowKeyboardGroup(window, true, false, true);
  LoadSettings(window);
  ShowSoundState(window);
  if (MusicLighting* music = Music(window)) music->Enter();
}

void MusicPage::Left(KeyboardDlg& window, int) {
  if (auto* keyboard = window.GetControl<KeyboardCtrl>(kIdKeyboard)) {
    keyboard->SetPerKeyColoring(false);
  }
  if (MusicLighting* music = Music(window)) music->Leave();
}

}  // namespace quorvex
