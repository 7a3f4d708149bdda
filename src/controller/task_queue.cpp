#include "controller/task_queue.h"

#include <algorithm>
#include <utility>

#include "controller/task_codes.h"

namespace quorvex {

namespace {

// A modal progress dialog waits for this task to end it: discarding it would leave the
// dialog open for good.
bool HoldsProgressDialog(const Task& task) {
  const TaskCodeInfo* info = FindTaskCode(task.code);
  return info != nullptr && info->ends_progress_dialog;
}

}  // namespace

void TaskQueue::Push(Task task) {
  std::lock_guard<std::mutex> lock(mutex_);
  tasks_.push_back(std::move(task));
}

bool TaskQueue::PushIfEmpty(Task task) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!tasks_.empty()) return false;
  tasks_.push_back(std::move(task));
  return true;
}

std::optional<Task> TaskQueue::TakeFirst() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (tasks_.empty()) return std::nullopt;
  const Task task = tasks_.front();
  tasks_.pop_front();
  return task;
}

void TaskQueue::DiscardLocked() {
  std::erase_if(tasks_, [](const Task& task) { return !HoldsProgressDialog(task); });
}

void TaskQueue::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  DiscardLocked();
}

void TaskQueue::Replace(Task task) {
  std::lock_guard<std::mutex> lock(mutex_);
  DiscardLocked();
  tasks_.push_front(std::move(task));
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
