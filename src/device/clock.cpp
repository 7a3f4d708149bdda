#include "device/clock.h"

#include <thread>

namespace quorvex {

namespace {

class SteadyClock final : public Clock {
 public:
  TimePoint Now() const override { return std::chrono::steady_clock::now(); }
  void SleepFor(Duration duration) override {
    if (duration > Duration::zero()) std::this_thread::sleep_for(duration);
  }
  void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& condition,
                 TimePoint deadline) override {
    if (deadline == TimePoint::max()) {
      condition.wait(lock);
    } else {
      condition.wait_until(lock, deadline);
    }
  }
};

}  // namespace

std::shared_ptr<Clock> SystemClock() {
  static const std::shared_ptr<Clock> clock = std::make_shared<SteadyClock>();
  return clock;
}

Clock::TimePoint VirtualClock::Now() const {
  return TimePoint(Duration(ticks_.load()));
}

void VirtualClock::Advance(Duration duration) {
  if (duration > Duration::zero()) ticks_.fetch_add(duration.count());
}

void VirtualClock::AdvanceTo(TimePoint point) {
  Duration::rep current = ticks_.load();
  const Duration::rep target = point.time_since_epoch().count();
  while (current < target && !ticks_.compare_exchange_weak(current, target)) {
  }
}

void VirtualClock::WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& condition,
                             TimePoint deadline) {
  if (deadline == TimePoint::max()) {
    condition.wait(lock);
    return;
  }
  AdvanceTo(deadline);
}

double MillisecondsBetween(Clock::TimePoint from, Clock::TimePoint to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace quorvex
