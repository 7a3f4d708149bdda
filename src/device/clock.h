#pragma once
// Time source for device traffic. Read time-outs, reply delays of the simulated keyboard
// and the pauses of the protocol go through a Clock, so tests run them on a virtual clock
// that moves forward when someone waits instead of sleeping.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace quorvex {

class Clock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Duration = std::chrono::steady_clock::duration;

  virtual ~Clock() = default;
  virtual TimePoint Now() const = 0;
  virtual void SleepFor(Duration duration) = 0;
  // Waits on `condition` (with `lock` held on entry and on return) until it is notified
  // or `deadline` passes; TimePoint::max() waits for a notification only. Callers
  // re-check their condition after it returns.
  virtual void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& condition,
                         TimePoint deadline) = 0;
};

// The steady clock of the machine; real sleeps and waits.
std::shared_ptr<Clock> SystemClock();

// Time that only moves when told: Advance, SleepFor and a bounded WaitUntil move it
// forward at once. An unbounded WaitUntil still blocks until notified.
class VirtualClock final : public Clock {
 public:
  TimePoint Now() const override;
  void SleepFor(Duration duration) override { Advance(duration); }
  void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& condition,
                 TimePoint deadline) override;
  void Advance(Duration duration);

 private:
  void AdvanceTo(TimePoint point);
  // Starts far from the epoch so that time points before "now" stay representable.
  std::atomic<Duration::rep> ticks_{
      std::chrono::duration_cast<Duration>(std::chrono::hours(1)).count()};
};

// Milliseconds between two time points, as a double (trace and traffic time stamps).
double MillisecondsBetween(Clock::TimePoint from, Clock::TimePoint to);

}  // namespace quorvex
