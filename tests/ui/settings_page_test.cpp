// The settings panel and the tray section, driven through the window under offscreen Qt
// with the simulated keyboard attached: the way back out of the panel, the language
// switch (titles at once, key names after task 8), autorun with start minimised, the
// exit mode with the close button, and the catalogue's links.
#include "ui/pages/settings_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QTimer>
#include <QUrl>

#include "app/autostart.h"
#include "app/desktop_settings.h"
#include "app/language_text.h"
#include "app/paths.h"
#include "app/settings_store.h"
#include "app/text_ids.h"
#include "controller/controller_runtime.h"
#include "controller/task_codes.h"
#include "main/hid_setup.h"
#include "message_box_answerer.h"
#include "remap/key_function_category.h"
#include "sim/sim_backend.h"
#include "sim/simulator.h"
#include "support/gui_support.h"
#include "support/scoped_language.h"
#include "support/temp_home.h"
#include "ui/keyboard_dlg.h"
#include "ui/message_box.h"
#include "ui/pages/main_window_pages.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"
#include "window_simulator.h"
#include "worker_settle.h"

namespace quorvex {
namespace {

using namespace std::chrono_literals;
using testing::PumpEvents;
using testing::PumpUntil;

constexpr int kKeyA = 0x04;
constexpr int kPlayPause = 0x64;

// Receives the addresses the desktop is asked to open.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  UrlRecorder() {
    for (const char* scheme : {"http", "https"})
      QDesktopServices::setUrlHandler(scheme, this, "Open");
  }
  ~UrlRecorder() override {
    for (const char* scheme : {"http", "https"}) QDesktopServices::unsetUrlHandler(scheme);
  }
  std::vector<std::string> opened;

 public slots:
  void Open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }
};

class SettingsPageTest : public ::testing::Test {
 protected:
  SettingsPageTest() {
    CreateFolderPath(DataFolder() / "db");
    (void)ReadLanguageSetting();
    WriteLanguageSetting(CurrentLanguage());
    window_.AttachDevices(manager_, database_);
    AddMainWindowPages(window_);
  }

  void SetUp() override {
    ASSERT_TRUE(window_.CreateMainWindow());
    window_.ShowWindow(kShowWindow);
    worker().QueueTask(kTaskModelChosen);
    ASSERT_TRUE(PumpUntil(
        [&] {
          return window_.IsConnected() && database_.ReadActiveProfile() > 0 &&
                 state().SyncState().information_read && worker().Queue().Empty();
        },
        20s));
    ASSERT_TRUE(testing::SettleWorker(window_));
  }

  ControllerState& state() { return window_.Runtime()->State(); }
  Worker& worker() { return window_.Runtime()->GetWorker(); }
  template <class Control>
  Control* Get(unsigned id) {
    auto* control = window_.GetControl<Control>(id);
    EXPECT_NE(control, nullptr) << id;
    return control;
  }

  // ---- What the user does.
  void OpenSettings() {
    EXPECT_EQ(window_.OnMessage(kIdSettingsButton, kNotifyClick, 0, 0), 1);
    ASSERT_TRUE(window_.IsSettingsPanelShown());
  }
  // A click on a switch or radio button of the panel, as the user makes it.
  void Click(unsigned id) {
    MControl* control = Get<MControl>(id);
    ASSERT_TRUE(control->IsVisible()) << id;
    testing::ClickWidget(control->GetWidget());
    PumpEvents();
  }
  void ChooseLanguage(int language) {
    ASSERT_TRUE(Get<MComboBox>(kIdLanguage)->SelectData(language));
    window_.OnMessage(kIdLanguage, kNotifyClick, language, 0);
  }

  bool Visible(unsigned id) { return Get<MControl>(id)->IsVisible(); }
  bool Checked(unsigned id) { return Get<MCheckControl>(id)->GetCheck(); }

  testing::TempHome home_;
  std::shared_ptr<sim::Simulator> simulator_ = [] {
    sim::SimOptions options;
    options.key_codes_by_index = SimulatedKeyOrder(options.vendor_id, options.wired_product_id);
    return testing::WindowSimulator(options);
  }();
  DeviceManager manager_{std::make_shared<sim::SimHidBackend>(simulator_), SystemClock()};
  ProfileDatabase database_;
  KeyboardDlg window_;
};

TEST_F(SettingsPageTest, TheBackButtonLeadsOutOfTheSettings) {
  testing::ScopedLanguage english(1033);
  window_.RefreshTexts();
  ASSERT_TRUE(window_.SelectPage(kPageLighting));
  OpenSettings();
  EXPECT_TRUE(Visible(kPanelSettings));
  EXPECT_FALSE(Visible(kIdMainTabs));
  PumpEvents(50ms);
  EXPECT_TRUE(testing::SaveScreenshot(window_.GetSafeHwnd(), testing::ScreenshotPath("settings")));
  Click(kIdSettingsBack);
  EXPECT_FALSE(window_.IsSettingsPanelShown());
  EXPECT_FALSE(Visible(kPanelSettings));
  EXPECT_TRUE(Visible(kIdMainTabs));
  EXPECT_EQ(window_.GetCurrentPage(), kPageLighting);
}

TEST_F(SettingsPageTest, ALanguageSwitchChangesTheTitlesAtOnceAndTheKeyNamesAfterTask8) {
  testing::ScopedLanguage german(1031);
  ASSERT_EQ(StoreLanguage(1031), SettingsFailure::kNone);
  window_.RefreshTexts();  // the window as it would start in German
  // A key with a function whose name is a language text, given once the keyboard's
  // functions have been read.
  ASSERT_TRUE(window_.SelectPage(kPageKeys));
  ASSERT_TRUE(PumpUntil([&] { return worker().Queue().Empty(); }, 10s));
  ASSERT_TRUE(testing::SettleWorker(window_));
  Get<KeyboardCtrl>(kIdKeyboard)->SetCurrentKey(kKeyA);
  window_.OnMessage(kIdKeyboard, kNotifyClick, kKeyA, 0);
  ASSERT_TRUE(Get<TabCtrlEx>(kIdFunctionCategories)->SetCurData(kFunctionMultimedia));
  window_.OnMessage(kIdFunctionCategories, kNotifyClick, kFunctionMultimedia, 0);
  ASSERT_TRUE(Get<KeyFuncValue>(kIdFunctionList)->SetCurData(kPlayPause));
  window_.OnMessage(kIdFunctionList, kNotifyClick, kPlayPause, 0);
  auto* keyboard = Get<KeyboardCtrl>(kIdKeyboard);
  EXPECT_EQ(keyboard->GetKeyItemInfo(kKeyA).text, L"Wiedergabe/Pause");
  ASSERT_TRUE(PumpUntil([&] { return worker().Queue().Empty(); }, 10s));
  ASSERT_TRUE(testing::SettleWorker(window_));

  OpenSettings();
  auto* tabs = Get<MTabCtrl>(kIdMainTabs);
  EXPECT_EQ(tabs->GetItemText(0), L"Start");
  EXPECT_EQ(Get<MComboBox>(kIdLanguage)->GetCurData(), 1031);
  EXPECT_EQ(Get<MControl>(kIdSettingsBack)->GetTitle(), L"Zurück");

  worker().SetPaused(true);
  ChooseLanguage(1033);
  // At once: the frame, the tabs, the panel.
  EXPECT_EQ(tabs->GetItemText(0), L"Home");
  EXPECT_EQ(Get<MControl>(kIdSettingsCaption)->GetTitle(), L"Settings");
  EXPECT_EQ(Get<MControl>(kIdSettingsBack)->GetTitle(), L"Back");
  EXPECT_EQ(Get<MControl>(kIdExitQuit)->GetTitle(), L"Quit");
  EXPECT_EQ(Get<MControl>(kIdCloseButton)->GetTooltip(), L"Quit");
  EXPECT_EQ(CurrentLanguage(), 1033);
  EXPECT_EQ(ReadLanguageSetting(), 1033);
  // The key names come with the keyboard's functions, read anew, then shown.
  EXPECT_EQ(worker().Queue().Snapshot(),
            (std::vector<int>{kTaskReadKeyTables, kTaskReloadKeyView}));
  EXPECT_EQ(keyboard->GetKeyItemInfo(kKeyA).text, L"Wiedergabe/Pause");
  worker().SetPaused(false);
  EXPECT_TRUE(
      PumpUntil([&] { return keyboard->GetKeyItemInfo(kKeyA).text == L"Play/Pause"; }, 10s));
}

TEST_F(SettingsPageTest, AutorunWritesTheEntryAndStartMinimisedFollowsIt) {
  const std::filesystem::path entry = home_.ConfigHome() / "autostart" / "Quorvex.desktop";
  OpenSettings();
  EXPECT_FALSE(Checked(kIdAutorun));
  EXPECT_FALSE(Visible(kIdStartMinimized));
  EXPECT_FALSE(Visible(kIdStartMinimizedCaption));

  Click(kIdAutorun);
  ASSERT_TRUE(std::filesystem::is_regular_file(entry));
  EXPECT_NE(
      testing::ReadFile(entry).find("Exec=\"" + AutostartProgram().string() + "\" -autorun\n"),
      std::string::npos);
  EXPECT_TRUE(Visible(kIdStartMinimized));
  EXPECT_FALSE(Checked(kIdStartMinimized));
  Click(kIdStartMinimized);
  EXPECT_EQ(ReadSettingString(kSettingAutorunMinimize), L"1");

  // Off: the entry goes, start minimised is switched off, stored off and hidden.
  Click(kIdAutorun);
  EXPECT_FALSE(std::filesystem::exists(entry));
  EXPECT_EQ(ReadSettingString(kSettingAutorunMinimize), L"0");
  EXPECT_FALSE(Checked(kIdStartMinimized));
  EXPECT_FALSE(Visible(kIdStartMinimized));

  // An entry that cannot be written is told, and the switch shows what holds.
  testing::WriteFile(home_.ConfigHome() / "autostart" / "Quorvex.desktop" / "in-the-way", "");
  {
    testing::MessageBoxAnswerer boxes(kResultOk);
    Click(kIdAutorun);
    PumpUntil([&] { return !boxes.Messages().empty(); }, 10s);
    EXPECT_EQ(boxes.Messages(), std::vector<std::wstring>{GetText(kTextAutostartNotWritten)});
  }
  EXPECT_FALSE(std::filesystem::is_regular_file(entry));
  EXPECT_FALSE(Checked(kIdAutorun));
  EXPECT_FALSE(Visible(kIdStartMinimized));

  // The panel shows what another program (quorvexctl) changed meanwhile.
  std::filesystem::remove_all(home_.ConfigHome() / "autostart");
  ASSERT_EQ(SetAutorun(true), SettingsFailure::kNone);
  ASSERT_EQ(SetStartMinimised(true), SettingsFailure::kNone);
  window_.ShowSettingsPanel(false);
  OpenSettings();
  EXPECT_TRUE(Checked(kIdAutorun));
  EXPECT_TRUE(Checked(kIdStartMinimized));
}

TEST_F(SettingsPageTest, LinksOpenTheCataloguesAddressesAndOnlyThose) {
  UrlRecorder urls;
  Catalogue catalogue = state().CatalogueCopy();
  catalogue.links.faqs.clear();
  state().SetCatalogue(catalogue);
  OpenSettings();
  EXPECT_TRUE(Visible(kIdWebsiteLink));
  EXPECT_TRUE(Visible(kIdFeedbackLink));
  EXPECT_FALSE(Visible(kIdQuestionsLink));
  Click(kIdWebsiteLink);
  Click(kIdFeedbackLink);
  for (unsigned id : {kIdWebsiteButton, kIdStoreLink, kIdQuestionsLink}) {
    EXPECT_EQ(window_.OnMessage(id, kNotifyClick, 0, 0), 1);
  }
  EXPECT_EQ(urls.opened, (std::vector<std::string>{
                             "https://quorvex.example/", "https://quorvex.example/feedback",
                             "https://quorvex.example/", "https://store.quorvex.example/"}));
}

TEST_F(SettingsPageTest, TheExitModeRadiosStoreTheModeAndTheCloseTooltip) {
  OpenSettings();
  EXPECT_TRUE(Checked(kIdExitQuit));
  EXPECT_FALSE(Checked(kIdExitHide));
  Click(kIdExitHide);
  EXPECT_EQ(ReadSettingString(kSettingExitMode), L"1");
  EXPECT_EQ(Get<MControl>(kIdCloseButton)->GetTooltip(), GetText(kTextCloseHidesTooltip));
  Click(kIdExitQuit);
  EXPECT_EQ(ReadSettingString(kSettingExitMode), L"0");
  EXPECT_EQ(Get<MControl>(kIdCloseButton)->GetTooltip(), GetText(kTextCloseQuitsTooltip));
}

}  // namespace
}  // namespace quorvex

#include "settings_page_test.moc"
