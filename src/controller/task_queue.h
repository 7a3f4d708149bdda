#pragma once
// The worker's task queue: tasks (a code and its arguments) in first-in first-out order,
// shared by the window thread (append, clear, size test) and the worker (take the first,
// clear). Every operation is atomic with respect to the others.

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "controller/task_arguments.h"

namespace quorvex {

class TaskQueue {
 public:
  void Push(Task task);
  // Appends the task only when nothing is queued, in one step; false when it was not.
  bool PushIfEmpty(Task task);
  // Removes and gives the first task; nothing when the queue is empty.
  std::optional<Task> TakeFirst();
  // Discards what is queued, except the tasks a progress dialog waits for (task codes
  // that end it: an upgrade or download the user started).
  void Clear();
  // Discards as Clear does and puts `task` first, in one step.
  void Replace(Task task);
  std::size_t Size() const;
  bool Empty() const { return Size() == 0; }
  // The queued codes, first to last.
  std::vector<int> Snapshot() const;

 private:
  void DiscardLocked();

  mutable std::mutex mutex_;
  std::deque<Task> tasks_;
};

}  // namespace quorvex
