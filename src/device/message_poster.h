#pragma once
// Where device and worker code post the private window messages of the main window.
// Posting never waits for the window: an implementation queues the message for the
// window's own thread (or handles it at once where there is no window), so the worker
// thread can post from the middle of a command.

#include <cstdint>

namespace quorvex {

// A receiver reported a link change in place of a command's reply; lParam 1: linked,
// 0: not linked. The window turns it into worker task 2 or 3.
inline constexpr unsigned kMessageLinkNotification = 0x6B3;  // 1715

class MessagePoster {
 public:
  virtual ~MessagePoster() = default;
  // Returns at once; safe from any thread.
  virtual void PostWindowMessage(unsigned message, std::uintptr_t wparam, std::intptr_t lparam) = 0;
};

}  // namespace quorvex
