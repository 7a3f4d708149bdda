#include "input/input_queue.h"

namespace quorvex {

void InputQueue::Push(InputNotice notice) {
  {
    const std::lock_guard lock(mutex_);
    notices_.push_back(std::move(notice));
  }
  arrived_.notify_all();
}

std::optional<InputNotice> InputQueue::Next(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  if (!arrived_.wait_for(lock, timeout, [this] { return !notices_.empty(); })) {
    return std::nullopt;
  }
  InputNotice notice = std::move(notices_.front());
  notices_.pop_front();
  return notice;
}

}  // namespace quorvex
