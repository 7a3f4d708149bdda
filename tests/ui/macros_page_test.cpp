// The macro page's glue in the main window against the simulated keyboard: the library
// fills the list, the buttons, menus and the event editor reach the macro service, what
// they store reaches the keyboard's macro memory, and a refusal becomes a message.
#include "ui/pages/macros_page.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/language_text.h"
#include "app/paths.h"
#include "app/settings_store.h"
#include "app/text_ids.h"
#include "sim/sim_backend.h"
#include "sim/simulator.h"
#include "support/gui_support.h"
#include "support/temp_home.h"
#include "ui/keyboard_dlg.h"
#include "ui/main_window_devices.h"
#include "ui/pages/device_page.h"
#include "ui/pages/home_page.h"
#include "ui/pages/keys_page.h"
#include "ui/pages/lighting_page.h"
#include "ui/pages/music_page.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"
#include "ui/window_input.h"
#include "window_simulator.h"
#include "worker_settle.h"

namespace quorvex {
namespace {

using namespace std::chrono_literals;
using testing::PumpUntil;

struct Shown {
  std::wstring caption;
  std::wstring text;
};

class MacrosPageTest : public ::testing::Test {
 protected:
  MacrosPageTest() {
    CreateFolderPath(DataFolder() / "db");
    (void)ReadLanguageSetting();
    window_.AttachDevices(manager_, database_);
    window_.AddPage(std::make_unique<HomePage>());
    window_.AddPage(std::make_unique<LightingPage>());
    window_.AddPage(std::make_unique<KeysPage>(std::make_shared<WindowInput>()));
    auto page =
        std::make_unique<MacrosPage>([this](const std::wstring& caption, const std::wstring& text) {
          shown_.push_back({caption, text});
        });
    page_ = page.get();
    window_.AddPage(std::move(page));
    window_.AddPage(std::make_unique<MusicPage>());
    window_.AddPage(std::make_unique<DevicePage>());
  }

  void Open() {
    ASSERT_TRUE(window_.CreateMainWindow());
    window_.ShowWindow(kShowWindow);
    ASSERT_TRUE(PumpUntil([&] { return window_.IsConnected(); }, 10s));
    ASSERT_TRUE(testing::SettleWorker(window_));
    ASSERT_TRUE(window_.SelectPage(kPageMacros));
  }

  void Click(unsigned id) { window_.OnMessage(id, 2, 0, 0); }

  // The keyboard's macro memory once the worker has written `slot`'s entry.
  bool MemoryHasSlot(int slot) {
    const auto memory = simulator_->State().macros;
    return (memory[2 * slot] | memory[2 * slot + 1] << 8) != 0;
  }

  MacroList* Macros() { return window_.GetControl<MacroList>(kIdMacroList); }
  CRecordList* Events() { return window_.GetControl<CRecordList>(kIdEventList); }

  testing::TempHome home_;
  std::shared_ptr<sim::Simulator> simulator_ = testing::WindowSimulator();
  DeviceManager manager_{std::make_shared<sim::SimHidBackend>(simulator_), SystemClock()};
  ProfileDatabase database_;
  KeyboardDlg window_;
  MacrosPage* page_ = nullptr;
  std::vector<Shown> shown_;
};

TEST_F(MacrosPageTest, TheControlsDriveTheMacroService) {
  Open();
  ASSERT_EQ(Macros()->GetItemCount(), 16);
  EXPECT_EQ(Macros()->GetItemText(0), L"M1");
  EXPECT_EQ(Macros()->GetCurSel(), 0);

  // A new macro, a key pair from the add-event menu: both reach the keyboard.
  Click(kIdNewMacro);
  ASSERT_EQ(Macros()->GetItemCount(), 17);
  EXPECT_EQ(Macros()->GetCurSel(), 16);
  window_.OnWindowMessage(kMsgAddEventMenu, 0, 105);
  ASSERT_EQ(Events()->GetCount(), 2);
  EXPECT_EQ(Events()->GetRecord(0).type, 2);
  EXPECT_TRUE(PumpUntil([&] { return MemoryHasSlot(16); }, 10s)) << "task 11 ran";

  // The event editor: a key typed by name rewrites the pair, the chooser a mouse event.
  window_.OnMessage(kIdEventList, 2, 0, 0);
  auto* kind = window_.GetControl<MComboBox>(kIdEventKind);
  auto* value = window_.GetControl<MEdit>(kIdEventValue);
  EXPECT_TRUE(value->IsVisible());
  EXPECT_EQ(kind->GetCurData(), static_cast<LParam>(EventKind::kKey));
  value->SetEditText(L"B");
  window_.OnMessage(kIdEventValue, 29, 0, 0);
  EXPECT_EQ(Events()->GetRecord(0).value, 'B');
  EXPECT_EQ(Events()->GetRecord(1).value, 'B');

  window_.OnWindowMessage(kMsgAddEventMenu, 0, 101);  // a click after the selection
  ASSERT_EQ(Events()->GetCount(), 4);
  window_.OnMessage(kIdEventList, 2, 1, 0);
  EXPECT_TRUE(window_.GetControl(kIdMouseButton)->IsVisible());
  window_.OnMessage(kIdMouseButton, 2, 0x5C, 0);
  EXPECT_EQ(Events()->GetRecord(1).value, 2);
  EXPECT_EQ(Events()->GetRecord(2).value, 2) << "its release follows";

  // Context menu delete, then the move buttons keep the selection with the event.
  window_.OnWindowMessage(kMsgEventListMenu, 0, 102);
  ASSERT_EQ(Events()->GetCount(), 3);
  Click(kIdMoveEventDown);
  EXPECT_EQ(page_->Editor()->Events().Selection(), std::optional<std::size_t>(1));

  // The delay radios and the fixed delay edit.
  Click(kIdDelayTypeLast);
  EXPECT_TRUE(window_.GetControl(kIdDelayField)->IsEnabled());
  auto* field = window_.GetControl<MEdit>(kIdDelayField);
  field->SetEditText(L"20000");
  window_.OnMessage(kIdDelayField, 29, 0, 0);
  EXPECT_EQ(field->GetEditText(), L"10000");

  EXPECT_TRUE(shown_.empty());
  const int stored = static_cast<int>(Macros()->GetCurData());
  EXPECT_EQ(database_.CountMacroEvents(stored), 3);
}

TEST_F(MacrosPageTest, AFullLibraryAndAMacroDeletedElsewhereAreMessages) {
  Open();
  while (Macros()->GetItemCount() < 32) Click(kIdNewMacro);
  Click(kIdNewMacro);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].text, GetText(kTextMacroLimit));
  EXPECT_EQ(shown_[0].caption, GetText(kTextMacroNameWord));
  EXPECT_EQ(Macros()->GetItemCount(), 32);

  // quorvexctl deletes the shown macro; the next edit says so and shows the library.
  const int shown_id = static_cast<int>(Macros()->GetCurData());
  ASSERT_TRUE(database_.DeleteMacro(shown_id));
  window_.OnWindowMessage(kMsgAddEventMenu, 0, 107);
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[1].text, GetText(kTextMacroGone));
  EXPECT_EQ(Macros()->GetItemCount(), 31);
}

}  // namespace
}  // namespace quorvex
