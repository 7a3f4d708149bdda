// The wireless receiver: its own packets, link notifications and forwarding.
#include <gtest/gtest.h>

#include "support/sim_fixture.h"

namespace quorvex {
namespace {

using testing::Bytes;
using testing::Payload;

class SimReceiver : public ::testing::Test {
 protected:
  SimReceiver() {
    sim_.simulator->Unplug(sim::SimConnection::kWired);
    sim_.simulator->Plug(sim::SimConnection::kReceiver);
    receiver_ = sim_.backend->Open(testing::kReceiverPath);
  }

  static uint16_t Word(const Bytes& b, std::size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
  }

  testing::SimFixture sim_;
  std::unique_ptr<HidDevice> receiver_;
};

TEST_F(SimReceiver, AnswersLinkAndBatteryRequests) {
  ASSERT_NE(receiver_, nullptr);
  sim_.simulator->SetBattery(73, true);
  const Bytes a = testing::Exchange(*receiver_, Payload({0xAA, 0x10, 0, 0, 56}));
  ASSERT_EQ(a.size(), 64u);
  EXPECT_EQ(a[4], 56);
  EXPECT_EQ(Word(a, 9), 0x1209);
  EXPECT_EQ(Word(a, 11), 0x0002);

  const Bytes b = testing::Exchange(*receiver_, Payload({0xAA, 0xD0, 0, 0, 56}));
  ASSERT_EQ(b.size(), 64u);
  EXPECT_EQ(b[1], 0xD0);
  EXPECT_EQ(Word(b, 9), 0x1209);
  EXPECT_EQ(b[13], 4);

  const Bytes battery = testing::Exchange(*receiver_, Payload({0xAA, 0x30, 0, 0, 56}));
  ASSERT_EQ(battery.size(), 64u);
  EXPECT_EQ(battery[8], 73);
  EXPECT_EQ(battery[9], 1);
  EXPECT_EQ(testing::Exchange(*receiver_, Payload({0xAA, 0x11, 0, 0, 56}))[1], 0x11);

  // Keyboard commands travel over the link.
  const Bytes info = testing::Exchange(*receiver_, Payload({0x06, 0x05}));
  ASSERT_EQ(info.size(), 64u);
  EXPECT_EQ(Word(info, 9), 99);
}

TEST_F(SimReceiver, LinkChangesAreNotifiedAndCutTheKeyboardOff) {
  ASSERT_NE(receiver_, nullptr);
  sim_.simulator->SetLinked(false);
  const Bytes lost = testing::Receive(*receiver_, 5);
  ASSERT_EQ(lost.size(), 64u);
  EXPECT_EQ(lost[0], 0xAA);
  EXPECT_EQ(lost[1], 0xD0);
  EXPECT_NE(lost[13], 4);
  EXPECT_EQ(Word(lost, 11), 0x0002) << "the paired keyboard is named while unlinked";

  // Unlinked: keyboard commands go unanswered, receiver packets still work.
  EXPECT_EQ(testing::Send(*receiver_, Payload({0x06, 0x05})), 65);
  EXPECT_TRUE(testing::Receive(*receiver_).empty());
  const Bytes a = testing::Exchange(*receiver_, Payload({0xAA, 0x10, 0, 0, 56}));
  ASSERT_EQ(a.size(), 64u);
  EXPECT_EQ(Word(a, 9), 0) << "no keyboard: no vendor id";
  EXPECT_NE(testing::Exchange(*receiver_, Payload({0xAA, 0xD0, 0, 0, 56}))[13], 4);

  sim_.simulator->SetLinked(false);  // no change: no notification
  EXPECT_TRUE(testing::Receive(*receiver_, 5).empty());

  sim_.simulator->SetLinked(true);
  const Bytes back = testing::Receive(*receiver_, 5);
  ASSERT_EQ(back.size(), 64u);
  EXPECT_EQ(back[13], 4);
  EXPECT_EQ(Word(back, 9), 0x1209);
  EXPECT_EQ(Word(back, 11), 0x0002);
  EXPECT_EQ(testing::Exchange(*receiver_, Payload({0x06, 0x05})).size(), 64u);
}

TEST_F(SimReceiver, ANotificationArrivesWhileACommandWaits) {
  ASSERT_NE(receiver_, nullptr);
  sim_.simulator->SetLatency(50);
  EXPECT_EQ(testing::Send(*receiver_, Payload({0x06, 0x05})), 65);
  sim_.simulator->SetLinked(false);  // the keyboard goes away before its reply
  const Bytes first = testing::Receive(*receiver_, 100);
  ASSERT_EQ(first.size(), 64u);
  EXPECT_EQ(first[0], 0xAA) << "the notification overtakes the pending reply";
  EXPECT_EQ(first[13], 0);
}

TEST_F(SimReceiver, SecondInterfaceAndReceiverTogether) {
  sim_.simulator->Plug(sim::SimConnection::kSecond);
  const auto second = sim_.backend->Open(testing::kSecondPath);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Info().product_id, 0x0003);
  // Both reach the one keyboard: a key written through one is read through the other.
  testing::Exchange(*second, Payload({0x06, 0x10, 0x07, 0x08, 0, 0, 0, 0, 0x20, 0, 0x04, 0}));
  const Bytes chunk = testing::Exchange(*receiver_, Payload({0x06, 0x08, 0x3A, 0, 0, 0, 0}));
  ASSERT_EQ(chunk.size(), 64u);
  EXPECT_EQ(chunk[8 + 8 + 2], 0x04);

  // Pulling the receiver out kills its handle; the keyboard stays reachable.
  sim_.simulator->Unplug(sim::SimConnection::kReceiver);
  EXPECT_EQ(testing::Send(*receiver_, Payload({0x06, 0x05})), -1);
  EXPECT_EQ(testing::Exchange(*second, Payload({0x06, 0x05})).size(), 64u);
}

}  // namespace
}  // namespace quorvex
