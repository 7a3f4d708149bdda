#include "ui/pages/settings_page.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/desktop_settings.h"
#include "app/language_text.h"
#include "app/text_ids.h"
#include "app/trace.h"
#include "app/utf8.h"
#include "controller/controller_runtime.h"
#include "ui/keyboard_dlg.h"
#include "ui/main_frame.h"
#include "ui/message_box.h"
#include "ui/widgets/skin.h"
#include "ui/widgets/widgets.h"

namespace quorvex {

namespace {

constexpr wchar_t kExitModeGroup[] = L"GROUP_EXIT_MODE";

// Rows of the panel: a caption on the left, its control from x 320.
constexpr int kCaptionLeft = 32;
constexpr int kCaptionRight = 300;
constexpr int kControlLeft = 320;

struct Caption {
  unsigned id;
  int text;
  int top;
};

constexpr Caption kCaptions[] = {
    {kIdLanguageCaption, kTextSettingsLanguage, 100},
    {kIdAutorunCaption, kTextSettingsAutorun, 150},
    {kIdStartMinimizedCaption, kTextSettingsStartMinimised, 196},
    {kIdExitModeCaption, kTextSettingsCloseButton, 244},
    // The row of UpdatePage's button.
    {kIdUpdateCaption, kTextSoftwareUpdateTitle, 338},
};

struct Link {
  unsigned id;
  std::wstring CatalogueLinks::*address;
  int text;
  int left, right;
};

constexpr Link kLinks[] = {
    {kIdWebsiteLink, &CatalogueLinks::website, kTextWebsiteTooltip, 320, 480},
    {kIdFeedbackLink, &CatalogueLinks::feedback, kTextSettingsFeedback, 496, 656},
    {kIdQuestionsLink, &CatalogueLinks::faqs, kTextSettingsQuestions, 672, 892},
};
constexpr int kLinksTop = 400;
constexpr std::uint32_t kLinkTextColour = 0xFF3A4E60;

CatalogueLinks Links(KeyboardDlg& window) {
  ControllerRuntime* runtime = window.Runtime();
  return runtime != nullptr ? runtime->State().Links() : CatalogueLinks{};
}

// Tells the user that a change did not take.
void ShowFailure(KeyboardDlg& window, int text) {
  ShowMessageBox(GetText(kTextSettingsTooltip), GetText(text), &window, kMessageBoxOk);
}

bool Checked(KeyboardDlg& window, unsigned id) {
  const auto* control = window.GetControl<MCheckControl>(id);
  return control != nullptr && control->GetCheck();
}

void SetChecked(KeyboardDlg& window, unsigned id, bool check) {
  if (auto* control = window.GetControl<MCheckControl>(id)) control->SetCheck(check);
}

}  // namespace

void SettingsPage::RegisterRoutes(KeyboardDlg& window) {
  // The frame's settings button opens the panel; here it also shows what holds now.
  window.RemoveControlRoute(kIdSettingsButton);
  window.RouteClick(kIdSettingsButton, [&window](unsigned, int, LParam) {
    ShowState(window);
    window.ShowSettingsPanel(true);
    return 1;
  });
  window.RouteClick(kIdLanguage, [&window](unsigned, int, LParam) {
    OnLanguage(window);
    return 1;
  });
  window.RouteClick(kIdAutorun, [&window](unsigned, int, LParam) {
    OnAutorun(window);
    return 1;
  });
  window.RouteClick(kIdStartMinimized, [&window](unsigned, int, LParam) {
    OnStartMinimised(window);
    return 1;
  });
  for (unsigned id : {kIdExitHide, kIdExitQuit}) {
    window.RouteClick(id, [&window](unsigned, int, LParam) {
      OnExitMode(window);
      return 1;
    });
  }
  const struct {
    unsigned id;
    std::wstring CatalogueLinks::*address;
  } links[] = {
      {kIdWebsiteButton, &CatalogueLinks::website}, {kIdWebsiteLink, &CatalogueLinks::website},
      {kIdStoreLink, &CatalogueLinks::store},       {kIdFeedbackLink, &CatalogueLinks::feedback},
      {kIdQuestionsLink, &CatalogueLinks::faqs},
  };
  for (const auto& link : links) {
    window.RouteClick(link.id, [&window, address = link.address](unsigned, int, LParam) {
      OpenLink(window, address);
      return 1;
    });
  }
}

void SettingsPage::Build(KeyboardDlg& window) {
  MControl* panel = window.GetControl(kPanelSettings);
  window.CreateControl<MText>(kIdSettingsCaption, {kCaptionLeft, 24, 600, 58}, {}, panel)
      ->SetFont({}, 20, true);
  window.CreateControl<MButton>(kIdSettingsBack, {1212, 22, 1352, 58}, {}, panel)
      ->SetImage(L"img_button.png");
  for (const Caption& caption : kCaptions) {
    window
        .CreateControl<MText>(
            caption.id, {kCaptionLeft, caption.top, kCaptionRight, caption.top + 28}, {}, panel)
        ->SetFont({}, 15, false);
  }

  auto* languages =
      window.CreateControl<MComboBox>(kIdLanguage, {kControlLeft, 96, 600, 128}, {}, panel);
  languages->SetImage(L"img_combobox.png");
  for (const SelectableLanguage& language : kSelectableLanguages) {
    languages->AddItem(std::wstring(language.name), language.id);
  }
  for (const auto& [id, top] : {std::pair{kIdAutorun, 150}, std::pair{kIdStartMinimized, 196}}) {
    window
        .CreateControl<CSwitchButton>(id, {kControlLeft, top, kControlLeft + 48, top + 26}, {},
                                      panel)
        ->SetImages(L"img_switch_on.png", L"img_switch_off.png");
  }
  for (const auto& [id, top] : {std::pair{kIdExitHide, 244}, std::pair{kIdExitQuit, 280}}) {
    window.CreateControl<CRadioButton>(id, {kControlLeft, top, 760, top + 28}, {}, panel)
        ->SetGroupName(kExitModeGroup);
  }
  // Beside the update check's button.
  window.CreateControl<MText>(kIdApplicationVersionCaption, {580, 338, 1000, 366}, {}, panel)
      ->SetFont({}, 15, false);
  for (const Link& link : kLinks) {
    auto* button = window.CreateControl<MButton>(
        link.id, {link.left, kLinksTop, link.right, kLinksTop + 36}, {}, panel);
    button->SetImage(L"img_button2.png");
    button->SetTextColor(kLinkTextColour);  // on the light card
  }
  RefreshTexts(window);
  ShowState(window);
}

void SettingsPage::RefreshTexts(KeyboardDlg& window) {
  const auto title = [&window](unsigned id, const std::wstring& text) {
    if (MControl* control = window.GetControl(id)) control->SetTitle(text);
  };
  title(kIdSettingsCaption, GetText(kSectionCaption, kCaptionSettingsPanel));
  title(kIdSettingsBack, GetText(kTextSettingsBack));
  for (const Caption& caption : kCaptions) title(caption.id, GetText(caption.text));
  title(kIdExitHide, GetText(kTextCloseHidesTooltip));
  title(kIdExitQuit, GetText(kTextCloseQuitsTooltip));
  for (const Link& link : kLinks) title(link.id, GetText(link.text));
}

void SettingsPage::ShowState(KeyboardDlg& window) {
  const DesktopSettings settings = ReadDesktopSettings();
  if (auto* languages = window.GetControl<MComboBox>(kIdLanguage)) {
    // A language the selector does not offer (the start-up fallback) selects none.
    if (!languages->SelectData(settings.language)) languages->SetCurSel(-1);
  }
  SetChecked(window, kIdAutorun, settings.autorun);
  ShowStartMinimised(window, settings.autorun, settings.start_minimised);
  const bool hides = settings.exit_mode == ExitMode::kHideToTray;
  SetChecked(window, hides ? kIdExitHide : kIdExitQuit, true);
  RefreshCloseTooltip(window);

  const CatalogueLinks links = Links(window);
  for (const Link& link : kLinks) {
    if (MControl* control = window.GetControl(link.id)) {
      control->SetVisible(!(links.*link.address).empty());
    }
  }
}

void SettingsPage::ShowStartMinimised(KeyboardDlg& window, bool shown, bool on) {
  SetChecked(window, kIdStartMinimized, on);
  for (unsigned id : {kIdStartMinimized, kIdStartMinimizedCaption}) {
    if (MControl* control = window.GetControl(id)) control->SetVisible(shown);
  }
}

void SettingsPage::OnLanguage(KeyboardDlg& window) {
  const auto* languages = window.GetControl<MComboBox>(kIdLanguage);
  if (languages == nullptr) return;
  const auto language = static_cast<int>(languages->GetCurData());
  if (FindSelectableLanguage(language) == nullptr) return;
  // Every text of the window is read again and task 8 queued (KeyboardDlg::RefreshTexts).
  if (!SwitchLanguage(language)) ShowFailure(window, kTextLanguageNotStored);
}

void SettingsPage::OnAutorun(KeyboardDlg& window) {
  const SettingsFailure failure = SetAutorun(Checked(window, kIdAutorun));
  if (failure != SettingsFailure::kNone) ShowFailure(window, SettingsFailureTextId(failure));
  // Start minimised comes and goes with autorun.
  ShowState(window);
}

void SettingsPage::OnStartMinimised(KeyboardDlg& window) {
  const SettingsFailure failure = SetStartMinimised(Checked(window, kIdStartMinimized));
  if (failure != SettingsFailure::kNone) ShowFailure(window, SettingsFailureTextId(failure));
  ShowState(window);
}

void SettingsPage::OnExitMode(KeyboardDlg& window) {
  const ExitMode mode = Checked(window, kIdExitHide) ? ExitMode::kHideToTray : ExitMode::kQuit;
  const SettingsFailure failure = SetExitMode(mode);
  if (failure != SettingsFailure::kNone) ShowFailure(window, SettingsFailureTextId(failure));
  // The close button's tooltip follows.
  ShowState(window);
}

void SettingsPage::OpenLink(KeyboardDlg& window, std::wstring CatalogueLinks::*link) {
  const std::wstring address = Links(window).*link;
  if (address.empty()) return;  // the catalogue has none: nothing to open
  if (!QDesktopServices::openUrl(QUrl(ToQString(address)))) {
    Trace("settings: the desktop could not open %s\n", ToUtf8(address).c_str());
  }
}

}  // namespace quorvex
