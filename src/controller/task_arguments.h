#pragma once
// What a queued worker task works on, captured by its producer when it queues the task,
// so the job reads the values of that one click and never a mix of two. The queue and
// the worker carry the whole value without looking inside: a task that needs a new kind
// of value gets a member here, and nothing else changes.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "protocol/colour_value.h"

namespace quorvex {

struct TaskArguments {
  // Tasks 7, 8 and 9: the Fn layer.
  int layer = 0;
  // Task 9: the key code whose stored function is sent; kAllKeys (protocol/key_tables.h)
  // has the keyboard restore every key; 0 sends nothing.
  int key_code = 0;
  // Tasks 12 to 15: the profile whose lighting the job sends or reads.
  int profile_id = 0;
  // Task 13: the lighting zone and the mode sent; the job reads the mode's stored row
  // when it runs, so a task that waited sends the latest parameters.
  int zone = 0;
  int mode = 0;
  // Task 15: the keys and the colours they were given, one key colour command each.
  std::vector<KeyColour> key_colours{};
  // Task 23: the application version to install, as the update check found it, and the
  // number of the user's consent to it (from 1), so that the job's second run as a
  // device job does not download the same package again.
  std::wstring update_version{};
  int update_request = 0;
  // Task 22: the firmware image, as the user chose it or the one that ships.
  std::filesystem::path firmware_file{};

  friend bool operator==(const TaskArguments&, const TaskArguments&) = default;
};

// One entry of the worker's queue: a task code of task_codes.h and its arguments.
struct Task {
  Task() = default;
  // A code alone is a task without arguments.
  Task(int task_code, TaskArguments task_arguments = {})  // NOLINT(google-explicit-constructor)
      : code(task_code), arguments(std::move(task_arguments)) {}

  int code = 0;
  TaskArguments arguments;

  friend bool operator==(const Task&, const Task&) = default;
};

}  // namespace quorvex
