// The worker: the dispatcher's rules per task code, the dialogs it ends, the idle step,
// suspend, and stopping the thread, also when a job hangs.
#include "controller/worker.h"

#include <gtest/gtest.h>

#include <future>
#include <set>

#include "support/child_process.h"
#include "support/runtime_fixture.h"

namespace quorvex {
namespace {

using std::chrono::milliseconds;
using namespace std::chrono_literals;

class WorkerTest : public ::testing::Test {
 protected:
  // Jobs that log "<code>" for every run.
  void LogJobs(std::initializer_list<int> codes) {
    for (int code : codes) {
      worker_->RegisterJob(code, [this, code] { log_.push_back(code); });
    }
  }
  void Present(bool present, bool connected) {
    state_.SetDevicesPresent(present);
    state_.SetConnected(connected);
  }
  milliseconds Elapsed(Clock::TimePoint since) const {
    return std::chrono::duration_cast<milliseconds>(clock_->Now() - since);
  }

  testing::TempHome home_;
  std::shared_ptr<VirtualClock> clock_ = std::make_shared<VirtualClock>();
  ControllerState state_;
  testing::RecordingView view_;
  std::shared_ptr<Worker> worker_ = Worker::Create(state_, view_, clock_);
  std::vector<int> log_;
};

TEST_F(WorkerTest, TheJobTableKnowsOnlyTheTaskCodes) {
  for (const TaskCodeInfo& info : kTaskCodes) {
    EXPECT_TRUE(info.unconditional || info.device) << info.code;
    EXPECT_TRUE(worker_->RegisterJob(info.code, [] {}));
  }
  for (int code : {0, 5, 10, 16, 17, 19, 21, 24, -1}) {
    EXPECT_FALSE(worker_->RegisterJob(code, [] {})) << code;
    EXPECT_FALSE(worker_->HasJob(code));
  }
}

TEST_F(WorkerTest, DeviceJobsRunOnlyWithAConnectedKeyboard) {
  LogJobs({kTaskDeviceArrived, kTaskUpdateCheck, kTaskSendKeyFunctions, kTaskSendLightingMode});
  struct Case {
    bool present, connected;
    std::vector<int> ran;
  };
  const Case cases[] = {
      {true, true, {kTaskUpdateCheck, kTaskSendKeyFunctions, kTaskSendLightingMode}},
      {true, false, {kTaskUpdateCheck}},
      {false, true, {kTaskUpdateCheck}},
      {false, false, {kTaskUpdateCheck}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "present " << c.present << " connected " << c.connected);
    Present(c.present, c.connected);
    log_.clear();
    // Unknown codes are passed over; the known ones run in the order queued.
    for (int code :
         {int{kTaskUpdateCheck}, 5, int{kTaskSendKeyFunctions}, 99, int{kTaskSendLightingMode}}) {
      worker_->QueueTask(code);
    }
    ASSERT_TRUE(worker_->RunUntilIdle());
    EXPECT_EQ(log_, c.ran);
  }
}

// Each task carries the values its producer queued it with, however many wait and
// whatever happens to the producer's own state in between; a task without arguments
// gets the empty ones, and the update runs twice with the same.
TEST_F(WorkerTest, EveryTaskCarriesTheArgumentsItWasQueuedWith) {
  Present(true, true);
  std::vector<std::pair<int, TaskArguments>> seen;
  for (int code : {kTaskSendKeyFunctions, kTaskReadKeyTables, kTaskApplicationUpdate}) {
    worker_->RegisterJob(code, [&seen, code](const TaskArguments& arguments) {
      seen.emplace_back(code, arguments);
    });
  }
  TaskArguments selection{.layer = 1, .key_code = 0x04};
  worker_->QueueTask(kTaskSendKeyFunctions, selection);
  selection = {.layer = 2, .key_code = 0x29};  // the next click, before the worker ran
  worker_->QueueTask(kTaskSendKeyFunctions, selection);
  worker_->QueueTask(kTaskReadKeyTables);
  worker_->QueueTask(kTaskApplicationUpdate, {.layer = 3});
  ASSERT_TRUE(worker_->RunUntilIdle());
  const std::vector<std::pair<int, TaskArguments>> expected = {
      {kTaskSendKeyFunctions, {.layer = 1, .key_code = 0x04}},
      {kTaskSendKeyFunctions, {.layer = 2, .key_code = 0x29}},
      {kTaskReadKeyTables, {}},
      {kTaskApplicationUpdate, {.layer = 3}},
      {kTaskApplicationUpdate, {.layer = 3}},
  };
  EXPECT_EQ(seen, expected);
}

// Continuous input queues its task only while the worker has nothing to do.
TEST_F(WorkerTest, QueueingIfIdleQueuesOnlyIntoAnEmptyQueue) {
  EXPECT_TRUE(worker_->QueueTaskIfIdle(kTaskReloadKeyView, {.layer = 1}));
  EXPECT_FALSE(worker_->QueueTaskIfIdle(kTaskReloadKeyView, {.layer = 2}));
  EXPECT_EQ(worker_->Queue().Snapshot(), (std::vector<int>{kTaskReloadKeyView}));
  EXPECT_EQ(worker_->Queue().TakeFirst(), Task(kTaskReloadKeyView, {.layer = 1}));
}

// A hot-plug or another model discards what was queued for the old device, but not an
// upgrade or download whose progress dialog is open: nothing else would end it.
TEST_F(WorkerTest, DiscardingKeepsTheTasksAProgressDialogWaitsFor) {
  TaskQueue& queue = worker_->Queue();
  queue.Push(kTaskSendKeyFunctions);
  queue.Push({kTaskFirmwareUpgrade, {.firmware_file = "image.bin"}});
  queue.Push(kTaskSendLightingMode);
  queue.Push(kTaskApplicationUpdate);
  queue.Replace(kTaskDeviceRemoved);
  EXPECT_EQ(queue.Snapshot(),
            (std::vector<int>{kTaskDeviceRemoved, kTaskFirmwareUpgrade, kTaskApplicationUpdate}));
  queue.Clear();
  EXPECT_EQ(queue.Snapshot(), (std::vector<int>{kTaskFirmwareUpgrade, kTaskApplicationUpdate}));
  EXPECT_EQ(queue.TakeFirst()->arguments.firmware_file, "image.bin");
}

TEST_F(WorkerTest, OneCodePerCycleAndACycleLastsAtLeastSixteenMilliseconds) {
  Present(true, true);
  worker_->RegisterJob(kTaskSendLightingMode, [this] { clock_->Advance(30ms); });
  LogJobs({kTaskSendKeyFunctions});
  worker_->QueueTask(kTaskSendKeyFunctions);
  worker_->QueueTask(kTaskSendKeyFunctions);
  Clock::TimePoint start = clock_->Now();
  worker_->RunCycle();
  EXPECT_EQ(log_.size(), 1u);
  EXPECT_EQ(Elapsed(start), 16ms);
  worker_->QueueTask(kTaskSendLightingMode);
  worker_->RunCycle();
  start = clock_->Now();
  worker_->RunCycle();
  EXPECT_EQ(Elapsed(start), 30ms) << "a longer job adds no sleep";
}

TEST_F(WorkerTest, TheBusyDialogEndsAfterItsCodesEvenWithoutAKeyboard) {
  const std::set<int> ending = {kTaskApplyProfile, kTaskReloadKeyView, kTaskSendKeyFunctions,
                                kTaskSendMacros,   kTaskSendKeyColour, kTaskFactoryReset};
  for (bool connected : {true, false}) {
    Present(true, connected);
    for (const TaskCodeInfo& info : kTaskCodes) {
      if (!info.device || info.unconditional) continue;
      SCOPED_TRACE(::testing::Message() << "code " << info.code << " connected " << connected);
      view_.ShowBusyDialog();
      view_.EnableMainWindow(false);
      worker_->QueueTask(info.code);
      const Clock::TimePoint start = clock_->Now();
      worker_->RunCycle();
      const bool ends = ending.contains(info.code);
      EXPECT_EQ(view_.BusyDialogOpen(), !ends);
      EXPECT_EQ(view_.WindowEnabled(), info.code == kTaskFactoryReset);
      // The 100 ms pause after an ended dialog is part of the cycle.
      EXPECT_EQ(Elapsed(start), ends ? 100ms : 16ms);
      view_.EndBusyDialog();
    }
  }
  // No dialog open: no pause.
  Present(true, true);
  worker_->QueueTask(kTaskSendKeyFunctions);
  const Clock::TimePoint start = clock_->Now();
  worker_->RunCycle();
  EXPECT_EQ(Elapsed(start), 16ms);
}

TEST_F(WorkerTest, UpgradeAndDownloadEndTheProgressDialogBetweenTwoPauses) {
  std::vector<std::pair<int, milliseconds>> runs;
  const Clock::TimePoint origin = clock_->Now();
  for (int code : {kTaskFirmwareUpgrade, kTaskApplicationUpdate}) {
    worker_->RegisterJob(code, [&, code] {
      runs.push_back({code, Elapsed(origin)});
      view_.progress_open = true;
    });
  }
  Present(false, false);
  worker_->QueueTask(kTaskFirmwareUpgrade);
  worker_->RunCycle();
  EXPECT_FALSE(view_.progress_open);
  EXPECT_EQ(Elapsed(origin), 200ms);

  // 23 runs a second time as a device job when a keyboard is connected.
  runs.clear();
  Present(true, true);
  worker_->QueueTask(kTaskApplicationUpdate);
  const Clock::TimePoint start = clock_->Now();
  worker_->RunCycle();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].second - runs[0].second, 200ms) << "the second run follows the dialog's end";
  EXPECT_TRUE(view_.progress_open) << "the second run's dialog is not ended";
  EXPECT_EQ(Elapsed(start), 200ms);

  runs.clear();
  Present(true, false);
  worker_->QueueTask(kTaskApplicationUpdate);
  worker_->RunCycle();
  EXPECT_EQ(runs.size(), 1u);
}

TEST_F(WorkerTest, TheIdleStepPollsWithADeviceAndPaintsOnlyTheMusicPage) {
  int polls = 0, frames = 0;
  worker_->SetIdlePoll([&] { ++polls; });
  worker_->SetMusicPainter([&] { ++frames; });
  struct Case {
    bool present;
    int page;
    int polls, frames;
  };
  const Case cases[] = {{false, 2, 0, 0}, {true, 1, 1, 0}, {true, 2, 1, 1}, {true, 0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "present " << c.present << " page " << c.page);
    polls = frames = 0;
    Present(c.present, true);
    state_.SetCurrentPage(c.page);
    worker_->RunCycle();
    EXPECT_EQ(polls, c.polls);
    EXPECT_EQ(frames, c.frames);
  }
  // A cycle that runs a task does not poll.
  polls = 0;
  worker_->QueueTask(kTaskSendKeyFunctions);
  worker_->RunCycle();
  EXPECT_EQ(polls, 0);
}

TEST_F(WorkerTest, SuspendKeepsTasksQueuedUntilResume) {
  Present(true, true);
  LogJobs({kTaskSendKeyFunctions, kTaskSendLightingMode});
  int polls = 0;
  worker_->SetIdlePoll([&] { ++polls; });
  worker_->SetPaused(true);
  worker_->QueueTask(kTaskSendKeyFunctions);
  worker_->QueueTask(kTaskSendLightingMode);
  EXPECT_FALSE(worker_->RunUntilIdle(50));
  EXPECT_EQ(worker_->Queue().Size(), 2u);
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(polls, 0) << "no polling while suspended";

  worker_->SetPaused(false);
  ASSERT_TRUE(worker_->RunUntilIdle());
  EXPECT_EQ(log_, (std::vector<int>{kTaskSendKeyFunctions, kTaskSendLightingMode}));
}

TEST(WorkerThread, StartsWithTaskOneAndEndsWithinACycle) {
  testing::TempHome home;
  ControllerState state;
  testing::RecordingView view;
  std::shared_ptr<Worker> worker = Worker::Create(state, view, SystemClock());
  std::atomic<int> startups{0};
  worker->RegisterJob(kTaskStartup, [&] { ++startups; });
  EXPECT_TRUE(worker->HasExited());
  ASSERT_TRUE(worker->StartWorker());
  EXPECT_FALSE(worker->StartWorker()) << "already running";
  ASSERT_TRUE(testing::WaitFor([&] { return startups == 1 && worker->IdleCycles() > 0; }, 5s));
  EXPECT_TRUE(worker->IsRunning());
  EXPECT_TRUE(worker->StopWorker());
  EXPECT_TRUE(worker->HasExited());
  EXPECT_FALSE(worker->IsRunning());
  EXPECT_EQ(startups, 1);
}

TEST(WorkerThread, StopGivesUpOnAHangingJobAfterOneSecond) {
  testing::TempHome home;
  auto clock = std::make_shared<VirtualClock>();
  ControllerState state;
  testing::RecordingView view;
  state.SetDevicesPresent(true);
  state.SetConnected(true);
  std::shared_ptr<Worker> worker = Worker::Create(state, view, clock);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> entered{false};
  // A job that blocks (a command to a keyboard that hangs) until the test lets it go.
  worker->RegisterJob(kTaskSendKeyFunctions, [&entered, released] {
    entered = true;
    released.wait();
  });
  view.ShowBusyDialog();
  worker->QueueTask(kTaskSendKeyFunctions);
  ASSERT_TRUE(worker->StartWorker());
  ASSERT_TRUE(testing::WaitFor([&] { return entered.load(); }, 5s));

  const Clock::TimePoint before = clock->Now();
  EXPECT_FALSE(worker->StopWorker()) << "gave up on the hanging job";
  EXPECT_EQ(std::chrono::duration_cast<milliseconds>(clock->Now() - before), 1000ms);
  EXPECT_FALSE(worker->HasExited());

  // The owner lets go of the worker; the thread keeps it alive and, once the job
  // returns, ends without touching the window.
  std::weak_ptr<Worker> weak = worker;
  worker.reset();
  EXPECT_FALSE(weak.expired());
  release.set_value();
  ASSERT_TRUE(testing::WaitFor([&] { return weak.expired(); }, 5s));
  EXPECT_TRUE(view.BusyDialogOpen()) << "nothing after the job ran";
}

}  // namespace
}  // namespace quorvex
