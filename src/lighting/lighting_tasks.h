#pragma once
// The worker tasks of the lighting page with the values each carries, captured when it
// is asked for. A lighting change stores first and then names the tasks to queue, in
// order; the lighting service queues them and its jobs (lighting_jobs.h) run them.

#include <utility>
#include <vector>

#include "controller/task_arguments.h"
#include "controller/task_codes.h"

namespace quorvex {

enum class QueueRule {
  kAppend,
  // Continuous input (palette drags, colour fields): queued only when the worker's queue
  // is empty, so a drag does not pile up commands. A mode's task reads the stored row
  // when it runs and so still sends the last colour.
  kIfIdle,
};

struct LightingTaskRequest {
  Task task;
  QueueRule rule = QueueRule::kAppend;
  friend bool operator==(const LightingTaskRequest&, const LightingTaskRequest&) = default;
};

// Task 12: the per-key mode with the parameters of the profile's mode-128 row.
inline Task CustomModeTask(int profile_id) {
  return {kTaskSendCustomLighting, {.profile_id = profile_id}};
}

// Task 13: a zone's mode with the parameters stored when the task runs. Mode 128 sends
// nothing.
inline Task LightingModeTask(int profile_id, int zone, int mode) {
  return {kTaskSendLightingMode, {.profile_id = profile_id, .zone = zone, .mode = mode}};
}

// Task 14: the keyboard's per-key colours into the view and the profile's stored copy.
inline Task ReadKeyColoursTask(int profile_id) {
  return {kTaskReadKeyColours, {.profile_id = profile_id}};
}

// Task 15: these keys' colours to the keyboard, one key colour command each.
inline Task KeyColourTask(int profile_id, std::vector<KeyColour> keys) {
  return {kTaskSendKeyColour, {.profile_id = profile_id, .key_colours = std::move(keys)}};
}

}  // namespace quorvex
