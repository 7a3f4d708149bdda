#include "ui/pages/lighting_page.h"

#include <array>
#include <cwchar>
#include <string>
#include <vector>

#include "app/language_text.h"
#include "app/text_ids.h"
#include "db/profile_database.h"
#include "lighting/colour_field.h"
#include "lighting/lighting_service.h"
#include "ui/keyboard_dlg.h"
#include "ui/main_frame.h"
#include "ui/main_window_devices.h"
#include "ui/message_box.h"
#include "ui/widgets/check_controls.h"
#include "ui/widgets/input_controls.h"
#include "ui/widgets/keyboard_ctrl.h"
#include "ui/widgets/tab_controls.h"
#include "ui/widgets/value_controls.h"

namespace quorvex {

namespace {

constexpr unsigned kIdSwitchCaption = 115;
constexpr unsigned kIdKeySelectCaption = 117;
constexpr unsigned kIdModeCaption = 120;
constexpr unsigned kIdBrightnessCaption = 121;
constexpr unsigned kIdSpeedCaption = 123;
constexpr unsigned kIdDirectionCaption = 125;
constexpr unsigned kIdPaletteCaption = 132;
constexpr unsigned kIdPaletteArea = 133;
constexpr unsigned kIdRedCaption = 135;  // 135..137: R, G, B
constexpr unsigned kIdCustomModeCaption = 151;

constexpr unsigned kIdDirectionLeft = kIdDirectionFirst;  // 126..129: left, right, up, down
constexpr unsigned kIdDirectionRight = kIdDirectionFirst + 1;
constexpr unsigned kIdDirectionUp = kIdDirectionFirst + 2;
constexpr unsigned kIdDirectionDown = kIdDirectionFirst + 3;
constexpr std::array<LightDirection, 4> kDirectionOfButton = {kDirectionLeft, kDirectionRight,
                                                              kDirectionUp, kDirectionDown};

constexpr std::array<unsigned, 3> kColourFields = {kIdRedField, kIdGreenField, kIdBlueField};

// The controls of the palette section besides the preset buttons.
constexpr std::array<unsigned, 9> kPaletteSection = {
    kIdPaletteCaption, kIdPaletteArea, kIdPalette,    kIdRedCaption, kIdRedCaption + 1,
    kIdRedCaption + 2, kIdRedField,    kIdGreenField, kIdBlueField};

bool IsPerKey(int mode) {
  return mode >= kPerKeyLightingMode;
}

template <class Control>
Control* Get(KeyboardDlg& window, unsigned id) {
  return window.GetControl<Control>(id);
}

void Show(KeyboardDlg& window, unsigned id, bool shown) {
  if (MControl* control = window.GetControl(id)) control->SetVisible(shown);
}

void Enable(KeyboardDlg& window, unsigned id, bool enabled) {
  if (MControl* control = window.GetControl(id)) control->SetEnabled(enabled);
}

std::wstring ModeName(const LightRecord& row) {
  wchar_t* end = nullptr;
  const long number = std::wcstol(row.name.c_str(), &end, 10);
  return end != row.name.c_str() && *end == L'\0' ? GetText(static_cast<int>(number)) : row.name;
}

}  // namespace

// The keyboard view as the lighting jobs colour it; its operations may be called from
// the worker thread.
class LightingPage::KeyView final : public KeyColourView {
 public:
  explicit KeyView(KeyboardCtrl* keyboard) : keyboard_(keyboard) {}
  void ClearKeyColours() override {
    keyboard_->ResetAllItemsColor(0);
    keyboard_->UpdateControl();
  }
  void ShowKeyColours(std::span<const KeyColour> keys) override {
    for (const KeyColour& key : keys) keyboard_->SetKeyColor(key.key_code, key.colour);
    keyboard_->UpdateControl();
  }

 private:
  KeyboardCtrl* keyboard_;
};

LightingPage::LightingPage() = default;

LightingPage::~LightingPage() = default;

LightingService* LightingPage::Service(KeyboardDlg& window) const {
  return window.Devices() != nullptr ? &window.Devices()->Lighting() : nullptr;
}

int LightingPage::Profile(KeyboardDlg& window) const {
  return window.Devices()->Runtime().State().CurrentProfile();
}

void LightingPage::RegisterRoutes(KeyboardDlg& window) {
  if (window.Devices() == nullptr) return;  // no keyboards: nothing to light
  const auto route = [&window](unsigned id, auto action) {
    window.RouteClick(id, [&window, action](unsigned control, int, LParam) {
      action(window, control);
      return LResult{1};
    });
  };
  route(kIdLightZones, [this](KeyboardDlg& w, unsigned) { ChangeZone(w); });
  route(kIdLightSwitch, [this](KeyboardDlg& w, unsigned) { SwitchLighting(w); });
  route(kIdKeySelectSwitch, [this](KeyboardDlg& w, unsigned) { SwitchKeySelection(w); });
  route(kIdLightMode, [this](KeyboardDlg& w, unsigned) { ChooseMode(w); });
  route(kIdBrightness, [this](KeyboardDlg& w, unsigned) { ChangeBrightness(w); });
  route(kIdSpeed, [this](KeyboardDlg& w, unsigned) { ChangeSpeed(w); });
  for (unsigned id = kIdDirectionFirst; id <= kIdDirectionLast; ++id) {
    route(id, [this](KeyboardDlg& w, unsigned control) { ChangeDirection(w, control); });
  }
  route(kIdColorful, [this](KeyboardDlg& w, unsigned) { ChangeColourful(w); });
  for (unsigned id = kIdPresetColorFirst; id <= kIdPresetColorLast; ++id) {
    route(id, [this](KeyboardDlg& w, unsigned control) { PresetColour(w, control); });
  }
  route(kIdApplyLighting, [this](KeyboardDlg& w, unsigned) { Apply(w); });
  route(kIdCustomMode, [this](KeyboardDlg& w, unsigned) { ChooseCustomMode(w); });
  window.RouteControlEvent(kIdPalette, kNotifyPaletteColor, [this, &window](unsigned, int, LParam) {
    PaletteColour(window);
    return LResult{1};
  });
  for (unsigned id : kColourFields) {
    window.RouteControlEvent(id, kNotifyEditChanged, [this, &window](unsigned field, int, LParam) {
      ColourField(window, field);
      return LResult{1};
    });
  }
}

// The keyboard view's key hits colour keys here.
LResult LightingPage::KeyboardViewEvent(KeyboardDlg& window, int code) {
  if (code != kNotifyClick && code != kNotifyKeyEvent) return 1;
  if (window.Devices() != nullptr) HitKey(window);
  return 0;
}

void LightingPage::Build(KeyboardDlg& window) {
  MControl* panel = window.GetControl(kPanelLighting);
  const auto text = [&](unsigned id, const MRect& rect) {
    window.CreateControl<MText>(id, rect, {}, panel);
  };
  auto* zones = window.CreateControl<TabCtrlEx>(kIdLightZones, {16, 10, 300, 44}, {}, panel);
  zones->AddItem(GetText(kTextZoneBacklight), kBacklightZone);
  zones->AddItem(GetText(kTextZoneSideLight), kSecondaryZone);
  zones->SetSelectItem(0);

  text(kIdSwitchCaption, {330, 14, 430, 40});
  auto* light_switch =
      window.CreateControl<CSwitchButton>(kIdLightSwitch, {434, 14, 482, 40}, {}, panel);
  light_switch->SetImages(L"img_switch_on.png", L"img_switch_off.png");
  light_switch->SetCheck(true);
  text(kIdKeySelectCaption, {510, 14, 630, 40});
  auto* key_switch =
      window.CreateControl<CSwitchButton>(kIdKeySelectSwitch, {634, 14, 682, 40}, {}, panel);
  key_switch->SetImages(L"img_switch_on.png", L"img_switch_off.png");

  text(kIdModeCaption, {16, 60, 110, 86});
  window.CreateControl<MComboBox>(kIdLightMode, {116, 56, 380, 88}, {}, panel)
      ->SetImage(L"img_combobox.png");
  text(kIdBrightnessCaption, {16, 104, 110, 128});
  auto* brightness = window.CreateControl<MSlider>(kIdBrightness, {116, 104, 380, 128}, {}, panel);
  brightness->SetRange(kLowestBrightness, kHighestBrightness);
  brightness->SetStep(1);
  text(kIdSpeedCaption, {16, 144, 110, 168});
  auto* speed = window.CreateControl<MSlider>(kIdSpeed, {116, 144, 380, 168}, {}, panel);
  speed->SetRange(kLowestSpeed, kHighestSpeed);
  speed->SetStep(1);
  text(kIdDirectionCaption, {16, 186, 110, 210});
  const std::array<const wchar_t*, 4> direction_images = {
      L"img_direction_left.png", L"img_direction_right.png", L"img_direction_top.png",
      L"img_direction_bottom.png"};
  for (unsigned i = 0; i < direction_images.size(); ++i) {
    const int left = 116 + static_cast<int>(i) * 44;
    auto* button = window.CreateControl<CRadioButton>(kIdDirectionFirst + i,
                                                      {left, 182, left + 36, 214}, {}, panel);
    button->SetImage(direction_images[i]);
    button->SetGroupName(L"GROUP_LIGHT_DIRECTION");
  }
  auto* swatch = window.CreateControl<CColorButton>(kIdColorSwatch, {16, 232, 48, 264}, {}, panel);
  swatch->SetColor(kDefaultColour);
  swatch->SetGroupName(L"IDC_CUSTOMLIGHT_STC_LIGHTCOLOR");
  window.CreateControl<CCheckButton>(kIdColorful, {60, 232, 240, 264}, {}, panel)
      ->SetImage(L"btn_checkbox.png");
  text(kIdCustomModeCaption, {16, 284, 110, 308});
  auto* custom = window.CreateControl<MComboBox>(kIdCustomMode, {116, 280, 380, 312}, {}, panel);
  custom->SetImage(L"img_combobox.png");
  custom->AddItem(GetText(kTextCustomModePerKey), kPerKeyLightingMode);
  custom->SetCurSel(0);

  text(kIdPaletteCaption, {520, 56, 700, 80});
  window.CreateControl<MPicture>(kIdPaletteArea, {520, 84, 760, 324}, {}, panel)
      ->SetImage(L"img_area.png");
  window.CreateControl<CirclePalette>(kIdPalette, {530, 94, 750, 314}, {}, panel)
      ->SetImage(L"img_palette.png");
  const std::array<const wchar_t*, 3> rgb = {L"R", L"G", L"B"};
  for (unsigned i = 0; i < kColourFields.size(); ++i) {
    const int top = 90 + static_cast<int>(i) * 40;
    window.CreateControl<MText>(kIdRedCaption + i, {780, top + 2, 800, top + 26}, rgb[i], panel);
    auto* field =
        window.CreateControl<MEdit>(kColourFields[i], {804, top, 880, top + 28}, {}, panel);
    field->SetImage(L"img_edit.png");
    field->SetLimitText(4);
  }
  for (unsigned i = 0; i < kPresetColours.size(); ++i) {
    const int left = 780 + static_cast<int>(i % 3) * 36;
    const int top = 220 + static_cast<int>(i / 3) * 34;
    auto* preset = window.CreateControl<CColorButton>(kIdPresetColorFirst + i,
                                                      {left, top, left + 28, top + 28}, {}, panel);
    preset->SetColor(kPresetColours[i]);
    preset->SetGroupName(L"IDC_LIGHT_STC_DEFAULTCOLOR");
  }
  auto* apply = window.CreateControl<MButton>(kIdApplyLighting, {940, 284, 1080, 320}, {}, panel);
  apply->SetImage(L"img_button.png");

  if (LightingService* lighting = Service(window)) {
    if (auto* keyboard = Get<KeyboardCtrl>(window, kIdKeyboard)) {
      key_view_ = std::make_unique<KeyView>(keyboard);
      lighting->SetKeyColourView(key_view_.get());
    }
  }
  RefreshTexts(window);
}

void LightingPage::RefreshTexts(KeyboardDlg& window) {
  const struct {
    unsigned id;
    int text;
  } captions[] = {
      {kIdSwitchCaption, kTextLightingSwitch}, {kIdKeySelectCaption, kTextKeySelection},
      {kIdModeCaption, kTextLightEffect},      {kIdBrightnessCaption, kTextBrightness},
      {kIdSpeedCaption, kTextSpeed},           {kIdDirectionCaption, kTextDirection},
      {kIdColorful, kTextColourful},           {kIdPaletteCaption, kTextPalette},
      {kIdApplyLighting, kTextApply},          {kIdCustomModeCaption, kTextCustomModeCaption},
  };
  for (const auto& caption : captions) {
    if (MControl* control = window.GetControl(caption.id)) control->SetTitle(GetText(caption.text));
  }
  if (auto* zones = Get<TabCtrlEx>(window, kIdLightZones)) {
    zones->SetItemText(0, GetText(kTextZoneBacklight));
    zones->SetItemText(1, GetText(kTextZoneSideLight));
  }
  if (auto* custom = Get<MComboBox>(window, kIdCustomMode)) {
    custom->SetItemText(0, GetText(kTextCustomModePerKey));
  }
  if (Service(window) != nullptr && window.GetCurrentPage() == kPageLighting) {
    LoadModeList(window);
  }
}

void LightingPage::Shown(KeyboardDlg& window, int) {
  ShowKeyboardGroup(window, true, false, true);
  if (auto* keyboard = Get<KeyboardCtrl>(window, kIdKeyboard)) {
    keyboard->SetLightModeColor(0, kDefaultKeyColour);
    keyboard->ResetAllItemCheck(0);
  }
  key_selection_on_ = false;
  if (auto* key_switch = Get<CSwitchButton>(window, kIdKeySelectSwitch))
    key_switch->SetCheck(false);
  // Until the profile list is loaded there is no profile whose lighting to show.
  std::wstring profile_name;
  const bool loaded =
      Service(window) != nullptr &&
      window.Devices()->Runtime().Database().ReadProfileName(Profile(window), profile_name);
  if (loaded) LoadModeList(window);
  SetKeyViewMode(window,
                 IsPerKey(current_mode_) ? KeyboardCtrl::kModeSelect : KeyboardCtrl::kModeDisplay);
  // The selector's mode is applied again, as choosing it does.
  if (loaded) ChooseMode(window);
}

void LightingPage::LoadModeList(KeyboardDlg& window) {
  LightingService* lighting = Service(window);
  if (lighting == nullptr) return;
  const ModeList modes = lighting->Modes(Profile(window), zone_);
  if (!Stored(window, modes.result)) return;
  if (auto* selector = Get<MComboBox>(window, kIdLightMode)) {
    selector->DelAllItems();
    for (const LightRecord& row : modes.rows) selector->AddItem(ModeName(row), row.mode);
    selector->SelectData(modes.active_mode);
  }
  current_mode_ = modes.current_mode;
  if (auto* light_switch = Get<CSwitchButton>(window, kIdLightSwitch)) {
    light_switch->SetCheck(modes.enabled);
  }
  RefreshControls(window);
}

void LightingPage::RefreshControls(KeyboardDlg& window) {
  if (window.GetCurrentPage() != kPageLighting) return;
  const std::optional<ParameterControls> controls =
      Service(window)->Controls(Profile(window), zone_, current_mode_);
  if (!controls) return;
  config_func_ = controls->config_func;
  Show(window, kIdBrightnessCaption, controls->brightness_shown);
  Show(window, kIdBrightness, controls->brightness_shown);
  if (auto* slider = Get<MSlider>(window, kIdBrightness)) slider->SetProgress(controls->brightness);
  Show(window, kIdSpeedCaption, controls->speed_shown);
  Show(window, kIdSpeed, controls->speed_shown);
  if (auto* slider = Get<MSlider>(window, kIdSpeed)) slider->SetProgress(controls->speed);

  const bool left_right = controls->direction_buttons == DirectionButtons::kLeftRight;
  const bool up_down = controls->direction_buttons == DirectionButtons::kUpDown;
  Show(window, kIdDirectionCaption, left_right || up_down);
  Show(window, kIdDirectionLeft, left_right);
  Show(window, kIdDirectionRight, left_right);
  Show(window, kIdDirectionUp, up_down);
  Show(window, kIdDirectionDown, up_down);
  for (unsigned i = 0; i < kDirectionOfButton.size(); ++i) {
    if (auto* button = Get<CRadioButton>(window, kIdDirectionFirst + i)) {
      button->SetCheck(kDirectionOfButton[i] == controls->checked_direction);
    }
  }

  Show(window, kIdColorSwatch, controls->swatch_shown);
  Show(window, kIdColorful, controls->swatch_shown);
  if (auto* swatch = Get<CColorButton>(window, kIdColorSwatch)) {
    swatch->SetColor(controls->swatch_colour);
  }
  if (auto* colourful = Get<CCheckButton>(window, kIdColorful)) {
    colourful->SetCheck(controls->colourful_checked);
  }
  for (unsigned id : kPaletteSection) Show(window, id, controls->palette_shown);
  for (unsigned id = kIdPresetColorFirst; id <= kIdPresetColorLast; ++id) {
    Show(window, id, controls->preset_buttons_shown);
  }
  ShowColourInFields(window, ColourFromRgb(controls->rgb_fields[0], controls->rgb_fields[1],
                                           controls->rgb_fields[2]));
  Show(window, kIdApplyLighting, controls->apply_shown);
  Show(window, kIdCustomModeCaption, controls->per_key);
  Show(window, kIdCustomMode, controls->per_key);
  if (auto* keyboard = Get<KeyboardCtrl>(window, kIdKeyboard)) {
    keyboard->SetPerKeyColoring(controls->per_key);
    if (controls->per_key) {
      keyboard->ResetAllItemsColor(0);
      keyboard->ResetAllItemCheck(0);
    }
  }
}

bool LightingPage::Stored(KeyboardDlg& window, LightingResult result) {
  if (result != LightingResult::kNotStored) return true;
  ShowDatabaseFailure(window, kTextCouldNotStoreLighting,
                      window.Devices()->Runtime().Database().LastError());
  return false;
}

void LightingPage::SetKeyViewMode(KeyboardDlg& window, int mode) {
  if (auto* keyboard = Get<KeyboardCtrl>(window, kIdKeyboard)) keyboard->SetKeyboardCtrlMode(mode);
}

void LightingPage::ChooseMode(KeyboardDlg& window) {
  auto* selector = Get<MComboBox>(window, kIdLightMode);
  if (selector == nullptr || selector->GetItemCount() < 2 || selector->GetCurSel() < 0) return;
  const int mode = static_cast<int>(selector->GetCurData());
  const LightingChange change = Service(window)->ChooseMode(Profile(window), zone_, mode);
  if (!Stored(window, change.result) || change.result != LightingResult::kDone) return;
  current_mode_ = change.current_mode;
  RefreshControls(window);
  if (IsPerKey(mode)) {
    // Entering the per-key mode: its selector's item, selection mode, switch off.
    if (auto* custom = Get<MComboBox>(window, kIdCustomMode)) custom->SetCurSel(0);
    SetKeyViewMode(window, KeyboardCtrl::kModeSelect);
    key_selection_on_ = false;
    if (auto* key_switch = Get<CSwitchButton>(window, kIdKeySelectSwitch)) {
      key_switch->SetCheck(false);
    }
  } else {
    SetKeyViewMode(window, static_cast<int>(KeyViewModeFor(mode, key_selection_on_)));
  }
  if (auto* light_switch = Get<CSwitchButton>(window, kIdLightSwitch)) light_switch->SetCheck(true);
}

void LightingPage::SwitchLighting(KeyboardDlg& window) {
  auto* light_switch = Get<CSwitchButton>(window, kIdLightSwitch);
  const bool on = light_switch != nullptr && light_switch->GetCheck();
  const LightingChange change = Service(window)->SetLightingSwitch(Profile(window), zone_, on);
  if (!Stored(window, change.result)) {
    if (light_switch != nullptr) light_switch->SetCheck(!on);
    return;
  }
  current_mode_ = change.current_mode;
  RefreshControls(window);
}

void LightingPage::SwitchKeySelection(KeyboardDlg& window) {
  auto* key_switch = Get<CSwitchButton>(window, kIdKeySelectSwitch);
  key_selection_on_ = key_switch != nullptr && key_switch->GetCheck();
  SetKeyViewMode(window, static_cast<int>(KeyViewModeFor(current_mode_, key_selection_on_)));
}

void LightingPage::ChangeZone(KeyboardDlg& window) {
  auto* zones = Get<TabCtrlEx>(window, kIdLightZones);
  if (zones == nullptr) return;
  zone_ = static_cast<int>(zones->GetCurData());
  Show(window, kIdKeySelectCaption, zone_ == kBacklightZone);
  Show(window, kIdKeySelectSwitch, zone_ == kBacklightZone);
  if (auto* keyboard = Get<KeyboardCtrl>(window, kIdKeyboard)) keyboard->UpdateControl();
  const ZoneChange change = Service(window)->ChangeZone(Profile(window), zone_, key_selection_on_);
  if (!Stored(window, change.modes.result)) return;
  LoadModeList(window);
  key_selection_on_ = change.key_selection_on;
  if (auto* key_switch = Get<CSwitchButton>(window, kIdKeySelectSwitch)) {
    key_switch->SetCheck(key_selection_on_);
  }
  SetKeyViewMode(window, static_cast<int>(change.view_mode));
}

void LightingPage::ChangeBrightness(KeyboardDlg& window) {
  auto* slider = Get<MSlider>(window, kIdBrightness);
  const LightingChange change = Service(window)->SetBrightness(
      {Profile(window), zone_, current_mode_}, slider != nullptr ? slider->GetProgress() : 0);
  Stored(window, change.result);
}

void LightingPage::ChangeSpeed(KeyboardDlg& window) {
  auto* slider = Get<MSlider>(window, kIdSpeed);
  const LightingChange change = Service(window)->SetSpeed(
      {Profile(window), zone_, current_mode_}, slider != nullptr ? slider->GetProgress() : 0);
  Stored(window, change.result);
}

void LightingPage::ChangeDirection(KeyboardDlg& window, unsigned id) {
  const LightDirection direction = kDirectionOfButton[id - kIdDirectionFirst];
  const LightingChange change =
      Service(window)->SetDirection({Profile(window), zone_, current_mode_}, direction);
  Stored(window, change.result);
}

void LightingPage::ChangeColourful(KeyboardDlg& window) {
  auto* colourful = Get<CCheckButton>(window, kIdColorful);
  const bool checked = colourful != nullptr && colourful->GetCheck();
  const LightingChange change =
      Service(window)->SetColourful({Profile(window), zone_, current_mode_}, checked);
  if (!Stored(window, change.result) || change.result != LightingResult::kDone) return;
  if (!checked) {
    ShowColourInFields(window, change.colour);
    if (auto* swatch = Get<CColorButton>(window, kIdColorSwatch)) swatch->SetColor(change.colour);
  }
}

void LightingPage::SetColour(KeyboardDlg& window, std::uint32_t colour) {
  if (auto* swatch = Get<CColorButton>(window, kIdColorSwatch)) swatch->SetColor(colour);
  LightingService& lighting = *Service(window);
  if ((config_func_ & kConfigPerKey) != 0) {
    auto* keyboard = Get<KeyboardCtrl>(window, kIdKeyboard);
    if (keyboard == nullptr) return;
    std::vector<ViewKey> view;
    for (const KEY_INFO& key : keyboard->GetKeyItems()) {
      view.push_back({key.code, key.color, key.check});
    }
    const KeyColouring colouring = lighting.ColourCheckedKeys(Profile(window), view, colour);
    if (Stored(window, colouring.result) && colouring.result == LightingResult::kDone) {
      keyboard->SetAllSelectColor(colour);
    }
    return;
  }
  const LightingChange change = lighting.SetColour({Profile(window), zone_, current_mode_}, colour);
  if (Stored(window, change.result) && change.colourful_cleared) UncheckColourful(window);
}

void LightingPage::UncheckColourful(KeyboardDlg& window) {
  // The change that took the colour stored the single-colour rendering already.
  if (auto* colourful = Get<CCheckButton>(window, kIdColorful)) colourful->SetCheck(false);
}

void LightingPage::ShowColourInFields(KeyboardDlg& window, std::uint32_t colour) {
  const std::array<uint8_t, 3> bytes = {RedOf(colour), GreenOf(colour), BlueOf(colour)};
  refreshing_fields_ = true;
  for (unsigned i = 0; i < kColourFields.size(); ++i) {
    if (auto* field = Get<MEdit>(window, kColourFields[i])) {
      field->SetEditText(std::to_wstring(bytes[i]));
    }
  }
  refreshing_fields_ = false;
}

void LightingPage::PaletteColour(KeyboardDlg& window) {
  auto* palette = Get<CirclePalette>(window, kIdPalette);
  if (palette == nullptr) return;
  const std::uint32_t colour = palette->GetColor() & kColourMask;
  ShowColourInFields(window, colour);
  SetColour(window, colour);
}

void LightingPage::PresetColour(KeyboardDlg& window, unsigned id) {
  const int preset = static_cast<int>(id - kIdPresetColorFirst);
  const LightingChange change =
      Service(window)->ChoosePreset({Profile(window), zone_, current_mode_}, preset);
  if (!Stored(window, change.result) || change.result != LightingResult::kDone) return;
  const ColourValue colour = kPresetColours[static_cast<std::size_t>(preset)];
  ShowColourInFields(window, colour);
  if ((config_func_ & kConfigPerKey) != 0) {
    SetColour(window, colour);
    return;
  }
  // The preset stored its colour with its index.
  if (auto* swatch = Get<CColorButton>(window, kIdColorSwatch)) swatch->SetColor(colour);
  if (change.colourful_cleared) UncheckColourful(window);
}

void LightingPage::ColourField(KeyboardDlg& window, unsigned id) {
  if (refreshing_fields_) return;
  std::array<int, 3> bytes{};
  for (unsigned i = 0; i < kColourFields.size(); ++i) {
    auto* field = Get<MEdit>(window, kColourFields[i]);
    if (field == nullptr) return;
    const quorvex::ColourField read = ReadColourField(field->GetEditText());
    if (read.replacement && kColourFields[i] == id) {
      refreshing_fields_ = true;
      field->SetEditText(*read.replacement);
      refreshing_fields_ = false;
    }
    bytes[i] = read.value;
  }
  SetColour(window, ColourFromRgb(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                                  static_cast<uint8_t>(bytes[2])));
}

void LightingPage::Apply(KeyboardDlg& window) {
  std::optional<KeyColour> current_key;
  if (auto* keyboard = Get<KeyboardCtrl>(window, kIdKeyboard)) {
    const int key = keyboard->GetCurrentKey();
    if (key > 0) current_key = KeyColour{key, keyboard->GetKeyValor(key)};
  }
  const LightingChange change =
      Service(window)->Apply({Profile(window), zone_, current_mode_}, current_key);
  Stored(window, change.result);
}

void LightingPage::ChooseCustomMode(KeyboardDlg& window) {
  if (auto* keyboard = Get<KeyboardCtrl>(window, kIdKeyboard)) keyboard->ResetAllItemCheck(0);
  current_mode_ = kPerKeyLightingMode;
  Service(window)->ReenterCustomMode(Profile(window));
}

void LightingPage::HitKey(KeyboardDlg& window) {
  auto* keyboard = Get<KeyboardCtrl>(window, kIdKeyboard);
  if (keyboard == nullptr) return;
  std::vector<ViewKey> view;
  for (const KEY_INFO& key : keyboard->GetKeyItems()) {
    view.push_back({key.code, key.color, key.check});
  }
  const KeyHit hit =
      Service(window)->HitKey(Profile(window), current_mode_, keyboard->GetCurrentKey(), view);
  if (!Stored(window, hit.result) || !hit.colour_inputs_enabled) return;
  const bool enabled = *hit.colour_inputs_enabled;
  Enable(window, kIdPalette, enabled);
  for (unsigned id : kColourFields) Enable(window, id, enabled);
  for (unsigned id = kIdPresetColorFirst; id <= kIdPresetColorLast; ++id) {
    Enable(window, id, enabled);
  }
}

}  // namespace quorvex
