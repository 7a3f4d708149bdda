#include "ui/main_frame.h"

#include "app/app_identity.h"
#include "app/language_text.h"
#include "app/paths.h"
#include "app/settings_store.h"
#include "app/text_ids.h"
#include "app/utf8.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"

namespace quorvex {

namespace {

// The product name of the header is the product's own, not a language text.
constexpr wchar_t kProductName[] = L"Velmora";
// The Fn layer's name is "Fn" in every language; the base layer's is a language text.
constexpr wchar_t kFnLayerName[] = L"Fn";

// The keyboard picture's place before a layout file gives it one.
constexpr MRect kDefaultKeyboardRect{370, 100, 1220, 430};
// The key page's column on the right: the layers, the restore buttons and the key test.
constexpr int kKeyColumnWidth = 168;

constexpr std::uint32_t kCardColour = 0xFFFFFFFF;
constexpr std::uint32_t kRuleColour = 0xFFD5DAE3;
constexpr std::uint32_t kOverlayColour = 0x7D050505;

struct TabPage {
  int text;
  int page;
  const wchar_t* icon;
  Glyph glyph;
  unsigned panel;
};

// The main tabs, in the order they are inserted.
constexpr TabPage kTabPages[] = {
    {kTextTabHome, kPageHome, L"icon\\tab_home.png", Glyph::kHome, kPanelHome},
    {kTextTabLighting, kPageLighting, L"icon\\tab_light.png", Glyph::kLight, kPanelLighting},
    {kTextTabKeys, kPageKeys, L"icon\\tab_customkey.png", Glyph::kKey, kPanelKeys},
    {kTextTabMacros, kPageMacros, L"icon\\tab_macro.png", Glyph::kMacro, kPanelMacros},
    {kTextTabMusic, kPageMusic, L"icon\\tab_macro.png", Glyph::kMusic, kPanelMusic},
    {kTextTabDevice, kPageDevice, L"icon\\tab_config.png", Glyph::kConfig, kPanelDevice},
};

struct SystemButton {
  unsigned id;
  const wchar_t* image;
  Glyph glyph;
  int slot;  // from the right edge
};

constexpr SystemButton kSystemButtons[] = {
    {kIdCloseButton, L"main_sysbtn_close.png", Glyph::kClose, 0},
    {kIdMinimizeButton, L"main_sysbtn_min.png", Glyph::kMinimize, 1},
    {kIdSettingsButton, L"main_sysbtn_setting.png", Glyph::kSettings, 2},
    {kIdWebsiteButton, L"main_sysbtn_website.png", Glyph::kWebsite, 3},
    {kIdSkinsButton, L"main_sysbtn_skins.png", Glyph::kSkins, 4},
};

MTabLayout* Panel(MDialog& window, unsigned id, std::uint32_t colour, int radius) {
  auto* panel = window.CreateControl<MTabLayout>(id, {});
  panel->SetBkColor(colour, radius);
  return panel;
}

void Place(MDialog& window, unsigned id, const MRect& rect) {
  if (MControl* control = window.GetControl(id)) control->SetRect(rect);
}

}  // namespace

std::filesystem::path MainBackgroundImage() {
  const std::wstring chosen = ReadSettingString(kSettingThemeBackground);
  if (!chosen.empty()) {
    std::error_code error;
    std::filesystem::path path(ToUtf8(chosen));
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return ShippedDataFolder() / "skins" / "theme1" / "main_bkg.png";
}

void BuildMainFrame(MDialog& window) {
  auto* background = window.CreateControl<MPicture>(kIdBackground, {});
  background->SetImage(FromUtf8(MainBackgroundImage().string()));

  auto* left = window.CreateControl<MPicture>(kIdLeftColumn, {});
  left->SetImage(L"img_leftarea.png");
  left->SetDrawMode(PictureMode::kNinePatch, 12);
  left->SetFallback(0xF2FFFFFF, 0);
  window.CreateArea(kIdHeaderRule, {}, kRuleColour);
  window.CreateArea(kIdColumnRule, {}, kRuleColour);

  // Header.
  auto* logo = window.CreateControl<MPicture>(kIdLogo, {});
  logo->SetImage(L"logo\\logo.png");
  logo->SetDrawMode(PictureMode::kFit);
  logo->SetFallback(0xFFF74C6C, 10, Glyph::kKey);
  auto* name = window.CreateControl<MText>(kIdOemName, {});
  name->SetFont({}, 17, true);
  name->SetShrinkToFit(13);
  auto* product = window.CreateControl<MText>(kIdProductName, {}, kProductName);
  product->SetFont({}, 12, false);
  product->SetTextColor(0xFF8593A3);
  for (const SystemButton& button : kSystemButtons) {
    auto* control = window.CreateControl<CImageButton>(button.id, {});
    control->SetImage(button.image);
    control->SetGlyph(button.glyph);
  }

  // Left column: connection and profiles.
  auto* battery = window.CreateControl<BatteryCtrl>(kIdBattery, {});
  battery->SetImage(L"icon\\icon_devicestatus.png");
  auto* connection = window.CreateControl<MPicture>(kIdConnectionPicture, {});
  connection->SetImage(L"icon\\usb_mode.png");
  connection->SetDrawMode(PictureMode::kFit);
  connection->SetFallback(0, 0, Glyph::kUsb);
  auto* area = window.CreateControl<MPicture>(kIdProfileArea, {});
  area->SetImage(L"img_area1.png");
  area->SetDrawMode(PictureMode::kNinePatch, 12);
  area->SetFallback(0xFFF4F6FA, 12);
  window.CreateControl<MText>(kIdProfileCaption, {})->SetFont({}, 15, true);
  auto* add = window.CreateControl<CImageButton>(kIdAddProfile, {});
  add->SetImage(L"img_btn_addprofile.png");
  add->SetGlyph(Glyph::kAdd);
  auto* import = window.CreateControl<CImageButton>(kIdImportProfile, {});
  import->SetImage(L"img_btn_inportprofile.png");
  import->SetGlyph(Glyph::kImport);
  auto* profiles = window.CreateControl<ProfileList>(kIdProfileList, {});
  profiles->SetItemButtonImage(L"img_profile_more.png");
  profiles->SetItemBkImage(L"img_tab_item.png");
  window.CreateControl<MButton>(kIdProfileButton, {})->SetImage(L"img_button.png");
  auto* file_icon = window.CreateControl<MPicture>(kIdProfileIcon, {});
  file_icon->SetImage(L"icon\\icon_file.png");
  file_icon->SetDrawMode(PictureMode::kFit);
  file_icon->SetFallback(0, 0, Glyph::kFile);

  // Layout panels, one per page, plus the settings page and the full-height panel.
  MTabLayout* home = Panel(window, kPanelHome, 0xFFF4F6FA, 14);
  Panel(window, kPanelKeys, kCardColour, 12);
  Panel(window, kPanelLighting, kCardColour, 12);
  Panel(window, kPanelMacros, kCardColour, 12);
  Panel(window, kPanelDevice, kCardColour, 12);
  Panel(window, kPanelMusic, kCardColour, 12);
  Panel(window, kPanelFull, kCardColour, 12)->SetVisible(false);
  Panel(window, kPanelSettings, 0xFFF4F6FA, 14)->SetVisible(false);

  // The home page's device list.
  auto* caption = window.CreateControl<MText>(kIdDeviceCaption, {}, {}, home);
  caption->SetFont({}, 18, true);
  auto* devices = window.CreateControl<CDeviceList>(kIdDeviceList, {}, {}, home);
  devices->SetStatusImage(L"icon\\icon_devicestatus.png");

  // The keyboard group.
  auto* keyboard = window.CreateControl<KeyboardCtrl>(kIdKeyboard, kDefaultKeyboardRect);
  keyboard->SetKeyImage(L"img_key_bkg.png");
  keyboard->SetLightModeColor(0, kDefaultKeyColour);
  auto* layers = window.CreateControl<KeyLayerCtrl>(kIdLayerControl, {});
  layers->AddLayer(GetText(kTextBaseLayer), 0);
  layers->AddLayer(kFnLayerName, 1);
  window.CreateControl<MButton>(kIdRestoreKey, {})->SetImage(L"img_button.png");
  window.CreateControl<MButton>(kIdRestoreAllKeys, {})->SetImage(L"img_button.png");
  window.CreateControl<CKeyTestCtrl>(kIdKeyTest, {});
  ShowKeyboardGroup(window, false, false, false);

  // The page tabs: item 0 (home) selected, the strip itself hidden on the home page.
  auto* tabs = window.CreateControl<MTabCtrl>(kIdMainTabs, {});
  tabs->SetItemImage(L"img_tab_item.png");
  tabs->SetFont({}, 13, true);
  for (const TabPage& page : kTabPages) {
    const int index = tabs->InsertItem(tabs->GetItemCount(), {}, page.page, page.icon,
                                       window.GetControl<MTabLayout>(page.panel));
    tabs->SetItemGlyph(index, page.glyph);
  }
  tabs->SetSelectItem(0);
  tabs->SetVisible(false);

  auto* overlay = window.CreateArea(kIdOverlay, {}, kOverlayColour, 10);
  overlay->SetBlockInput(true);
  overlay->SetVisible(false);

  RefreshMainFrameTexts(window);
}

void PlaceMainFrame(MDialog& window, int width, int height) {
  const int w = width;
  const int h = height;
  Place(window, kIdBackground, {0, 0, w, h});
  Place(window, kIdLeftColumn, {1, 71, 281, h - 1});
  Place(window, kIdHeaderRule, {0, 70, w, 71});
  Place(window, kIdColumnRule, {281, 71, 282, h});
  Place(window, kIdLogo, {24, 15, 64, 55});
  // The names have the header up to the tabs.
  const int names_right = w / 2 - 340;
  Place(window, kIdOemName, {76, 13, names_right, 37});
  Place(window, kIdProductName, {76, 37, names_right, 57});
  Place(window, kIdMainTabs, {w / 2 - 330, 6, w / 2 + 330, 66});
  for (const SystemButton& button : kSystemButtons) {
    const int right = w - 14 - button.slot * 40;
    Place(window, button.id, {right - 32, 19, right, 51});
  }

  Place(window, kIdBattery, {20, 86, 200, 112});
  Place(window, kIdConnectionPicture, {236, 86, 262, 112});
  Place(window, kIdProfileArea, {12, 124, 270, h - 12});
  Place(window, kIdProfileCaption, {28, 136, 190, 162});
  Place(window, kIdAddProfile, {198, 136, 224, 162});
  Place(window, kIdImportProfile, {232, 136, 258, 162});
  Place(window, kIdProfileList, {20, 172, 262, h - 88});
  Place(window, kIdProfileButton, {20, h - 76, 262, h - 40});
  Place(window, kIdProfileIcon, {34, h - 68, 54, h - 48});

  const MRect full{8, 80, w - 8, h - 8};
  const MRect content{293, 80, w - 8, h - 8};
  const MRect strip{293, h - 350, w - 8, h - 8};
  Place(window, kPanelHome, full);
  Place(window, kPanelSettings, full);
  Place(window, kPanelMacros, content);
  Place(window, kPanelFull, content);
  for (unsigned panel : {kPanelLighting, kPanelKeys, kPanelMusic, kPanelDevice}) {
    Place(window, panel, strip);
  }
  Place(window, kIdDeviceCaption, {24, 18, full.Width() - 24, 48});
  Place(window, kIdDeviceList, {16, 64, full.Width() - 16, full.Height() - 16});

  const int column = w - kKeyColumnWidth;
  Place(window, kIdLayerControl, {column, 110, w - 16, 142});
  Place(window, kIdRestoreKey, {column, 154, w - 16, 188});
  Place(window, kIdRestoreAllKeys, {column, 198, w - 16, 232});
  Place(window, kIdKeyTest, {column, 246, w - 16, h - 358});
  Place(window, kIdOverlay, {0, 0, w, h});
}

void RefreshCloseTooltip(MDialog& window) {
  if (MControl* close = window.GetControl(kIdCloseButton)) {
    const bool hides = ReadSettingInt(kSettingExitMode) == 1;
    close->SetTooltip(GetText(hides ? kTextCloseHidesTooltip : kTextCloseQuitsTooltip));
  }
}

void RefreshMainFrameTexts(MDialog& window) {
  window.SetWindowText(ApplicationName());
  const struct {
    unsigned id;
    std::wstring title;
  } titles[] = {
      {kIdOemName, GetText(kSectionOem, kOemHeaderText)},
      {kIdProfileCaption, GetText(kTextProfileNameWord)},
      {kIdProfileButton, GetText(kTextProfiles)},
      {kIdRestoreKey, GetText(kTextRestoreKey)},
      {kIdRestoreAllKeys, GetText(kTextRestoreAllKeys)},
      {kIdDeviceCaption, GetText(kTextDeviceListCaption)},
  };
  for (const auto& entry : titles) {
    if (MControl* control = window.GetControl(entry.id)) control->SetTitle(entry.title);
  }
  const struct {
    unsigned id;
    int text;
  } tooltips[] = {
      {kIdMinimizeButton, kTextMinimiseTooltip}, {kIdSettingsButton, kTextSettingsTooltip},
      {kIdWebsiteButton, kTextWebsiteTooltip},   {kIdSkinsButton, kTextSkinsTooltip},
      {kIdAddProfile, kTextAddProfile},
  };
  for (const auto& entry : tooltips) {
    if (MControl* control = window.GetControl(entry.id)) control->SetTooltip(GetText(entry.text));
  }
  RefreshCloseTooltip(window);
  if (auto* layers = window.GetControl<KeyLayerCtrl>(kIdLayerControl)) {
    layers->SetLayerName(0, GetText(kTextBaseLayer));
  }
  if (auto* tabs = window.GetControl<MTabCtrl>(kIdMainTabs)) {
    // Relabelled by position, as the items were inserted.
    for (int i = 0; i < static_cast<int>(std::size(kTabPages)); ++i) {
      tabs->SetItemText(i, GetText(kTabPages[i].text));
    }
  }
}

void ShowKeyboardGroup(MDialog& window, bool show, bool key_page_controls, bool keyboard_view) {
  if (auto* keyboard = window.GetControl<KeyboardCtrl>(kIdKeyboard)) {
    keyboard->SetVisible(show && keyboard_view);
    // Beside the key page's column a wide keyboard is drawn smaller.
    const int column_left = window.GetClientRect().Width() - kKeyColumnWidth;
    keyboard->SetWidthLimit(key_page_controls ? column_left - 16 - keyboard->GetRect().left : 0);
  }
  for (unsigned id : {kIdLayerControl, kIdRestoreKey, kIdRestoreAllKeys, kIdKeyTest}) {
    if (MControl* control = window.GetControl(id)) control->SetVisible(show && key_page_controls);
  }
}

}  // namespace quorvex
