// The transport's promises, checked through both backends: the simulator's own and the
// production hidapi backend running over hidapi functions answered by the simulator.
#include <gtest/gtest.h>

#include <chrono>

#include "device/hid_backend.h"
#include "device/hidapi_backend.h"
#include "sim/sim_hidapi.h"
#include "support/sim_fixture.h"

namespace quorvex {
namespace {

using testing::Bytes;
using testing::Payload;

enum class BackendKind { kSimulator, kHidApi };

class HidTransport : public ::testing::TestWithParam<BackendKind> {
 protected:
  HidTransport() {
    if (GetParam() == BackendKind::kHidApi) {
      backend_ = std::make_shared<HidApiBackend>(sim::SimulatedHidApi(sim_.simulator));
    } else {
      backend_ = sim_.backend;
    }
  }

  std::unique_ptr<HidDevice> OpenWired() { return backend_->Open(testing::kWiredPath); }

  testing::SimFixture sim_;
  std::shared_ptr<HidBackend> backend_;
};

TEST_P(HidTransport, EnumeratesTheWiredInterfacesWithTheirUsages) {
  const std::vector<HidDeviceInfo> list = backend_->Enumerate();
  ASSERT_EQ(list.size(), 2u);
  for (const HidDeviceInfo& info : list) {
    EXPECT_EQ(info.vendor_id, 0x1209);
    EXPECT_EQ(info.product_id, 0x0001);
    EXPECT_EQ(info.product_string, L"Velmora K104");
    EXPECT_EQ(info.release_number, 0x0100);
  }
  EXPECT_EQ(list[0].path, testing::kWiredPath);
  EXPECT_EQ(list[0].usage_page, CommandUsagePage);
  EXPECT_EQ(list[0].usage, CommandUsage);
  EXPECT_EQ(list[0].interface_number, 1);
  EXPECT_EQ(list[1].usage_page, 0x01);
  EXPECT_EQ(list[1].usage, 0x06);
  EXPECT_EQ(list[1].interface_number, 0);
}

TEST_P(HidTransport, OpenReadsTheReportLengths) {
  const auto device = OpenWired();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->OutputReportLength(), 65);
  EXPECT_EQ(device->InputReportLength(), 65);
  EXPECT_EQ(device->Info().vendor_id, 0x1209);
  EXPECT_EQ(device->Info().usage_page, CommandUsagePage);
  const auto keyboard = backend_->Open(testing::kWiredKeyboardPath);
  ASSERT_NE(keyboard, nullptr);
  EXPECT_EQ(keyboard->OutputReportLength(), 2);
  EXPECT_EQ(keyboard->InputReportLength(), 9);
  EXPECT_EQ(backend_->Open("sim/nothing"), nullptr);
}

TEST_P(HidTransport, ShortWritesArePaddedToTheOutputReportLength) {
  const auto device = OpenWired();
  ASSERT_NE(device, nullptr);
  sim_.simulator->ClearTraffic();
  const uint8_t ten[10] = {0, 0x06, 0x7E, 1, 2, 3, 4, 5, 6, 7};
  EXPECT_EQ(device->Write(ten, sizeof ten), 65);
  const auto traffic = sim_.simulator->Traffic();
  ASSERT_FALSE(traffic.empty());
  EXPECT_EQ(traffic[0].direction, 'W');
  const Bytes sent(traffic[0].payload.begin(), traffic[0].payload.end());
  Bytes expected(64, 0);
  std::copy(ten + 1, ten + 10, expected.begin());
  EXPECT_EQ(sent, expected);
}

TEST_P(HidTransport, ReportsWithoutReportIdStartAtByteZero) {
  const auto device = OpenWired();
  ASSERT_NE(device, nullptr);
  ASSERT_EQ(testing::Send(*device, Payload({0x06, 0x05})), 65);
  uint8_t buffer[128] = {};
  ASSERT_EQ(device->ReadTimeout(buffer, sizeof buffer, 100), 64);
  EXPECT_EQ(buffer[0], 0x06);
  EXPECT_EQ(buffer[1], 0x05);
  EXPECT_EQ(buffer[9] | (buffer[10] << 8), 99);  // firmware version
  EXPECT_EQ(buffer[17], 2);                      // layers

  // A smaller buffer gets the start of the report.
  ASSERT_EQ(testing::Send(*device, Payload({0x06, 0x05})), 65);
  uint8_t small[8] = {};
  EXPECT_EQ(device->ReadTimeout(small, sizeof small, 100), 8);
  EXPECT_EQ(small[1], 0x05);
}

TEST_P(HidTransport, ALateReplyGoesToTheNextRead) {
  const auto device = OpenWired();
  ASSERT_NE(device, nullptr);
  sim_.simulator->SetLateReplies(150, 1);
  const auto start = sim_.clock->Now();
  ASSERT_EQ(testing::Send(*device, Payload({0x06, 0x05})), 65);
  EXPECT_TRUE(testing::Receive(*device, 100).empty());
  EXPECT_EQ(sim_.clock->Now() - start, std::chrono::milliseconds(100));

  ASSERT_EQ(testing::Send(*device, Payload({0x06, 0x0A})), 65);
  const Bytes late = testing::Receive(*device, 100);
  ASSERT_EQ(late.size(), 64u);
  EXPECT_EQ(late[1], 0x05) << "the second read gets the first command's reply";
  EXPECT_EQ(sim_.clock->Now() - start, std::chrono::milliseconds(150));
  const Bytes own = testing::Receive(*device, 100);
  ASSERT_EQ(own.size(), 64u);
  EXPECT_EQ(own[1], 0x0A);
}

TEST_P(HidTransport, AGoneDeviceFailsWithAnErrorText) {
  const auto device = OpenWired();
  ASSERT_NE(device, nullptr);
  sim_.simulator->Unplug(sim::SimConnection::kWired);
  EXPECT_EQ(testing::Send(*device, Payload({0x06, 0x05})), -1);
  EXPECT_FALSE(device->LastError().empty());
  uint8_t buffer[64];
  EXPECT_EQ(device->ReadTimeout(buffer, sizeof buffer, 10), -1);
  EXPECT_EQ(device->LastError().find(L'\n'), std::wstring::npos);

  // A new instance after re-plugging does not revive the old handle.
  sim_.simulator->Plug(sim::SimConnection::kWired);
  EXPECT_EQ(testing::Send(*device, Payload({0x06, 0x05})), -1);
  const auto fresh = OpenWired();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(testing::Exchange(*fresh, Payload({0x06, 0x05})).size(), 64u);

  fresh->Close();
  fresh->Close();
  EXPECT_EQ(testing::Send(*fresh, Payload({0x06, 0x05})), -1);
}

TEST_P(HidTransport, ProbeAcceptsOnlyThePresentCommandInterface) {
  EXPECT_TRUE(ProbeCommandInterface(*backend_, testing::kWiredPath));
  EXPECT_FALSE(ProbeCommandInterface(*backend_, testing::kWiredKeyboardPath));
  EXPECT_FALSE(ProbeCommandInterface(*backend_, testing::kReceiverPath));
  sim_.simulator->Plug(sim::SimConnection::kReceiver);
  EXPECT_TRUE(ProbeCommandInterface(*backend_, testing::kReceiverPath));
  sim_.simulator->Unplug(sim::SimConnection::kWired);
  EXPECT_FALSE(ProbeCommandInterface(*backend_, testing::kWiredPath));
}

TEST_P(HidTransport, FindBootloaderUsesTheConfiguredIds) {
  EXPECT_EQ(FindBootloader(*backend_, 0x1209, 0x0004), nullptr);
  sim_.simulator->EnterBootloader();
  EXPECT_EQ(FindBootloader(*backend_, 0x1209, 0x0005), nullptr);
  const auto bootloader = FindBootloader(*backend_, 0x1209, 0x0004);
  ASSERT_NE(bootloader, nullptr);
  EXPECT_EQ(bootloader->OutputReportLength(), 65);
  EXPECT_EQ(bootloader->Info().usage_page, BootloaderUsagePage);
  EXPECT_EQ(bootloader->Info().usage, BootloaderUsage);
}

INSTANTIATE_TEST_SUITE_P(Backends, HidTransport,
                         ::testing::Values(BackendKind::kSimulator, BackendKind::kHidApi),
                         [](const auto& info) {
                           return info.param == BackendKind::kSimulator ? "Simulator" : "HidApi";
                         });

TEST(HidApiBackend, InitialisesAndReleasesHidapi) {
  int inits = 0, exits = 0;
  testing::SimFixture sim;
  HidApiFunctions functions = sim::SimulatedHidApi(sim.simulator);
  functions.init = [&] { return ++inits, 0; };
  functions.exit = [&] { return ++exits, 0; };
  {
    HidApiBackend backend(functions);
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(exits, 0);
  }
  EXPECT_EQ(exits, 1);
}

TEST(HidApiBackend, AnInterfaceWithoutDescriptorIsNotOpened) {
  testing::SimFixture sim;
  HidApiFunctions functions = sim::SimulatedHidApi(sim.simulator);
  functions.report_descriptor = [](const std::string&) { return std::nullopt; };
  HidApiBackend backend(functions);
  EXPECT_EQ(backend.Open(testing::kWiredPath), nullptr);
  EXPECT_FALSE(ProbeCommandInterface(backend, testing::kWiredPath));
  // Enumeration still lists it, with the usage hidapi reported.
  ASSERT_EQ(backend.Enumerate().size(), 2u);
  EXPECT_EQ(backend.Enumerate()[0].usage_page, CommandUsagePage);
}

TEST(InterfaceNames, InterfaceNumberFromPath) {
  struct Case {
    const char* path;
    int number;
  };
  const Case cases[] = {
      {"\\\\?\\hid#vid_1209&pid_0001&mi_02#7&1a2b3c&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}",
       2},
      {"\\\\?\\HID#VID_1209&PID_0001&MI_01#SIM", 1},
      {"\\\\?\\hid#vid_1209&pid_0001#6&abc", -1},
      {"/dev/hidraw3", -1},
      {"x&mi_0a#", 10},
      {"x&mi_", -1},
      {"x&mi_zz", -1},
      {"", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(InterfaceNumberFromPath(c.path), c.number);
  }
}

TEST(InterfaceNames, WindowsStyleNamesMatchCataloguePatterns) {
  const std::string name = WindowsStyleInterfaceName(0x1209, 0xab01, 1, "hidraw3&usb-1.2");
  EXPECT_NE(name.find("VID_1209&PID_AB01&MI_01"), std::string::npos);
  EXPECT_NE(name.find("HIDRAW3&USB-1.2"), std::string::npos);
  EXPECT_EQ(name.rfind("\\\\?\\HID#", 0), 0u);
  EXPECT_EQ(InterfaceNumberFromPath(name), 1);
  const std::string without = WindowsStyleInterfaceName(0x1209, 0x0001, -1, "x");
  EXPECT_EQ(without.find("&MI_"), std::string::npos);
  EXPECT_EQ(InterfaceNumberFromPath(without), -1);
}

TEST(Hotplug, SimulatorChangesArriveAsEventsWithMatchableNames) {
  testing::SimFixture sim;
  std::vector<HotplugEvent> events;
  sim.backend->SetHotplugHandler([&](const HotplugEvent& event) {
    // Handlers may call back into the backend.
    EXPECT_EQ(ProbeCommandInterface(*sim.backend, event.path),
              event.kind == HotplugKind::kArrival && event.path != testing::kWiredKeyboardPath);
    events.push_back(event);
  });
  sim.simulator->Unplug(sim::SimConnection::kWired);
  sim.simulator->Plug(sim::SimConnection::kWired);
  sim.simulator->Plug(sim::SimConnection::kWired);  // already in: nothing
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, HotplugKind::kRemoval);
  EXPECT_NE(events[0].interface_name.find("VID_1209&PID_0001&MI_01"), std::string::npos);
  EXPECT_EQ(events[0].path, testing::kWiredPath);
  EXPECT_EQ(events[1].kind, HotplugKind::kRemoval);
  EXPECT_NE(events[1].interface_name.find("VID_1209&PID_0001&MI_00"), std::string::npos);
  EXPECT_EQ(events[2].kind, HotplugKind::kArrival);
  EXPECT_EQ(events[2].path, testing::kWiredPath);
  EXPECT_EQ(events[3].kind, HotplugKind::kArrival);

  sim.backend->SetHotplugHandler(nullptr);
  sim.simulator->Unplug(sim::SimConnection::kWired);
  EXPECT_EQ(events.size(), 4u);
}

}  // namespace
}  // namespace quorvex
