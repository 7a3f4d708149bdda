// The dialogs: message box results, the progress dialog fed from other threads, the wait
// indicator that never stacks, and the profile dialog's window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <thread>

#include "app/settings_store.h"
#include "support/child_process.h"
#include "support/gui_support.h"
#include "support/temp_home.h"
#include "ui/message_box.h"
#include "ui/profile_dlg.h"
#include "ui/theme_colors.h"
#include "ui/update_process_dlg.h"
#include "ui/wait_dlg.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"
#include "window_watcher.h"

namespace quorvex {
namespace {

using namespace std::chrono_literals;
using namespace dialog_ids;
using testing::ClickWidget;
using testing::PumpEvents;
using testing::PumpUntil;

class DialogTest : public ::testing::Test {
 protected:
  DialogTest() : program_(testing::TestDataFolder() / "ui" / "1033.lan") {
    owner_.Create(nullptr, L"Owner", kStyleApplicationWindow, 0, MRect{0, 0, 1000, 700});
    owner_.ShowWindow(kShowWindow);
    PumpEvents();
  }

  // Runs `action` once the named window is up, from inside the modal loop.
  void WhenOpen(const wchar_t* name, std::function<void(MDialog&)> action) {
    watcher_.When(name, std::move(action));
  }

  static int VisibleWindowsNamed(const QString& title) {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible() && widget->windowTitle() == title) ++count;
    }
    return count;
  }

  testing::TempHome home_;
  testing::TestProgramFolder program_;
  MDialog owner_;
  testing::WindowWatcher watcher_;
};

TEST_F(DialogTest, MessageBoxButtonsEndItWithTheirResults) {
  struct Case {
    int mode;
    unsigned button;
    int result;
    const wchar_t* label;
  };
  const Case cases[] = {
      {kMessageBoxConfirm, kBoxCancel, kResultCancel, L"Cancel"},
      {kMessageBoxConfirm, kBoxConfirm, kResultOk, L"Confirm"},
      {kMessageBoxOk, kBoxConfirm, kResultOk, L"OK"},
  };
  for (const Case& c : cases) {
    WhenOpen(CUIMessageBox::kWindowName, [&c](MDialog& box) {
      MControl* button = box.GetControl(c.button);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->GetTitle(), c.label);
      ClickWidget(button->GetWidget());
    });
    EXPECT_EQ(ShowMessageBox(L"Restore defaults", L"Really?", &owner_, c.mode), c.result)
        << "mode " << c.mode << " button " << c.button;
  }
  EXPECT_EQ(MWindow::FindWindow(CUIMessageBox::kWindowName), nullptr);
}

TEST_F(DialogTest, MessageBoxPlacesItsControlsAndEscapeCancels) {
  WhenOpen(CUIMessageBox::kWindowName, [](MDialog& box) {
    EXPECT_EQ(box.GetClientRect(), (MRect{0, 0, 500, 260}));
    EXPECT_EQ(box.GetControl(kBoxTitle)->GetRect(), (MRect{20, 15, 480, 40}));
    EXPECT_EQ(box.GetControl(kBoxMessage)->GetRect(), (MRect{20, 100, 480, 160}));
    // Two 100 x 36 buttons, 20 pixels either side of the centre.
    EXPECT_EQ(box.GetControl(kBoxConfirm)->GetRect(), (MRect{130, 210, 230, 246}));
    EXPECT_EQ(box.GetControl(kBoxCancel)->GetRect(), (MRect{270, 210, 370, 246}));
    testing::SaveScreenshot(box.GetSafeHwnd(), testing::ScreenshotPath("message_box"));
    QTest::keyClick(box.GetSafeHwnd(), Qt::Key_Escape);
  });
  EXPECT_EQ(ShowMessageBox(L"Title", L"Message", &owner_, kMessageBoxConfirm), kResultCancel);

  // A mode without buttons still has a way out.
  WhenOpen(CUIMessageBox::kWindowName, [](MDialog& box) {
    EXPECT_EQ(box.GetControl(kBoxConfirm), nullptr);
    QTest::keyClick(box.GetSafeHwnd(), Qt::Key_Escape);
  });
  EXPECT_EQ(ShowMessageBox(L"Title", L"Message", &owner_, 1), kResultCancel);
}

TEST_F(DialogTest, ThemeTypeChoosesTheColourPair) {
  EXPECT_EQ(CurrentThemeColors().background, kLightTheme.background);
  WriteSettingString(kSettingThemeType, L"1");
  EXPECT_EQ(CurrentThemeColors().background, 0x110B06u);
  EXPECT_EQ(CurrentThemeColors().accent, 0xCCB9AFu);
  WriteSettingString(kSettingThemeType, L"2");
  EXPECT_EQ(CurrentThemeColors().accent, 0x6C4CF7u);
}

TEST_F(DialogTest, ProgressFromAWorkerThreadReachesAFullBarAndItsText) {
  std::atomic<bool> at_hundred{false};
  std::atomic<bool> checked{false};
  std::thread worker;
  const int result = UpdateProcessDlg::Run(&owner_, [&] {
    EXPECT_TRUE(UpdateProgressOpen());
    worker = std::thread([&] {
      for (int percent = 0; percent <= 100; percent += 5) SetUpdateProgress(percent);
      at_hundred = true;
      testing::WaitFor([&] { return checked.load(); }, 10s);
      EndUpdateProgress(kResultOk);
    });
    QTimer::singleShot(0, [&] {
      PumpUntil([&] { return at_hundred.load(); }, 10s);
      PumpEvents(50ms);
      auto* dialog =
          dynamic_cast<UpdateProcessDlg*>(MWindow::FindWindow(UpdateProcessDlg::kWindowName));
      ASSERT_NE(dialog, nullptr);
      auto* bar = dialog->GetControl<MProgress>(kProgressBar);
      EXPECT_EQ(bar->GetProgress(), 100);
      EXPECT_DOUBLE_EQ(bar->GetFraction(), 1.0);
      EXPECT_EQ(dialog->GetProgressText(), L"Progress: 100%");
      EXPECT_EQ(dialog->GetControl(kProgressText)->GetRect(), (MRect{10, 30, 340, 50}));
      // The bar is filled to its right end.
      const QImage picture = bar->GetWidget()->grab().toImage();
      EXPECT_EQ(picture.pixelColor(picture.width() - 6, picture.height() / 2), Flat().accent);
      testing::SaveScreenshot(dialog->GetSafeHwnd(), testing::ScreenshotPath("progress_dialog"));
      checked = true;
    });
  });
  worker.join();
  EXPECT_EQ(result, kResultOk);
  // Once it is gone, progress goes nowhere.
  EXPECT_FALSE(UpdateProgressOpen());
  SetUpdateProgress(40);
  EndUpdateProgress();
}

TEST_F(DialogTest, ProgressIsKeptWithinZeroToHundred) {
  UpdateProcessDlg dialog;
  ASSERT_TRUE(dialog.Create(&owner_, UpdateProcessDlg::kWindowName, kStyleApplicationWindow,
                            kExStyleToolWindow, MRect{0, 0, 360, 100}));
  dialog.SetProgress(150);
  EXPECT_EQ(dialog.GetProgressText(), L"Progress: 100%");
  dialog.SetProgress(-5);
  EXPECT_EQ(dialog.GetProgress(), 0);
  dialog.DestroyWindow();
  dialog.SetProgress(70);  // the destroyed dialog has forgotten its bar
  EXPECT_EQ(dialog.GetProgress(), 0);
}

TEST_F(DialogTest, TwoQuickWaitIndicatorsLeaveOne) {
  OpenWaitDialog(&owner_);
  OpenWaitDialog(&owner_);
  PumpEvents(30ms);
  EXPECT_EQ(VisibleWindowsNamed(QStringLiteral("WaitDlg")), 1);
  EXPECT_TRUE(WaitDialogOpen());
  auto* wait = dynamic_cast<WaitDlg*>(MWindow::FindWindow(WaitDlg::kWindowName));
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(wait->GetClientRect(), (MRect{0, 0, 102, 102}));
  auto* animation = wait->GetControl<CGifPicture>(kWaitAnimation);
  ASSERT_NE(animation, nullptr);
  EXPECT_TRUE(animation->IsRunning());
  EXPECT_EQ(wait->GetMTimer(), 10);
  // Centred on the main window.
  const MRect owner = owner_.GetWindowRect();
  const MRect rect = wait->GetWindowRect();
  EXPECT_EQ(rect.left - owner.left, (owner.Width() - 102) / 2);

  std::thread([] { CloseWaitDialog(); }).join();
  EXPECT_TRUE(PumpUntil([] { return !WaitDialogOpen(); }, 5s));
  PumpEvents(20ms);
  EXPECT_EQ(VisibleWindowsNamed(QStringLiteral("WaitDlg")), 0);
}

TEST_F(DialogTest, ProfileDialogEndsWithTheChosenProfileOrCancel) {
  struct Case {
    unsigned button;
    int result;
    int chosen;
  };
  for (const Case& c : {Case{kProfileOk, kResultOk, 22}, Case{kProfileClose, kResultCancel, 0},
                        Case{kProfileCancel, kResultCancel, 0}}) {
    ProfileDlg dialog;
    std::vector<unsigned> forwarded;
    dialog.SetEventHandler([&](ProfileDlg&, unsigned id, int, LParam) {
      forwarded.push_back(id);
      return 1;
    });
    WhenOpen(ProfileDlg::kWindowName, [&c](MDialog& d) {
      EXPECT_EQ(d.GetControl(kProfileList)->GetRect(), (MRect{20, 130, 780, 520}));
      EXPECT_EQ(d.GetControl(kProfileCancel)->GetRect(), (MRect{250, 510, 370, 540}));
      EXPECT_EQ(d.GetControl(kProfileOk)->GetRect(), (MRect{430, 510, 550, 540}));
      EXPECT_EQ(d.GetControl(kProfileTitle)->GetTitle(), L"Profiles");
      auto* list = d.GetControl<ProfileList>(kProfileList);
      list->AddItem(L"Profile 1", 21);
      list->AddItem(L"Profile 2", 22);
      list->SetSelectItem(1);
      ClickWidget(d.GetControl(kProfileAdd)->GetWidget());
      if (c.button == kProfileOk) {
        testing::SaveScreenshot(d.GetSafeHwnd(), testing::ScreenshotPath("profile_dialog"));
      }
      ClickWidget(d.GetControl(c.button)->GetWidget());
    });
    EXPECT_EQ(dialog.Run(&owner_), c.result);
    EXPECT_EQ(dialog.GetChosenProfile(), c.chosen);
    EXPECT_EQ(forwarded, std::vector<unsigned>{kProfileAdd});
  }
}

}  // namespace
}  // namespace quorvex
