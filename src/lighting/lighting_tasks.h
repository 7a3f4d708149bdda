#pragma once
// The worker tasks of the lighting page and the values each carries, captured when it
// is asked for. A lighting change stores first and then names the tasks to queue, in
// order; the jobs of lighting_jobs.h run them on the worker thread.

#include <type_traits>
#include <variant>
#include <vector>

#include "protocol/lighting_commands.h"

namespace quorvex {

// Task 12: the per-key mode with the parameters of the profile's mode-128 row.
struct CustomModeTask {
  static constexpr int kCode = 12;
  int profile = 0;
  friend bool operator==(const CustomModeTask&, const CustomModeTask&) = default;
};

// Task 13: a zone's mode with the parameters stored when the task runs (so a waiting
// task sends the latest colour of a palette drag). Mode 128 sends nothing.
struct LightingModeTask {
  static constexpr int kCode = 13;
  int profile = 0;
  int zone = 0;
  int mode = 0;
  friend bool operator==(const LightingModeTask&, const LightingModeTask&) = default;
};

// Task 14: the keyboard's per-key colours into the view and the profile's stored copy.
struct ReadKeyColoursTask {
  static constexpr int kCode = 14;
  int profile = 0;
  friend bool operator==(const ReadKeyColoursTask&, const ReadKeyColoursTask&) = default;
};

// Task 15: these keys' colours to the keyboard, one 0x14 each.
struct KeyColourTask {
  static constexpr int kCode = 15;
  int profile = 0;
  std::vector<KeyColour> keys;
  friend bool operator==(const KeyColourTask&, const KeyColourTask&) = default;
};

using LightingTask =
    std::variant<CustomModeTask, LightingModeTask, ReadKeyColoursTask, KeyColourTask>;

constexpr int TaskCodeOf(const LightingTask& task) {
  return std::visit([](const auto& t) { return std::decay_t<decltype(t)>::kCode; }, task);
}

enum class QueueRule {
  kAppend,
  // Continuous input (palette drags, colour fields): when a task that this one folds
  // into (FoldInto) is still waiting, fold it in and append nothing. A drag so queues
  // one task, and that task still sends the last value.
  kFoldIntoWaiting,
};

struct LightingTaskRequest {
  LightingTask task;
  QueueRule rule = QueueRule::kAppend;
  friend bool operator==(const LightingTaskRequest&, const LightingTaskRequest&) = default;
};

// Folds `later` into `waiting` when both can be one task: the same kind for the same
// profile, and for task 13 the same zone and mode (its job reads the stored row when it
// runs, so nothing else needs merging); task 15 takes the later task's keys, a key in
// both keeping the later colour. False, and `waiting` unchanged, otherwise.
bool FoldInto(LightingTask& waiting, const LightingTask& later);

}  // namespace quorvex
