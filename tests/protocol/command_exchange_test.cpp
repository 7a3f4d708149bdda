// The command exchange over the device manager, against the simulated keyboard on a
// virtual clock: the frame, the waits, late replies and receiver notifications.
#include "protocol/command_exchange.h"

#include <gtest/gtest.h>

#include "app/paths.h"
#include "support/hid_fault.h"
#include "support/sim_fixture.h"

namespace quorvex {
namespace {

using std::chrono::milliseconds;

struct PostRecorder : MessagePoster {
  void PostWindowMessage(unsigned message, std::uintptr_t wparam, std::intptr_t lparam) override {
    posted.push_back({message, wparam, lparam});
  }
  struct Post {
    unsigned message;
    std::uintptr_t wparam;
    std::intptr_t lparam;
  };
  std::vector<Post> posted;
};

CommandPayload Command(uint8_t command) {
  CommandPayload payload{};
  payload[0] = kClassKeyboard;
  payload[1] = command;
  return payload;
}

class CommandExchangeTest : public ::testing::Test {
 protected:
  // Opens the wired interface, or only the receiver.
  void Start(bool receiver_only = false) {
    if (receiver_only) {
      sim_.simulator->Unplug(sim::SimConnection::kWired);
      sim_.simulator->Plug(sim::SimConnection::kReceiver);
    }
    manager_.SetCatalogue(LoadCatalogueFile(ShippedDataFolder()));
    manager_.Enumerate();
    manager_.SetSelectedDeviceType(101);
    manager_.SetMessageTarget(&posts_);
    sim_.simulator->ClearTraffic();
  }

  milliseconds Elapsed(Clock::TimePoint since) const {
    return std::chrono::duration_cast<milliseconds>(sim_.clock->Now() - since);
  }

  testing::SimFixture sim_;
  std::shared_ptr<testing::FaultBackend> backend_ =
      std::make_shared<testing::FaultBackend>(sim_.backend);
  DeviceManager manager_{backend_, sim_.clock};
  CommandExchange exchange_{manager_};
  PostRecorder posts_;
};

TEST_F(CommandExchangeTest, NoActiveInterfaceLeavesThePayloadAlone) {
  sim_.simulator->Unplug(sim::SimConnection::kWired);
  Start();
  CommandPayload payload = Command(0x05);
  const CommandPayload before = payload;
  EXPECT_EQ(exchange_.Exchange(payload), ExchangeResult::kNoDevice);
  EXPECT_EQ(exchange_.Stream(payload), ExchangeResult::kNoDevice);
  EXPECT_EQ(payload, before);
  EXPECT_TRUE(sim_.simulator->Traffic().empty());
}

TEST_F(CommandExchangeTest, SendsAFullReportAndTakesTheReplyAfterTwoMilliseconds) {
  Start();
  CommandPayload payload = Command(0x05);
  const Clock::TimePoint start = sim_.clock->Now();
  ASSERT_EQ(exchange_.Exchange(payload), ExchangeResult::kReplied);
  EXPECT_EQ(Elapsed(start), milliseconds(kExchangeReplyWaitMs)) << "an immediate reply";

  const auto writes = backend_->Writes(testing::kWiredPath);
  ASSERT_EQ(writes.size(), 1u);
  ASSERT_EQ(writes[0].size(), 65u);
  std::vector<uint8_t> expected(65, 0);
  expected[1] = 0x06;
  expected[2] = 0x05;
  EXPECT_EQ(writes[0], expected) << "report id 0, the two bytes, 62 zero bytes";
  EXPECT_EQ(payload[0], 0x06);
  EXPECT_EQ(payload[1], 0x05) << "the reply echoes the command";
  EXPECT_EQ(payload[9], 99) << "firmware version of the device information";
  EXPECT_TRUE(posts_.posted.empty());
}

// A reply that comes after the exchange gave up must never become the reply of the
// next request: the next exchange waits for it (up to kStragglerDrainMs) and drops it.
TEST_F(CommandExchangeTest, ALateReplyIsDroppedBeforeTheNextExchange) {
  struct Case {
    const char* name;
    int late_ms;           // when the first reply comes; 0: never
    int expected_wait_ms;  // what the second exchange spends before its own write
  };
  const Case cases[] = {
      {"reply 150 ms late", 150, 150 - kExchangeReplyWaitMs - kExchangeReplyTimeoutMs},
      {"reply never comes", 0, kStragglerDrainMs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    if (c.late_ms > 0) {
      sim_.simulator->SetLateReplies(c.late_ms, 1);
    } else {
      sim_.simulator->DropReplies(1);
    }
    CommandPayload first = Command(0x05);
    const CommandPayload before = first;
    const Clock::TimePoint start = sim_.clock->Now();
    EXPECT_EQ(exchange_.Exchange(first), ExchangeResult::kNoReply);
    EXPECT_EQ(first, before);
    EXPECT_EQ(Elapsed(start), milliseconds(kExchangeReplyWaitMs + kExchangeReplyTimeoutMs));

    CommandPayload second = Command(0x0A);
    const Clock::TimePoint again = sim_.clock->Now();
    ASSERT_EQ(exchange_.Exchange(second), ExchangeResult::kReplied);
    EXPECT_EQ(second[1], 0x0A) << "its own reply, not the late one";
    EXPECT_EQ(Elapsed(again), milliseconds(c.expected_wait_ms + kExchangeReplyWaitMs));

    // Only the exchange after an unanswered one waits.
    CommandPayload third = Command(0x05);
    const Clock::TimePoint third_start = sim_.clock->Now();
    ASSERT_EQ(exchange_.Exchange(third), ExchangeResult::kReplied);
    EXPECT_EQ(third[1], 0x05);
    EXPECT_EQ(Elapsed(third_start), milliseconds(kExchangeReplyWaitMs));
  }
}

TEST_F(CommandExchangeTest, ExchangeDrainsAPendingReportBeforeItsWrite) {
  Start();
  backend_->InjectRead(testing::kWiredPath, testing::LinkNotificationReport(0x1209, 2, 4));
  CommandPayload payload = Command(0x05);
  const Clock::TimePoint start = sim_.clock->Now();
  ASSERT_EQ(exchange_.Exchange(payload), ExchangeResult::kReplied);
  EXPECT_EQ(payload[1], 0x05) << "the reply to the request, not the pending report";
  EXPECT_EQ(Elapsed(start), milliseconds(kExchangeReplyWaitMs)) << "draining waits for nothing";
  ASSERT_EQ(posts_.posted.size(), 1u) << "the drained notification is reported";
}

TEST_F(CommandExchangeTest, LostRepliesAndFailedWritesAreNoReply) {
  Start();
  sim_.simulator->DropReplies(1);
  CommandPayload payload = Command(0x05);
  EXPECT_EQ(exchange_.Exchange(payload), ExchangeResult::kNoReply);
  sim_.simulator->Unplug(sim::SimConnection::kWired);
  EXPECT_EQ(exchange_.Exchange(payload), ExchangeResult::kNoReply);
  EXPECT_EQ(exchange_.Stream(payload), ExchangeResult::kNoReply);
}

// A receiver notification that comes while a command waits is reported (message 0x6B3
// with the link state) but is not the keyboard's reply: taken for it, its bytes would
// pass for a device information block without layers, or for the keyboard taking a
// write it never got. The exchange waits on for the reply until its time-out.
TEST_F(CommandExchangeTest, ANotificationInPlaceOfTheReplyIsPostedButNotTakenForIt) {
  Start(/*receiver_only=*/true);
  const auto notify_after_write = [this](uint8_t link_state) {
    backend_->AfterNextWrite(testing::kReceiverPath, [this, link_state] {
      backend_->InjectRead(testing::kReceiverPath,
                           testing::LinkNotificationReport(0x1209, 2, link_state));
    });
  };

  // The reply is lost: a notification in its place leaves the command without one.
  sim_.simulator->DropReplies(1);
  notify_after_write(4);
  CommandPayload payload = Command(0x05);
  const CommandPayload before = payload;
  const Clock::TimePoint start = sim_.clock->Now();
  EXPECT_EQ(exchange_.Exchange(payload), ExchangeResult::kNoReply);
  EXPECT_EQ(payload, before);
  EXPECT_EQ(Elapsed(start), milliseconds(kExchangeReplyWaitMs + kExchangeReplyTimeoutMs));
  ASSERT_EQ(posts_.posted.size(), 1u);
  EXPECT_EQ(posts_.posted[0].message, 0x6B3u);
  EXPECT_EQ(posts_.posted[0].wparam, 0u);
  EXPECT_EQ(posts_.posted[0].lparam, 1) << "linked";

  // The keyboard leaves the receiver after it got the request: the notification comes
  // before its reply, which is the one taken.
  sim_.simulator->SetLatency(50);
  backend_->AfterNextWrite(testing::kReceiverPath, [this] { sim_.simulator->SetLinked(false); });
  payload = Command(0x05);
  ASSERT_EQ(exchange_.Exchange(payload), ExchangeResult::kReplied);
  EXPECT_EQ(payload[1], 0x05) << "the reply echoes the command";
  EXPECT_EQ(payload[9], 99) << "firmware version of the device information";
  ASSERT_EQ(posts_.posted.size(), 2u);
  EXPECT_EQ(posts_.posted[1].lparam, 0) << "not linked";
  EXPECT_EQ(manager_.ActiveDevice(), nullptr) << "commands stop going to the receiver";
  EXPECT_EQ(exchange_.Exchange(payload), ExchangeResult::kNoDevice);
}

TEST_F(CommandExchangeTest, StreamDrainsWhatIsPendingBeforeItsOwnWrite) {
  Start();
  // A notification is pending on the interface when the burst starts.
  backend_->InjectRead(testing::kWiredPath, testing::LinkNotificationReport(0x1209, 2, 4));
  CommandPayload payload = Command(0x20);
  payload[2] = 0x33;
  const Clock::TimePoint start = sim_.clock->Now();
  ASSERT_EQ(exchange_.Stream(payload), ExchangeResult::kReplied);
  EXPECT_EQ(Elapsed(start), milliseconds(0)) << "nothing waited for: both reads delivered";
  ASSERT_EQ(posts_.posted.size(), 1u) << "the drained notification is reported";
  EXPECT_EQ(payload[1], 0x20) << "the reply to the burst packet itself";

  const auto writes = backend_->Writes(testing::kWiredPath);
  ASSERT_EQ(writes.size(), 1u);
  ASSERT_EQ(writes[0].size(), 65u);
  EXPECT_EQ(writes[0][0], 0) << "the drained report does not become the report id";
  EXPECT_EQ(writes[0][1], 0x06);
  EXPECT_EQ(writes[0][2], 0x20);
  EXPECT_EQ(writes[0][3], 0x33);
  EXPECT_EQ(writes[0][5], 0) << "nothing of the drained report is left in the request";

  // Nothing pending and no reply in time: 1 ms before and 2 ms after the write.
  sim_.simulator->DropReplies(1);
  const Clock::TimePoint again = sim_.clock->Now();
  EXPECT_EQ(exchange_.Stream(payload), ExchangeResult::kNoReply);
  EXPECT_EQ(Elapsed(again), milliseconds(kStreamDrainMs + kStreamReplyTimeoutMs));
}

TEST_F(CommandExchangeTest, PauseRunsOnTheManagersClock) {
  Start();
  const Clock::TimePoint start = sim_.clock->Now();
  exchange_.Pause(milliseconds(30));
  EXPECT_EQ(Elapsed(start), milliseconds(30));
}

}  // namespace
}  // namespace quorvex
