#pragma once
// A thread that calls Run over and over, each cycle lasting at least the period
// (16 ms). Stopping clears the running flag and waits a limited time for the thread's
// exit; a thread stuck in a job longer than that is given up on, not killed: it keeps
// the object alive (the object must be owned by a shared_ptr) and ends by itself once
// its job returns. Time comes from the injected clock.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "device/clock.h"

namespace quorvex {

inline constexpr std::chrono::milliseconds kThreadPeriod{16};
inline constexpr std::chrono::milliseconds kThreadStopWait{1000};

class CThreadBasic : public std::enable_shared_from_this<CThreadBasic> {
 public:
  explicit CThreadBasic(std::shared_ptr<Clock> clock);
  virtual ~CThreadBasic() = default;
  CThreadBasic(const CThreadBasic&) = delete;
  CThreadBasic& operator=(const CThreadBasic&) = delete;

  // One cycle of work.
  virtual void Run() = 0;

  // Starts the thread when it is not running. False when it runs already or could not
  // be started.
  bool StartThread();
  // Clears the running flag and waits at most `limit` for the thread to end. True when
  // it ended in time (or never ran).
  bool StopThread(std::chrono::milliseconds limit = kThreadStopWait);
  // The running flag: set by StartThread, cleared by StopThread.
  bool IsRunning() const { return control_->running.load(); }
  // The thread has signalled its end (true before the first start).
  bool HasExited() const;

  // One turn of the thread's loop on the calling thread: Run, then sleep what is left
  // of the period. For tests and tools that drive the work themselves.
  void RunCycle();

  const std::shared_ptr<Clock>& GetClock() const { return clock_; }

 protected:
  // True once StopThread was called on a running thread; a cycle that is still running
  // then touches nothing more of its owner.
  bool StopRequested() const { return control_->stop_requested.load(); }

 private:
  // Shared with the thread, which may outlive a StopThread that gave up waiting.
  struct Control {
    std::mutex mutex;
    std::condition_variable exit_event;
    bool exited = true;
    std::atomic<bool> running{false};
    std::atomic<bool> stop_requested{false};
  };

  static void ThreadProc(std::shared_ptr<CThreadBasic> self,
                         const std::shared_ptr<Control>& control);

  std::shared_ptr<Control> control_ = std::make_shared<Control>();
  std::shared_ptr<Clock> clock_;
};

}  // namespace quorvex
