#pragma once
// The worker's task queue: task codes in first-in first-out order, shared by the
// window thread (append, clear, size test) and the worker (take the first, clear).
// Every operation is atomic with respect to the others.

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace quorvex {

class TaskQueue {
 public:
  void Push(int code);
  // Removes and gives the first code; nothing when the queue is empty.
  std::optional<int> TakeFirst();
  void Clear();
  // Discards everything queued and appends `code`, in one step.
  void Replace(int code);
  std::size_t Size() const;
  bool Empty() const { return Size() == 0; }
  std::vector<int> Snapshot() const;

 private:
  mutable std::mutex mutex_;
  std::deque<int> codes_;
};

}  // namespace quorvex
