#pragma once
// The wireless receiver's own packets (class 0xAA) from the device side, and the
// notification it sends unasked when the keyboard's link changes.

#include <cstdint>
#include <optional>

#include "sim/packets.h"

namespace quorvex::sim {

struct ReceiverView {
  bool linked = false;
  uint16_t keyboard_vendor_id = 0;  // the linked keyboard's ids
  uint16_t keyboard_product_id = 0;
  int battery = 100;
  bool charging = false;
};

// Link request A (0x10), link request B (0xD0), battery (0x30), close (0x11); other
// receiver packets are echoed. Nothing for packets of other classes.
std::optional<Payload> HandleReceiverPacket(const ReceiverView& view, const Payload& request);

// 0xAA 0xD0 with the paired keyboard's ids at bytes 9..12 and byte 13 = 4 when linked,
// 0 when the link is down.
Payload LinkNotification(const ReceiverView& view);

}  // namespace quorvex::sim
