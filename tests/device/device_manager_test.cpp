// The device manager against the simulated keyboard: which interfaces it opens, which
// one carries commands, the receiver's packets and the notification poll.
#include "device/device_manager.h"

#include <gtest/gtest.h>

#include "app/paths.h"
#include "support/hid_fault.h"
#include "support/sim_fixture.h"

namespace quorvex {
namespace {

using sim::SimConnection;
using sim::SimPort;

struct Connections {
  bool wired = false, receiver = false, second = false, linked = true;
};

class DeviceManagerTest : public ::testing::Test {
 protected:
  void Start(Connections connections) {
    auto& s = *sim_.simulator;
    connections.wired ? s.Plug(SimConnection::kWired) : s.Unplug(SimConnection::kWired);
    connections.receiver ? s.Plug(SimConnection::kReceiver) : s.Unplug(SimConnection::kReceiver);
    connections.second ? s.Plug(SimConnection::kSecond) : s.Unplug(SimConnection::kSecond);
    s.SetLinked(true);
    manager_.SetCatalogue(LoadCatalogueFile(ShippedDataFolder()));
    manager_.Enumerate();
    manager_.SetSelectedDeviceType(101);
    if (!connections.linked) Unlink();
    sim_.simulator->ClearTraffic();
  }

  // The keyboard leaves the receiver, and the manager reads the receiver's report.
  void Unlink() {
    sim_.simulator->SetLinked(false);
    PollBuffer buffer{};
    int device_type = 0;
    EXPECT_TRUE(manager_.PollNotification(buffer, device_type));
  }

  DeviceEntry* EntryOfKind(int kind) {
    for (const auto& entry : manager_.Entries()) {
      if (entry->kind == kind) return entry.get();
    }
    return nullptr;
  }

  // Second bytes of the packets written to a port, in order.
  std::vector<uint8_t> CommandsWrittenTo(SimPort port) {
    std::vector<uint8_t> commands;
    for (const sim::SimTraffic& t : sim_.simulator->Traffic()) {
      if (t.direction == 'W' && t.port == port) commands.push_back(t.payload[1]);
    }
    return commands;
  }

  testing::SimFixture sim_;
  std::shared_ptr<testing::FaultBackend> backend_ =
      std::make_shared<testing::FaultBackend>(sim_.backend);
  DeviceManager manager_{backend_, sim_.clock};
};

TEST_F(DeviceManagerTest, OpensOnlyTheCommandInterfacesOfCatalogueModels) {
  Start({.wired = true, .receiver = true, .second = true});
  ASSERT_EQ(manager_.Entries().size(), 3u) << "the typing interface stays closed";
  for (const auto& entry : manager_.Entries()) {
    EXPECT_EQ(entry->device_type, 101);
    EXPECT_EQ(entry->linked, 1);
    EXPECT_EQ(entry->battery, 100);
  }
  EXPECT_EQ(manager_.Entries()[0]->kind, kWiredInterface);
  EXPECT_TRUE(manager_.IsOpened());
  manager_.CloseAll();
  EXPECT_TRUE(manager_.Entries().empty());
  EXPECT_FALSE(manager_.IsOpened());
  EXPECT_EQ(manager_.ActiveDevice(), nullptr);
}

TEST_F(DeviceManagerTest, ChoosesCableThenSecondInterfaceThenLinkedReceiver) {
  struct Case {
    Connections connections;
    int active_kind;  // -1: none
    int available_kind;
  };
  const Case cases[] = {
      {{.wired = true, .receiver = true, .second = true}, kWiredInterface, kWiredInterface},
      {{.receiver = true, .second = true}, kSecondInterface, kReceiverInterface},
      {{.receiver = true}, kReceiverInterface, kReceiverInterface},
      {{.receiver = true, .linked = false}, -1, kReceiverInterface},
      {{}, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "wired " << c.connections.wired << " receiver " << c.connections.receiver
                 << " second " << c.connections.second << " linked " << c.connections.linked);
    manager_.CloseAll();
    Start(c.connections);
    const DeviceEntry* active = manager_.ActiveEntry();
    EXPECT_EQ(active != nullptr ? active->kind : -1, c.active_kind);
    EXPECT_EQ(manager_.AvailableKind(), c.available_kind);
  }
}

TEST_F(DeviceManagerTest, OtherModelsAreNotChosen) {
  Start({.wired = true});
  manager_.SetSelectedDeviceType(160);
  EXPECT_EQ(manager_.ActiveDevice(), nullptr);
  EXPECT_EQ(manager_.AvailableKind(), -1);
  std::vector<DeviceEntry*> entries;
  EXPECT_TRUE(manager_.EntriesOfSelected(entries));
  EXPECT_TRUE(entries.empty());
  manager_.SetSelectedDeviceType(0);
  EXPECT_TRUE(manager_.EntriesOfSelected(entries));
  EXPECT_EQ(entries.size(), 1u);
}

TEST_F(DeviceManagerTest, LinkStatesAndBattery) {
  Start({.wired = true, .receiver = true});
  EXPECT_EQ(manager_.LinkStateOfKind(101, kReceiverInterface), 1);
  EXPECT_EQ(manager_.LinkStateOfKind(101, kSecondInterface), -1);
  EXPECT_EQ(manager_.LinkStateOfKind(160, kWiredInterface), -1);
  EXPECT_EQ(manager_.LinkStateOfMode(0x1209, 0x0002, L"", kReceiverInterface), 1);
  EXPECT_EQ(manager_.LinkStateOfMode(0x1209, 0x0002, L"Velmora 2.4G Receiver", 1), 1);
  EXPECT_EQ(manager_.LinkStateOfMode(0x1209, 0x0002, L"another name", 1), -1);
  EXPECT_EQ(manager_.LinkStateOfMode(0x1209, 0x0002, L"", kWiredInterface), -1);
  int battery = 0, charging = 0;
  EXPECT_TRUE(manager_.BatteryOfWired(101, battery, charging));
  EXPECT_EQ(battery, 100);
  EXPECT_FALSE(manager_.BatteryOfWired(160, battery, charging));
}

TEST_F(DeviceManagerTest, QueryLinkAsksRequestAThenFallsBackToRequestB) {
  Start({.receiver = true});
  DeviceEntry* receiver = EntryOfKind(kReceiverInterface);
  ASSERT_NE(receiver, nullptr);
  uint16_t vendor_id = 1, product_id = 1;
  int linked = -1;
  EXPECT_TRUE(manager_.QueryLink(*receiver, vendor_id, product_id, linked));
  EXPECT_EQ(vendor_id, 0x1209);
  EXPECT_EQ(product_id, 0x0002);
  EXPECT_EQ(linked, 1);
  EXPECT_EQ(CommandsWrittenTo(SimPort::kReceiver), (std::vector<uint8_t>{0x10}));

  // Unlinked: request A names no keyboard, request B tells the link state.
  Unlink();
  sim_.simulator->ClearTraffic();
  EXPECT_TRUE(manager_.QueryLink(*receiver, vendor_id, product_id, linked));
  EXPECT_EQ(linked, 0);
  EXPECT_EQ(CommandsWrittenTo(SimPort::kReceiver), (std::vector<uint8_t>{0x10, 0xD0}));
  for (const sim::SimTraffic& t : sim_.simulator->Traffic()) {
    if (t.direction == 'W') {
      EXPECT_EQ(t.payload[4], 56) << "the receiver's data length";
    }
  }

  // A receiver that is gone: request B cannot be written.
  sim_.simulator->Unplug(SimConnection::kReceiver);
  EXPECT_FALSE(manager_.QueryLink(*receiver, vendor_id, product_id, linked));
  EXPECT_EQ(vendor_id, 0);
  EXPECT_EQ(product_id, 0);
}

TEST_F(DeviceManagerTest, QueryBatteryReadsLevelAndCharging) {
  Start({.receiver = true});
  sim_.simulator->SetBattery(42, true);
  DeviceEntry* receiver = EntryOfKind(kReceiverInterface);
  ASSERT_NE(receiver, nullptr);
  int battery = 0, charging = 0;
  EXPECT_TRUE(manager_.QueryBattery(*receiver, battery, charging));
  EXPECT_EQ(battery, 42);
  EXPECT_EQ(charging, 1);
  EXPECT_EQ(CommandsWrittenTo(SimPort::kReceiver), (std::vector<uint8_t>{0x10, 0x30, 0x11}));

  // No reply: the values stay.
  sim_.simulator->DropReplies(3);
  battery = 7;
  charging = 0;
  EXPECT_TRUE(manager_.QueryBattery(*receiver, battery, charging));
  EXPECT_EQ(battery, 7);
  EXPECT_EQ(charging, 0);
}

TEST_F(DeviceManagerTest, PollNotificationFollowsTheLink) {
  Start({.wired = true, .receiver = true});
  PollBuffer buffer{};
  int device_type = -1;
  EXPECT_FALSE(manager_.PollNotification(buffer, device_type)) << "nothing to read";
  EXPECT_EQ(device_type, -1);

  sim_.simulator->SetLinked(false);
  ASSERT_TRUE(manager_.PollNotification(buffer, device_type));
  EXPECT_EQ(buffer[0], 0xAA);
  EXPECT_EQ(device_type, 101) << "the notification names the paired keyboard";
  EXPECT_EQ(EntryOfKind(kReceiverInterface)->linked, 0);

  sim_.simulator->SetLinked(true);
  ASSERT_TRUE(manager_.PollNotification(buffer, device_type));
  EXPECT_EQ(EntryOfKind(kReceiverInterface)->linked, 1);
  EXPECT_TRUE(CommandsWrittenTo(SimPort::kReceiver).empty()) << "ids given: no queries";
}

TEST_F(DeviceManagerTest, AReportedLinkLossSurvivesEnumeratingAgain) {
  Start({.wired = true, .receiver = true, .linked = false});
  manager_.CloseAll();
  manager_.Enumerate();
  EXPECT_EQ(EntryOfKind(kReceiverInterface)->linked, 0);

  // A receiver that was pulled out and plugged in again starts afresh.
  sim_.simulator->Unplug(SimConnection::kReceiver);
  manager_.CloseAll();
  manager_.Enumerate();
  sim_.simulator->Plug(SimConnection::kReceiver);
  manager_.CloseAll();
  manager_.Enumerate();
  EXPECT_EQ(EntryOfKind(kReceiverInterface)->linked, 1);
}

TEST_F(DeviceManagerTest, NotificationWithoutProductIdQueriesTheReceiver) {
  Start({.receiver = true});
  sim_.simulator->SetBattery(55, false);
  backend_->InjectRead(testing::kReceiverPath, testing::LinkNotificationReport(0x1209, 0, 4));
  PollBuffer buffer{};
  int device_type = 0;
  ASSERT_TRUE(manager_.PollNotification(buffer, device_type));
  EXPECT_EQ(device_type, 101);
  EXPECT_EQ(CommandsWrittenTo(SimPort::kReceiver), (std::vector<uint8_t>{0x10, 0x10, 0x30, 0x11}));
  EXPECT_EQ(EntryOfKind(kReceiverInterface)->battery, 55);

  // Unlinked with no product id: no queries, and ids not in the catalogue give 0.
  sim_.simulator->ClearTraffic();
  backend_->InjectRead(testing::kReceiverPath, testing::LinkNotificationReport(0x1209, 0, 0));
  ASSERT_TRUE(manager_.PollNotification(buffer, device_type));
  EXPECT_EQ(device_type, 0);
  EXPECT_TRUE(CommandsWrittenTo(SimPort::kReceiver).empty());
}

TEST_F(DeviceManagerTest, PostsOnlyWhileATargetIsSet) {
  struct Recorder : MessagePoster {
    void PostWindowMessage(unsigned message, std::uintptr_t, std::intptr_t lparam) override {
      posted.push_back({message, lparam});
    }
    std::vector<std::pair<unsigned, std::intptr_t>> posted;
  } recorder;
  manager_.PostToMainWindow(kMessageLinkNotification, 0, 1);
  manager_.SetMessageTarget(&recorder);
  manager_.PostToMainWindow(kMessageLinkNotification, 0, 1);
  manager_.SetMessageTarget(nullptr);
  manager_.PostToMainWindow(kMessageLinkNotification, 0, 0);
  ASSERT_EQ(recorder.posted.size(), 1u);
  EXPECT_EQ(recorder.posted[0].first, 0x6B3u);
}

}  // namespace
}  // namespace quorvex
