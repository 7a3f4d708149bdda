// The device jobs through the whole runtime against the simulated keyboard: which
// interface carries commands as cable and receiver come and go, receiver notifications,
// hot-plug and the connection state the window shows.
#include <gtest/gtest.h>

#include "controller/device_jobs.h"
#include "support/runtime_fixture.h"

namespace quorvex {
namespace {

using sim::SimConnection;
using sim::SimPort;
using testing::Connections;

class DeviceRuntime : public testing::RuntimeTest {
 protected:
  void SendCommand() {
    CommandPayload payload{};
    payload[0] = kClassKeyboard;
    payload[1] = 0x05;
    last_result_ = runtime_.Exchange().Exchange(payload);
  }
  ExchangeResult last_result_ = ExchangeResult::kNoDevice;
};

TEST_F(DeviceRuntime, StartUpShowsTheConnectedModel) {
  Start();
  EXPECT_TRUE(state().DevicesPresent());
  EXPECT_TRUE(state().IsConnected());
  EXPECT_EQ(state().ConnectionKind(), kWiredInterface);
  EXPECT_EQ(state().SelectedModel(), 101);
  EXPECT_EQ(manager_.SelectedDeviceType(), 101);
  EXPECT_TRUE(view_.LooksConnected());
  EXPECT_EQ(view_.Caption(), L"Velmora K104");
  EXPECT_EQ(ReadDeviceTypeSetting(), 101);
  EXPECT_TRUE(state().DeviceList().IsDeviceConnected(101));
  EXPECT_FALSE(state().DeviceList().IsDeviceConnected(160));
  const std::vector<CatalogueMode> modes = state().Modes();
  ASSERT_EQ(modes.size(), 4u);
  EXPECT_TRUE(modes[0].present);   // wired
  EXPECT_FALSE(modes[1].present);  // receiver
  EXPECT_EQ(state().EventKind(), kEventNone);

  // Task 1 does nothing after its first run.
  const int enumerations = backend_->Enumerations();
  worker().QueueTask(kTaskStartup);
  Settle();
  EXPECT_EQ(backend_->Enumerations(), enumerations);
}

TEST_F(DeviceRuntime, CommandsGoOverTheCableThenOverTheReceiver) {
  Start({.wired = true, .receiver = true});
  ASSERT_TRUE(state().IsConnected());
  SendCommand();
  EXPECT_EQ(last_result_, ExchangeResult::kReplied);
  EXPECT_EQ(KeyboardCommandPorts(), (std::vector<SimPort>{SimPort::kWiredCommand}));

  // Unplugging the cable queues task 3, which enumerates again.
  sim_.simulator->Unplug(SimConnection::kWired);
  EXPECT_EQ(worker().Queue().Snapshot(), (std::vector<int>{kTaskDeviceRemoved}));
  EXPECT_EQ(state().EventKind(), kEventRemoval);
  Settle();
  EXPECT_TRUE(state().IsConnected());
  EXPECT_EQ(state().ConnectionKind(), kReceiverInterface);
  sim_.simulator->ClearTraffic();
  SendCommand();
  EXPECT_EQ(last_result_, ExchangeResult::kReplied);
  EXPECT_EQ(KeyboardCommandPorts(), (std::vector<SimPort>{SimPort::kReceiver}));
  EXPECT_FALSE(state().Modes()[0].present);
  EXPECT_TRUE(state().Modes()[1].present);
}

TEST_F(DeviceRuntime, AReceiverNotificationDisconnectsAndReconnectsWithoutEnumerating) {
  Start({.wired = false, .receiver = true});
  ASSERT_TRUE(state().IsConnected());
  const int enumerations = backend_->Enumerations();

  sim_.simulator->SetLinked(false);
  Settle();  // the idle poll reads the receiver's report
  EXPECT_FALSE(state().IsConnected());
  EXPECT_FALSE(view_.LooksConnected());
  EXPECT_EQ(state().ConnectionKind(), kReceiverInterface);
  EXPECT_FALSE(state().DeviceList().IsDeviceConnected(101));
  EXPECT_EQ(backend_->Enumerations(), enumerations);
  SendCommand();
  EXPECT_EQ(last_result_, ExchangeResult::kNoDevice) << "nothing goes to an unlinked receiver";

  sim_.simulator->SetLinked(true);
  Settle();
  EXPECT_TRUE(state().IsConnected());
  EXPECT_TRUE(view_.LooksConnected());
  EXPECT_EQ(view_.CurrentTabIndex(), 0) << "the first tab";
  EXPECT_TRUE(state().DeviceList().IsDeviceConnected(101));
  EXPECT_EQ(backend_->Enumerations(), enumerations);
  SendCommand();
  EXPECT_EQ(last_result_, ExchangeResult::kReplied);
}

TEST_F(DeviceRuntime, ALinkLossWithTheCablePresentKeepsTheCable) {
  Start({.wired = true, .receiver = true});
  const int enumerations = backend_->Enumerations();
  sim_.simulator->SetLinked(false);
  Settle();
  EXPECT_TRUE(state().IsConnected());
  EXPECT_EQ(state().ConnectionKind(), kWiredInterface);
  EXPECT_GT(backend_->Enumerations(), enumerations) << "refreshed";
  const std::vector<DeviceListItem> items = state().DeviceList().Items();
  ASSERT_FALSE(items.empty());
  EXPECT_TRUE(items[0].linked[kWiredInterface]);
  EXPECT_FALSE(items[0].linked[kReceiverInterface]) << "the reported loss is kept";
}

TEST_F(DeviceRuntime, ANotificationWithoutProductIdQueriesTheReceiverFirst) {
  Start({.wired = false, .receiver = true});
  sim_.simulator->SetBattery(61, true);
  backend_->InjectRead(testing::kReceiverPath, testing::LinkNotificationReport(0x1209, 0, 4));
  Settle();
  EXPECT_EQ(CommandsWrittenTo(SimPort::kReceiver), (std::vector<uint8_t>{0x10, 0x10, 0x30, 0x11}));
  EXPECT_TRUE(state().IsConnected());
  for (const auto& entry : manager_.Entries()) {
    if (entry->kind == kReceiverInterface) {
      EXPECT_EQ(entry->battery, 61);
    }
  }
}

TEST_F(DeviceRuntime, ANotificationForAnotherModelRefreshesOnlyOnTheMainTabs) {
  Start({.wired = true, .receiver = true});
  const int enumerations = backend_->Enumerations();
  backend_->InjectRead(testing::kReceiverPath, testing::LinkNotificationReport(0x4321, 7, 4));
  Settle();
  EXPECT_EQ(backend_->Enumerations(), enumerations) << "home page shown: nothing to do";

  view_.layout_visible = true;
  backend_->InjectRead(testing::kReceiverPath, testing::LinkNotificationReport(0x4321, 7, 4));
  Settle();
  EXPECT_EQ(backend_->Enumerations(), enumerations + 1);
  EXPECT_EQ(state().EventDeviceType(), 0) << "ids outside the catalogue";
}

TEST_F(DeviceRuntime, ALinkLossPostedByACommandEndsWithTheWindowDisconnected) {
  Start({.wired = false, .receiver = true});
  sim_.simulator->SetLatency(50);
  // The keyboard leaves while a command waits for its reply.
  worker().RegisterJob(kTaskSendKeyFunctions, [this] {
    backend_->AfterNextWrite(testing::kReceiverPath, [this] { sim_.simulator->SetLinked(false); });
    SendCommand();
  });
  worker().QueueTask(kTaskSendKeyFunctions);
  Settle();
  ASSERT_EQ(view_.Posted().size(), 1u);
  EXPECT_EQ(view_.Posted()[0], (PostedMessage{kMessageLinkNotification, 0, 0}));
  EXPECT_EQ(last_result_, ExchangeResult::kReplied) << "the notification came as the reply";
  // The posted message queued task 3, which enumerated again.
  EXPECT_FALSE(state().IsConnected());
  EXPECT_FALSE(view_.LooksConnected());
}

TEST_F(DeviceRuntime, WithoutAKeyboardADeviceTaskLeavesTheQueueAndIsNotReplayed) {
  Start({.wired = false});
  EXPECT_FALSE(state().DevicesPresent());
  EXPECT_EQ(state().ConnectionKind(), -1);
  EXPECT_FALSE(view_.LooksConnected());
  std::atomic<int> runs{0};
  CountingJob(kTaskSendKeyFunctions, runs);
  worker().QueueTask(kTaskSendKeyFunctions);
  Settle();
  EXPECT_TRUE(worker().Queue().Empty());
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(WritesSeen(), 0);

  sim_.simulator->Plug(SimConnection::kWired);
  EXPECT_EQ(state().EventKind(), kEventArrival);
  Settle();
  EXPECT_TRUE(state().IsConnected());
  EXPECT_EQ(runs, 0);
}

TEST_F(DeviceRuntime, AnArrivalDiscardsTheQueuedLightingTasks) {
  Start();
  std::atomic<int> runs{0};
  CountingJob(kTaskSendLightingMode, runs);
  for (int i = 0; i < 10; ++i) worker().QueueTask(kTaskSendLightingMode);
  sim_.simulator->Plug(SimConnection::kReceiver);
  EXPECT_EQ(worker().Queue().Snapshot(), (std::vector<int>{kTaskDeviceArrived}));
  Settle();
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(state().IsConnected());
  EXPECT_EQ(manager_.Entries().size(), 2u);
}

TEST_F(DeviceRuntime, TasksQueuedDuringTheSettleTimeAreDiscarded) {
  Start();
  std::atomic<int> runs{0};
  CountingJob(kTaskSendLightingMode, runs);
  // Queued behind task 2, while it waits for the interfaces to settle.
  worker().Queue().Replace(kTaskDeviceArrived);
  worker().QueueTask(kTaskSendLightingMode);
  Settle();
  EXPECT_EQ(runs, 0);
}

TEST_F(DeviceRuntime, HotplugMatchesTheCataloguePatterns) {
  Start({.wired = true, .receiver = true});
  const std::string wired_name = WindowsStyleInterfaceName(0x1209, 0x0001, 1, "x");
  const std::string typing_name = WindowsStyleInterfaceName(0x1209, 0x0001, 0, "x");
  const std::string second_name = WindowsStyleInterfaceName(0x1209, 0x0003, 1, "x");
  struct Case {
    const char* what;
    HotplugEvent event;
    std::vector<int> queued;
  };
  const Case cases[] = {
      {"typing interface arrives", {HotplugKind::kArrival, typing_name, "sim/wired-keyboard"}, {}},
      {"pattern matches, not a command interface",
       {HotplugKind::kArrival, wired_name, "sim/wired-keyboard"},
       {}},
      {"pattern matches, path gone", {HotplugKind::kArrival, wired_name, "sim/none"}, {}},
      {"command interface arrives",
       {HotplugKind::kArrival, wired_name, testing::kWiredPath},
       {kTaskDeviceArrived}},
      {"lower-case name",
       {HotplugKind::kRemoval, "\\\\?\\hid#vid_1209&pid_0002&mi_01#x", ""},
       {kTaskDeviceRemoved}},
      {"removal of an interface never present", {HotplugKind::kRemoval, second_name, ""}, {}},
      {"typing interface goes", {HotplugKind::kRemoval, typing_name, ""}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    worker().Queue().Clear();
    runtime_.Jobs().UpdateUSBDevice(c.event);
    EXPECT_EQ(worker().Queue().Snapshot(), c.queued);
  }
  EXPECT_FALSE(state().Modes()[1].present) << "the receiver's removal cleared its flag";
  worker().Queue().Clear();
  runtime_.Jobs().UpdateUSBDevice({HotplugKind::kRemoval, "VID_1209&PID_0002&MI_01", ""});
  EXPECT_TRUE(worker().Queue().Empty()) << "no longer present: nothing to remove";
}

TEST_F(DeviceRuntime, LinkMessagesQueueArrivalOrRemoval) {
  Start();
  struct Case {
    std::intptr_t lparam;
    int task;
  };
  for (const Case c :
       {Case{1, kTaskDeviceArrived}, Case{0, kTaskDeviceRemoved}, Case{7, kTaskDeviceRemoved}}) {
    worker().QueueTask(kTaskSendLightingMode);
    EXPECT_TRUE(runtime_.HandleWindowMessage(kMessageLinkNotification, 0, c.lparam));
    EXPECT_EQ(worker().Queue().Snapshot(), (std::vector<int>{c.task}));
  }
  EXPECT_FALSE(runtime_.HandleWindowMessage(1694, 1, 1));
}

TEST_F(DeviceRuntime, ChoosingAModelThatIsNotPluggedInShowsItDisconnected) {
  Start();
  worker().QueueTask(kTaskSendLightingMode);
  runtime_.ChooseModel(160);
  EXPECT_EQ(worker().Queue().Snapshot(), (std::vector<int>{kTaskModelChosen}));
  EXPECT_FALSE(state().IsConnected());
  EXPECT_EQ(ReadDeviceTypeSetting(), 160);
  EXPECT_EQ(view_.Caption(), L"Velmora K87");
  EXPECT_EQ(state().DeviceList().GetCurDeviceType(), 160);

  int reloads = 0;
  runtime_.Jobs().AddModelReloadStep([&] { ++reloads; });
  Settle();
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(manager_.SelectedDeviceType(), 160);
  EXPECT_FALSE(state().IsConnected());
  EXPECT_FALSE(view_.LooksConnected());
  EXPECT_EQ(state().ConnectionKind(), -1);
  SendCommand();
  EXPECT_EQ(last_result_, ExchangeResult::kNoDevice) << "the other model's cable is not used";

  runtime_.ChooseModel(101);
  Settle();
  EXPECT_TRUE(state().IsConnected());
  EXPECT_EQ(reloads, 2);
}

TEST(ChooseTab, ModelsOneFiftyToOneEightyOpenOnTabFour) {
  struct Case {
    int device_type, current, expected;
  };
  const Case cases[] = {
      {101, 0, 0}, {101, 2, 2}, {101, 5, 5}, {150, 1, 4}, {165, 3, 4},
      {180, 2, 4}, {181, 2, 2}, {149, 1, 1}, {160, 0, 0}, {160, 5, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseTab(c.device_type, c.current, [](int) { return true; }), c.expected)
        << c.device_type << " on tab " << c.current;
  }
  // A tab that is not shown falls back to tab 1.
  EXPECT_EQ(ChooseTab(160, 2, [](int tab) { return tab != 4; }), 1);
  EXPECT_EQ(ChooseTab(101, 5, [](int tab) { return tab != 5; }), 1);
}

}  // namespace
}  // namespace quorvex
