// The tray icon and the close button's exit mode. The offscreen platform has no system
// tray, so the window without one is the real case here; a desktop with a tray is stood
// in for by the section's availability check.
#include "ui/pages/tray_section.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/desktop_settings.h"
#include "app/language_text.h"
#include "app/settings_store.h"
#include "app/start_up.h"
#include "app/text_ids.h"
#include "support/gui_support.h"
#include "support/scoped_language.h"
#include "support/temp_home.h"
#include "ui/keyboard_dlg.h"
#include "ui/message_box.h"
#include "ui/wait_dlg.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"
#include "window_watcher.h"

namespace quorvex {
namespace {

using namespace std::chrono_literals;
using testing::PumpEvents;

class TraySectionTest : public ::testing::Test {
 protected:
  TraySectionTest() { (void)ReadLanguageSetting(); }

  // A window with only the tray section, shown as the application shows it.
  std::unique_ptr<KeyboardDlg> MakeWindow(TraySection::TrayAvailable tray_available) {
    auto window = std::make_unique<KeyboardDlg>();
    auto section = std::make_unique<TraySection>(std::move(tray_available));
    section_ = section.get();
    window->AddPage(std::move(section));
    EXPECT_TRUE(window->CreateMainWindow());
    window->ShowWithCommand(kShowNormal);
    PumpEvents(20ms);
    return window;
  }

  static bool Shown(KeyboardDlg& window) {
    return window.GetSafeHwnd() != nullptr && window.GetSafeHwnd()->isVisible();
  }

  testing::TempHome home_;
  testing::ScopedLanguage language_{1033};
  TraySection* section_ = nullptr;
};

TEST_F(TraySectionTest, TheCloseButtonHidesOnlyWithTheHideModeAndATray) {
  const struct {
    bool tray;
    ExitMode mode;
    bool hidden;  // else the window ended
  } cases[] = {
      {true, ExitMode::kHideToTray, true},
      {true, ExitMode::kQuit, false},
      // No tray: hidden, the window could never come back.
      {false, ExitMode::kHideToTray, false},
      {false, ExitMode::kQuit, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tray ? "tray, " : "no tray, ") +
                 (c.mode == ExitMode::kHideToTray ? "hide" : "quit"));
    ASSERT_EQ(SetExitMode(c.mode), SettingsFailure::kNone);
    std::unique_ptr<KeyboardDlg> window = MakeWindow([tray = c.tray] { return tray; });
    EXPECT_EQ(section_->IconShown(), c.tray);
    EXPECT_EQ(window->OnMessage(kIdCloseButton, kNotifyClick, 0, 0), 1);
    PumpEvents(20ms);
    EXPECT_EQ(window->IsDestroyed(), !c.hidden);
    EXPECT_FALSE(Shown(*window));
  }
}

TEST_F(TraySectionTest, TheOffscreenDesktopHasNoTraySoTheCloseButtonQuits) {
  ASSERT_EQ(SetExitMode(ExitMode::kHideToTray), SettingsFailure::kNone);
  std::unique_ptr<KeyboardDlg> window = MakeWindow({});  // the desktop's own answer
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
  EXPECT_EQ(section_->Icon(), nullptr);
  window->OnMessage(kIdCloseButton, kNotifyClick, 0, 0);
  EXPECT_TRUE(window->IsDestroyed());
}

TEST_F(TraySectionTest, TheIconBringsTheHiddenWindowBackAndItsMenuQuits) {
  ASSERT_EQ(SetExitMode(ExitMode::kHideToTray), SettingsFailure::kNone);
  std::unique_ptr<KeyboardDlg> window = MakeWindow([] { return true; });
  const QSystemTrayIcon* icon = section_->Icon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->toolTip(), "Quorvex");
  ASSERT_NE(icon->contextMenu(), nullptr);
  ASSERT_EQ(icon->contextMenu()->actions().size(), 1);
  QAction* quit = icon->contextMenu()->actions().front();
  EXPECT_EQ(quit->text(), ToQString(GetText(kTextTrayQuit)));

  // Hidden, the application keeps running; a click on the icon brings the window back,
  // other mouse messages do nothing.
  std::vector<bool> shown;
  QTimer::singleShot(0, [&] {
    window->OnMessage(kIdCloseButton, kNotifyClick, 0, 0);
    PumpEvents(50ms);
    shown.push_back(Shown(*window));
    window->PostMessage(kMsgTrayIcon, kTrayIconId, 512);  // the mouse moving over it
    PumpEvents(50ms);
    shown.push_back(Shown(*window));
    window->PostMessage(kMsgTrayIcon, kTrayIconId, kTrayLeftButtonDown);
    PumpEvents(50ms);
    shown.push_back(Shown(*window));
    QCoreApplication::exit(7);
  });
  EXPECT_EQ(testing::RunApplicationLoop(10s, 1), 7)
      << "hiding the window must not end the application";
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true}));

  // The menu's item quits through WM_COMMAND 100 (recorded here instead of ending the
  // test).
  std::vector<WParam> commands;
  window->RemoveMessageRoute(kMsgCommand);
  window->RouteWindowMessage(kMsgCommand, [&commands](WParam command, LParam) {
    commands.push_back(command);
    return std::optional<LResult>(0);
  });
  quit->trigger();
  PumpEvents(20ms);
  EXPECT_EQ(commands, std::vector<WParam>{kCommandTrayQuit});

  // A language switch relabels the item; the window's end removes the icon.
  SetCurrentLanguage(1031);
  window->RefreshTexts();
  EXPECT_EQ(quit->text(), "Beenden");
  window->DestroyWindow();
  EXPECT_EQ(section_->Icon(), nullptr);
}

// Says on standard error when a window is hidden: the quit ends the process, so that is
// what a death test can see.
class Announcer : public QObject {
 public:
  Announcer(QObject* watched, const char* name) : QObject(watched), name_(name) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) std::fprintf(stderr, "%s closed\n", name_);
    return false;
  }

 private:
  const char* name_;
};

// The menu's quit, while a message box waits for an answer above the busy indicator,
// closes both and removes the icon before the process ends with 0.
TEST_F(TraySectionTest, TheMenusQuitClosesTheOpenWindowsFirst) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto quit_during_a_question = [this] {
    std::unique_ptr<KeyboardDlg> window = MakeWindow([] { return true; });
    window->AddQuitClosedWindow(KeyboardDlg::QuitClose::kMessageBox, CUIMessageBox::kWindowName);
    window->AddQuitClosedWindow(KeyboardDlg::QuitClose::kIndicators, WaitDlg::kWindowName);
    OpenWaitDialog(window.get());
    testing::PumpUntil([] { return WaitDialogOpen(); }, 5s);
    new Announcer(MWindow::FindWindow(WaitDlg::kWindowName)->GetSafeHwnd(), "busy indicator");
    QObject::connect(section_->Icon(), &QObject::destroyed,
                     [] { std::fprintf(stderr, "tray icon gone\n"); });
    testing::WindowWatcher watcher;
    watcher.When(CUIMessageBox::kWindowName, [this](MDialog& box) {
      new Announcer(box.GetSafeHwnd(), "message box");
      section_->Icon()->contextMenu()->actions().front()->trigger();
    });
    (void)ShowMessageBox(L"Restore defaults", L"Really?", window.get(), kMessageBoxConfirm);
    std::fprintf(stderr, "the question was answered\n");
    std::exit(3);
  };
  EXPECT_EXIT(quit_during_a_question(), ::testing::ExitedWithCode(0),
              "message box closed.*busy indicator closed.*tray icon gone");
}

}  // namespace
}  // namespace quorvex
