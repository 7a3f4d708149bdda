// The profile section and the profile dialog over the simulated keyboard: the list the
// model reload fills, add, click, the menu's export, rename and delete, import, a bad
// file's message box, and the dialog's choice. The profile service has its own tests;
// this one checks that the controls reach it and show what it did.
#include "ui/pages/profile_section.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "app/paths.h"
#include "app/settings_store.h"
#include "controller/task_codes.h"
#include "db/profile_database.h"
#include "sim/sim_backend.h"
#include "sim/simulator.h"
#include "support/gui_support.h"
#include "support/temp_home.h"
#include "ui/keyboard_dlg.h"
#include "ui/main_window_devices.h"
#include "ui/message_box.h"
#include "ui/profile_dlg.h"
#include "ui/wait_dlg.h"
#include "ui/widgets/menu_wnd.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"
#include "window_simulator.h"
#include "window_watcher.h"

namespace quorvex {
namespace {

using namespace std::chrono_literals;
using testing::PumpEvents;
using testing::PumpUntil;

class ProfileSectionTest : public ::testing::Test {
 protected:
  ProfileSectionTest() {
    CreateFolderPath(DataFolder() / "db");
    window_.AttachDevices(manager_, database_);
    ProfileFileDialogs dialogs;
    dialogs.choose_export_file = [this](MWindow&) { return export_answer_; };
    dialogs.choose_import_file = [this](MWindow&) { return import_answer_; };
    window_.AddPage(std::make_unique<ProfileSection>(dialogs));
  }

  ProfileList& List() { return *window_.GetControl<ProfileList>(kIdProfileList); }
  std::vector<std::wstring> Names() {
    std::vector<std::wstring> names;
    for (int i = 0; i < List().GetItemCount(); ++i) names.push_back(List().GetItemText(i));
    return names;
  }
  int Current() { return window_.Runtime()->State().CurrentProfile(); }
  std::wstring SelectedName() { return List().GetItemText(List().GetCurSel()); }

  // Runs `action` on the window named `name` once the next modal call has opened it.
  void WhenOpen(const wchar_t* name, std::function<void(MDialog&)> action) {
    watcher_.When(name, std::move(action));
  }
  // The message of the box the next call opens, which the test then closes.
  void ReadMessageBox(std::wstring& message) {
    WhenOpen(CUIMessageBox::kWindowName, [&message](MDialog& box) {
      message = box.GetControl(dialog_ids::kBoxMessage)->GetTitle();
      box.DoOK();
    });
  }

  testing::TempHome home_;
  // The shipped texts: the menu's, the name word and the one-line reasons.
  testing::TestProgramFolder program_{std::filesystem::path(QUORVEX_BIN_DIR) / "language" /
                                      "1033.lan"};
  std::shared_ptr<sim::Simulator> simulator_ = testing::WindowSimulator();
  DeviceManager manager_{std::make_shared<sim::SimHidBackend>(simulator_), SystemClock()};
  ProfileDatabase database_;
  KeyboardDlg window_;
  std::optional<std::filesystem::path> export_answer_, import_answer_;
  testing::WindowWatcher watcher_;
};

TEST_F(ProfileSectionTest, TheControlsReachTheProfileServiceAndShowWhatItDid) {
  ASSERT_TRUE(window_.CreateMainWindow());
  window_.ShowWindow(kShowWindow);
  // The model chosen in the device list: its reload fills the list with the default
  // profiles, the first one current.
  window_.Runtime()->GetWorker().QueueTask(kTaskModelChosen);
  ASSERT_TRUE(PumpUntil([&] { return List().GetItemCount() == 3; }, 10s));
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Profile 1", L"Profile 2", L"Profile 3"}));
  EXPECT_EQ(List().GetCurData(), 1);
  ASSERT_TRUE(PumpUntil([&] { return window_.IsConnected(); }, 10s));

  // Add: the new profile is selected, current and active.
  EXPECT_EQ(window_.OnMessage(kIdAddProfile, kNotifyClick, 0, 0), 1);
  EXPECT_EQ(Names().back(), L"Profile 4");
  EXPECT_EQ(List().GetCurData(), 4);
  EXPECT_EQ(Current(), 4);
  EXPECT_EQ(database_.ReadActiveProfile(), 4);

  // A click on an item activates it behind the wait indicator, which the worker ends.
  List().SetSelectItem(1);
  window_.OnMessage(kIdProfileList, kNotifyClick, 2, 0);
  EXPECT_EQ(Current(), 2);
  EXPECT_EQ(database_.ReadActiveProfile(), 2);
  EXPECT_TRUE(PumpUntil([] { return !WaitDialogOpen(); }, 10s));

  // The item button opens the menu in the window's language.
  window_.OnMessage(kIdProfileList, kNotifyItemButton, 2, 0);
  QWidget* menu = nullptr;
  ASSERT_TRUE(PumpUntil(
      [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
          if (widget->isVisible() &&
              widget->windowTitle() == QString::fromWCharArray(MenuWnd::kWindowName)) {
            menu = widget;
          }
        }
        return menu != nullptr;
      },
      5s));
  menu->close();

  // Export through the menu: a name typed without an extension gets ".xml".
  export_answer_ = home_.Root() / "backup";
  window_.OnWindowMessage(kMsgProfileMenu, 0, kProfileMenuExport);
  ASSERT_TRUE(std::filesystem::exists(home_.Root() / "backup.xml"));

  // Import of that file: a new item, selected and current.
  import_answer_ = home_.Root() / "backup";
  EXPECT_EQ(window_.OnMessage(kIdImportProfile, kNotifyClick, 0, 0), 1);
  EXPECT_EQ(Names().size(), 5u);
  EXPECT_EQ(SelectedName(), L"Profile 2");
  EXPECT_EQ(List().GetCurData(), 5);
  EXPECT_EQ(Current(), 5);

  // A bad file: one line in a message box, and nothing changes.
  std::ofstream(home_.Root() / "broken.xml") << "<profile><key_macro>";
  import_answer_ = home_.Root() / "broken.xml";
  std::wstring message;
  ReadMessageBox(message);
  window_.OnMessage(kIdImportProfile, kNotifyClick, 0, 0);
  EXPECT_EQ(message.rfind(L"The file is not well-formed XML", 0), 0u) << message;
  EXPECT_EQ(message.find(L'\n'), std::wstring::npos);
  EXPECT_EQ(Names().size(), 5u);

  // Rename ended with an empty text: the stored name comes back; a typed one is stored.
  List().SetItemText(List().GetCurSel(), L"");
  window_.OnMessage(kIdProfileList, kNotifyEditFinished, 0, 0);
  EXPECT_EQ(SelectedName(), L"Profile 2");
  List().SetItemText(List().GetCurSel(), L"  Racing ");
  window_.OnMessage(kIdProfileList, kNotifyEditFinished, 0, 0);
  EXPECT_EQ(SelectedName(), L"Racing");
  std::wstring stored;
  ASSERT_TRUE(database_.ReadProfileName(5, stored));
  EXPECT_EQ(stored, L"Racing");

  // Delete through the menu: the item before it becomes selected and active.
  window_.OnWindowMessage(kMsgProfileMenu, 0, kProfileMenuDelete);
  EXPECT_EQ(Names().size(), 4u);
  EXPECT_EQ(List().GetCurData(), 4);
  EXPECT_EQ(Current(), 4);
  EXPECT_EQ(database_.ReadActiveProfile(), 4);
  EXPECT_TRUE(PumpUntil([] { return !WaitDialogOpen(); }, 10s));

  // The dialog: a click on profile 1 and OK make it current; the main list follows.
  WhenOpen(ProfileDlg::kWindowName, [](MDialog& dialog) {
    auto* list = dialog.GetControl<ProfileList>(dialog_ids::kProfileList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->GetCurData(), 4);
    list->SetSelectItem(0);
    dialog.OnMessage(dialog_ids::kProfileList, kNotifyClick, 1, 0);
    dialog.OnMessage(dialog_ids::kProfileOk, kNotifyClick, 0, 0);
  });
  window_.OnMessage(kIdProfileButton, kNotifyClick, 0, 0);
  EXPECT_EQ(Current(), 1);
  EXPECT_EQ(database_.ReadActiveProfile(), 1);
  EXPECT_EQ(List().GetCurData(), 1);

  window_.DestroyWindow();
}

}  // namespace
}  // namespace quorvex
