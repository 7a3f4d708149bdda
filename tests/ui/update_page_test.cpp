// The update glue of the main window against an upgrade location on 127.0.0.1: the
// settings panel's button checks, a failed check and a refused installer are message
// boxes, and an accepted offer installs under the progress dialog, starts the installer
// once (although a keyboard is connected, so task 23 has a second run) and ends the
// application.
#include "ui/pages/update_page.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <fstream>

#include "app/language_text.h"
#include "app/paths.h"
#include "app/settings_store.h"
#include "app/text_ids.h"
#include "message_box_answerer.h"
#include "sim/sim_backend.h"
#include "sim/simulator.h"
#include "support/gui_support.h"
#include "support/temp_home.h"
#include "ui/keyboard_dlg.h"
#include "ui/main_window_devices.h"
#include "ui/message_box.h"
#include "ui/pages/main_window_pages.h"
#include "ui/update_process_dlg.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"
#include "update/test_http_server.h"
#include "update/test_package.h"
#include "window_simulator.h"

namespace quorvex {
namespace {

using namespace std::chrono_literals;
using testing::MessageBoxAnswerer;
using testing::PumpUntil;

constexpr char kPackagePath[] = "/updates///QRT-NEXO-1.0.4.0.zip";

class UpdatePageTest : public ::testing::Test {
 protected:
  UpdatePageTest() {
    CreateFolderPath(DataFolder() / "db");
    (void)ReadLanguageSetting();
    window_.AttachDevices(manager_, database_);
    AddMainWindowPages(window_);
    // The application's end, recorded instead of ending the test.
    window_.RemoveMessageRoute(kMsgLibraryCommand);
    window_.RouteWindowMessage(kMsgLibraryCommand, [this](WParam, LParam command) {
      if (command == kLibraryCommandQuit) ++quits_;
      return std::optional<LResult>(0);
    });
  }

  void CreateAndPointAtServer() {
    ASSERT_TRUE(window_.CreateMainWindow());
    window_.ShowWindow(kShowWindow);
    ASSERT_TRUE(PumpUntil([&] { return window_.IsConnected(); }, 10s));
    ControllerState& state = window_.Runtime()->State();
    Catalogue catalogue = state.CatalogueCopy();
    ASSERT_EQ(catalogue.version, L"1.0.0");
    catalogue.links.upgrade = server_.WideUrl("/updates/");
    catalogue.links.upgrade_public_key = publisher_.PublicKeyHex();
    state.SetCatalogue(catalogue);
  }

  // A package whose installer leaves a mark when it runs, signed by `signer`.
  void ServePackage(const testing::TestPublisher& signer) {
    const std::string installer = "#!/bin/sh\necho ran >> '" + marker_.string() + "'\n";
    server_.Answer(
        kPackagePath,
        testing::Body(testing::ZipBytes({{"QRT-NEXO-1.0.4.0.run", installer},
                                         {"QRT-NEXO-1.0.4.0.run.sig", signer.Sign(installer)}})));
  }

  int PackageRequests() const {
    int count = 0;
    for (const auto& request : server_.Requests()) count += request.target == kPackagePath;
    return count;
  }

  void ClickUpdateButton() {
    window_.ShowSettingsPanel(true);
    EXPECT_EQ(window_.OnMessage(kIdUpdateCheck, kNotifyClick, 0, 0), 1);
  }

  testing::TempHome home_;
  testing::ScopedEnv no_proxy_{"no_proxy", "127.0.0.1,localhost"};
  testing::TestHttpServer server_;
  testing::TestPublisher publisher_;
  std::filesystem::path marker_ = home_.DataHome() / "installer-ran";
  std::shared_ptr<sim::Simulator> simulator_ = testing::WindowSimulator();
  DeviceManager manager_{std::make_shared<sim::SimHidBackend>(simulator_), SystemClock()};
  ProfileDatabase database_;
  KeyboardDlg window_;
  int quits_ = 0;
};

TEST_F(UpdatePageTest, TheButtonChecksOffersAndInstalls) {
  CreateAndPointAtServer();
  auto* button = window_.GetControl(kIdUpdateCheck);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetTitle(), GetText(kTextUpdateCheckButton));

  // No version document: the user hears that the server could not be reached.
  {
    MessageBoxAnswerer boxes(kResultOk);
    ClickUpdateButton();
    ASSERT_TRUE(PumpUntil([&] { return !boxes.Messages().empty(); }, 10s));
    EXPECT_EQ(boxes.Messages().front(), GetText(kTextUpdateServerUnreachable));
  }

  // The same version, differently written: up to date.
  server_.Answer("/updates/version", testing::Body("1.0.0"));
  {
    MessageBoxAnswerer boxes(kResultOk);
    ClickUpdateButton();
    ASSERT_TRUE(PumpUntil([&] { return !boxes.Messages().empty(); }, 10s));
    EXPECT_EQ(boxes.Messages().front(), GetText(kTextLatestVersion));
  }

  // A newer version whose installer another key signed: offered, accepted, downloaded,
  // refused with a message box; the application keeps running.
  server_.Answer("/updates/version", testing::Body("1.0.4.0"));
  testing::TestPublisher stranger;
  ServePackage(stranger);
  {
    MessageBoxAnswerer boxes(kResultOk);
    ClickUpdateButton();
    ASSERT_TRUE(PumpUntil([&] { return boxes.Messages().size() == 2; }, 20s));
    EXPECT_EQ(boxes.Messages()[0],
              GetText(kTextNewVersionFound) + L":v1.0.4.0, " + GetText(kTextUpdateNowQuestion));
    EXPECT_EQ(boxes.Messages()[1], GetText(kTextUpdateInstallerNotAuthentic));
  }
  EXPECT_FALSE(UpdateProgressOpen());
  EXPECT_EQ(quits_, 0);
  EXPECT_FALSE(std::filesystem::exists(marker_));

  // Signed by the publisher: the installer runs once and the application ends.
  ServePackage(publisher_);
  const int requests_before = PackageRequests();
  {
    MessageBoxAnswerer boxes(kResultOk);
    ClickUpdateButton();
    ASSERT_TRUE(PumpUntil([&] { return quits_ == 1 && !UpdateProgressOpen(); }, 20s));
    EXPECT_EQ(boxes.Messages().size(), 1u) << "the offer only";
  }
  EXPECT_TRUE(PumpUntil([&] { return std::filesystem::exists(marker_); }, 10s));
  // The worker's second run of task 23 (a keyboard is connected) downloads nothing.
  const Worker& worker = window_.Runtime()->GetWorker();
  const long idle = worker.IdleCycles();
  ASSERT_TRUE(PumpUntil([&] { return worker.IdleCycles() > idle; }, 5s));
  EXPECT_EQ(PackageRequests() - requests_before, 1);
}

}  // namespace
}  // namespace quorvex
