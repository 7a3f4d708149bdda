#pragma once
// The worker thread: every exchange with the keyboard and every slow job runs here, one
// task at a time in the order queued. Each code's job sits in one table keyed by the
// code (the slots a code has are fixed by kTaskCodes); the services register the jobs of
// their codes before the worker starts. A job receives the arguments its producer queued
// with the task (task_arguments.h). When the queue is empty the worker paints a music
// frame on the music page and polls the receivers.
//
//   Run (one cycle): nothing while paused; else take the first code and run its
//   unconditional job, then its device job when a keyboard is present and connected,
//   then end the dialogs the code's row names. An empty queue makes an idle cycle.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "controller/controller_state.h"
#include "controller/controller_view.h"
#include "controller/task_codes.h"
#include "controller/task_queue.h"
#include "controller/thread_basic.h"

namespace quorvex {

// The page whose idle cycles paint the music frame (the current page, ControllerState).
inline constexpr int kMusicPage = 2;

// Pause after a dialog the worker ended, and around the end of the progress dialog.
inline constexpr std::chrono::milliseconds kDialogEndPause{100};

class Worker final : public CThreadBasic {
 public:
  using Job = std::function<void(const TaskArguments&)>;
  using Step = std::function<void()>;

  // `state` and `view` must outlive every cycle that is not given up by StopWorker.
  static std::shared_ptr<Worker> Create(ControllerState& state, ControllerView& view,
                                        std::shared_ptr<Clock> clock);

  // ---- The job table.
  // Sets the job of a code; it runs in every slot the code's row has (23 runs twice
  // when a keyboard is connected). False for a code that is not in kTaskCodes.
  bool RegisterJob(int code, Job job);
  // The same for a job that takes no arguments.
  bool RegisterJob(int code, Step job);
  bool HasJob(int code) const;
  // The idle step: polling the receivers and handling what they report.
  void SetIdlePoll(Step poll);
  // One frame of the music visualisation, painted when the music page (2) is shown.
  void SetMusicPainter(Step paint);

  // ---- Thread.
  // Starts the thread when it is not running and queues task 1.
  bool StartWorker();
  // Stops the thread, waiting at most 1000 ms; false when a job was still running then
  // (the thread is left to end by itself).
  bool StopWorker();

  // ---- Queue.
  void QueueTask(int code, TaskArguments arguments = {}) {
    queue_.Push({code, std::move(arguments)});
  }
  // For producers of continuous input: queues the task only when nothing is queued.
  bool QueueTaskIfIdle(int code, TaskArguments arguments = {}) {
    return queue_.PushIfEmpty({code, std::move(arguments)});
  }
  TaskQueue& Queue() { return queue_; }

  // ---- Suspend and resume: while paused, cycles do nothing and queued tasks wait.
  void SetPaused(bool paused) { paused_.store(paused); }

  void Run() override;

  // Runs cycles on the calling thread until the queue is empty and an idle cycle has
  // run; false when `max_cycles` ran out first (paused, or jobs keep queuing). Not to be
  // used while the thread runs.
  bool RunUntilIdle(int max_cycles = 1000);
  // Idle cycles so far.
  long IdleCycles() const { return idle_cycles_.load(); }

 private:
  Worker(ControllerState& state, ControllerView& view, std::shared_ptr<Clock> clock);
  Job JobFor(int code) const;
  void RunTask(const Task& task);
  void RunIdle();

  ControllerState& state_;
  ControllerView& view_;
  TaskQueue queue_;
  std::atomic<bool> paused_{false};
  std::atomic<long> idle_cycles_{0};

  mutable std::mutex jobs_mutex_;
  std::map<int, Job> jobs_;
  Step idle_poll_;
  Step music_painter_;
};

}  // namespace quorvex
