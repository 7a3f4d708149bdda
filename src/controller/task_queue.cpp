#include "controller/task_queue.h"

namespace quorvex {

void TaskQueue::Push(int code) {
  std::lock_guard<std::mutex> lock(mutex_);
  codes_.push_back(code);
}

std::optional<int> TaskQueue::TakeFirst() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (codes_.empty()) return std::nullopt;
  const int code = codes_.front();
  codes_.pop_front();
  return code;
}

void TaskQueue::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  codes_.clear();
}

void TaskQueue::Replace(int code) {
  std::lock_guard<std::mutex> lock(mutex_);
  codes_.clear();
  codes_.push_back(code);
}

std::size_t TaskQueue::Size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return codes_.size();
}

std::vector<int> TaskQueue::Snapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {codes_.begin(), codes_.end()};
}

}  // namespace quorvex
