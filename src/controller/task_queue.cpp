#include "controller/task_queue.h"

namespace quorvex {

void TaskQueue::Push(Task task) {
  std::lock_guard<std::mutex> lock(mutex_);
  tasks_.push_back(task);
}

bool TaskQueue::PushIfEmpty(Task task) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!tasks_.empty()) return false;
  tasks_.push_back(task);
  return true;
}

std::optional<Task> TaskQueue::TakeFirst() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (tasks_.empty()) return std::nullopt;
  const Task task = tasks_.front();
  tasks_.pop_front();
  return task;
}

void TaskQueue::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  tasks_.clear();
}

void TaskQueue::Replace(Task task) {
  std::lock_guard<std::mutex> lock(mutex_);
  tasks_.clear();
  tasks_.push_back(task);
}

std::size_t TaskQueue::Size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return tasks_.size();
}

std::vector<int> TaskQueue::Snapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<int> codes;
  codes.reserve(tasks_.size());
  for (const Task& task : tasks_) codes.push_back(task.code);
  return codes;
}

}  // namespace quorvex
