#include "controller/thread_basic.h"

#include <system_error>
#include <thread>

namespace quorvex {

CThreadBasic::CThreadBasic(std::shared_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : SystemClock()) {}

bool CThreadBasic::HasExited() const {
  std::lock_guard<std::mutex> lock(control_->mutex);
  return control_->exited;
}

bool CThreadBasic::StartThread() {
  std::shared_ptr<CThreadBasic> self = weak_from_this().lock();
  if (!self) return false;  // not owned by a shared_ptr: the thread could outlive it
  {
    std::lock_guard<std::mutex> lock(control_->mutex);
    if (control_->running.load() || !control_->exited) return false;
    control_->exited = false;
    control_->stop_requested = false;
    control_->running = true;
  }
  try {
    // The handle is not kept: the exit event is how the end is seen.
    std::thread(&CThreadBasic::ThreadProc, std::move(self), control_).detach();
  } catch (const std::system_error&) {
    std::lock_guard<std::mutex> lock(control_->mutex);
    control_->running = false;
    control_->exited = true;
    return false;
  }
  return true;
}

bool CThreadBasic::StopThread(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(control_->mutex);
  if (control_->running.load()) control_->stop_requested = true;
  control_->running = false;
  const Clock::TimePoint deadline = clock_->Now() + limit;
  while (!control_->exited && clock_->Now() < deadline) {
    clock_->WaitUntil(lock, control_->exit_event, deadline);
  }
  return control_->exited;
}

void CThreadBasic::RunCycle() {
  const Clock::TimePoint start = clock_->Now();
  Run();
  const auto elapsed = clock_->Now() - start;
  if (elapsed < kThreadPeriod) clock_->SleepFor(kThreadPeriod - elapsed);
}

void CThreadBasic::ThreadProc(std::shared_ptr<CThreadBasic> self,
                              const std::shared_ptr<Control>& control) {
  while (control->running.load()) self->RunCycle();
  // Let go of the object before the end is signalled, so that whoever waits for the
  // end may release its last reference at once.
  self.reset();
  std::lock_guard<std::mutex> lock(control->mutex);
  control->exited = true;
  control->exit_event.notify_all();
}

}  // namespace quorvex
