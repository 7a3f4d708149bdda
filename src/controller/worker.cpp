#include "controller/worker.h"

#include "app/keyboard_lock.h"

namespace quorvex {

namespace {

// The update tasks talk to a server, not to the keyboard.
bool TalksToKeyboard(int code) {
  return code != kTaskUpdateCheck && code != kTaskApplicationUpdate;
}

}  // namespace

std::shared_ptr<Worker> Worker::Create(ControllerState& state, ControllerView& view,
                                       std::shared_ptr<Clock> clock) {
  return std::shared_ptr<Worker>(new Worker(state, view, std::move(clock)));
}

Worker::Worker(ControllerState& state, ControllerView& view, std::shared_ptr<Clock> clock)
    : CThreadBasic(std::move(clock)), state_(state), view_(view) {}

bool Worker::RegisterJob(int code, Job job) {
  if (FindTaskCode(code) == nullptr) return false;
  std::lock_guard<std::mutex> lock(jobs_mutex_);
  jobs_[code] = std::move(job);
  return true;
}

bool Worker::RegisterJob(int code, Step job) {
  return RegisterJob(code, Job([job = std::move(job)](const TaskArguments&) { job(); }));
}

bool Worker::HasJob(int code) const {
  std::lock_guard<std::mutex> lock(jobs_mutex_);
  const auto found = jobs_.find(code);
  return found != jobs_.end() && found->second;
}

void Worker::SetIdlePoll(Step poll) {
  std::lock_guard<std::mutex> lock(jobs_mutex_);
  idle_poll_ = std::move(poll);
}

void Worker::SetMusicPainter(Step paint) {
  std::lock_guard<std::mutex> lock(jobs_mutex_);
  music_painter_ = std::move(paint);
}

Worker::Job Worker::JobFor(int code) const {
  std::lock_guard<std::mutex> lock(jobs_mutex_);
  const auto found = jobs_.find(code);
  return found != jobs_.end() ? found->second : Job();
}

bool Worker::StartWorker() {
  if (!StartThread()) return false;
  QueueTask(kTaskStartup);
  return true;
}

bool Worker::StopWorker() {
  return StopThread(kThreadStopWait);
}

void Worker::Run() {
  if (paused_.load()) return;
  if (const std::optional<Task> task = queue_.TakeFirst()) {
    RunTask(*task);
  } else {
    RunIdle();
  }
}

void Worker::RunTask(const Task& task) {
  const int code = task.code;
  const TaskCodeInfo* info = FindTaskCode(code);
  if (info == nullptr) return;  // not a task code of ours
  const Job job = JobFor(code);
  // Another process's conversation with the keyboard ends first; the worker waits for it
  // as long as it is not asked to stop.
  KeyboardLock keyboard;
  if (TalksToKeyboard(code)) {
    keyboard = KeyboardLock::Acquire(KeyboardLockFile(state_.Model().device_type),
                                     std::chrono::hours(24), [this] { return StopRequested(); });
    if (keyboard.Busy()) return;
  }
  if (info->unconditional) {
    if (job) job(task.arguments);
    if (StopRequested()) return;
    if (info->ends_progress_dialog) {
      GetClock()->SleepFor(kDialogEndPause);
      view_.EndProgressDialog();
      GetClock()->SleepFor(kDialogEndPause);
    }
  }
  if (info->device) {
    if (job && state_.DevicesPresent() && state_.IsConnected()) job(task.arguments);
    if (StopRequested()) return;
    // Also when the job was skipped for want of a keyboard: the producer's busy
    // indicator (and for 18 the disabled window) would otherwise stay for good.
    if (info->ends_busy_dialog) {
      if (code == kTaskFactoryReset) view_.EnableMainWindow(true);
      if (view_.EndBusyDialog()) GetClock()->SleepFor(kDialogEndPause);
    }
  }
}

void Worker::RunIdle() {
  ++idle_cycles_;
  if (!state_.DevicesPresent()) return;
  Step paint, poll;
  {
    std::lock_guard<std::mutex> lock(jobs_mutex_);
    paint = music_painter_;
    poll = idle_poll_;
  }
  // Only while no other process talks to the keyboard.
  const KeyboardLock keyboard =
      KeyboardLock::Acquire(KeyboardLockFile(state_.Model().device_type), {});
  if (keyboard.Busy()) return;
  if (paint && state_.CurrentPage() == kMusicPage) paint();
  if (poll) poll();
}

bool Worker::RunUntilIdle(int max_cycles) {
  for (int cycle = 0; cycle < max_cycles; ++cycle) {
    const long idle_before = idle_cycles_.load();
    RunCycle();
    if (idle_cycles_.load() != idle_before && queue_.Empty()) return true;
  }
  return false;
}

}  // namespace quorvex
