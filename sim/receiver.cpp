#include "sim/receiver.h"

#include <algorithm>

namespace quorvex::sim {

namespace {

constexpr uint8_t kReceiverClass = 0xAA;
constexpr uint8_t kLinked = 4;

// The receiver stays paired with its keyboard while the radio link is down, so link
// reports name the paired keyboard either way and byte 13 tells whether it is linked;
// the host needs the ids to know which model went away.
void PutLink(const ReceiverView& view, Payload& packet) {
  PutWord(packet, 9, view.keyboard_vendor_id);
  PutWord(packet, 11, view.keyboard_product_id);
  packet[13] = view.linked ? kLinked : 0;
}

}  // namespace

std::optional<Payload> HandleReceiverPacket(const ReceiverView& view, const Payload& request) {
  if (request[0] != kReceiverClass) return std::nullopt;
  Payload reply = request;
  switch (request[1]) {
    case 0x10:  // link request A: ids of the linked keyboard, zero when none
      PutWord(reply, 9, view.linked ? view.keyboard_vendor_id : 0);
      PutWord(reply, 11, view.linked ? view.keyboard_product_id : 0);
      break;
    case 0xD0:  // link request B: answered in the notification layout
      PutLink(view, reply);
      break;
    case 0x30:  // battery
      reply[8] = static_cast<uint8_t>(std::clamp(view.battery, 0, 255));
      reply[9] = view.charging ? 1 : 0;
      break;
    default:  // close (0x11) and anything else: the echo
      break;
  }
  return reply;
}

Payload LinkNotification(const ReceiverView& view) {
  Payload packet{};
  packet[0] = kReceiverClass;
  packet[1] = 0xD0;
  packet[4] = 56;
  PutLink(view, packet);
  return packet;
}

}  // namespace quorvex::sim
