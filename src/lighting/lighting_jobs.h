#pragma once
// The worker side of the lighting tasks: each job takes the values its task carries,
// reads what it needs from the profile and talks to the keyboard. Worker thread only;
// nothing here touches the window: the caller shows what a job gives back.

#include <map>
#include <vector>

#include "controller/task_arguments.h"
#include "lighting/lighting_result.h"
#include "protocol/command_channel.h"

namespace quorvex {

class ProfileDatabase;

// Task 13: the stored row of the task's (profile, zone, mode) with 0x16 and 0x0B. kNothingToDo for
// the per-key mode, kNoRow (nothing sent) without a row.
[[nodiscard]] LightingResult RunLightingModeTask(ProfileDatabase& db, CommandChannel& channel,
                                                 const TaskArguments& task);

// Task 12: the per-key mode with the profile's mode-128 row of zone 0; kNoRow (nothing
// sent) without one.
[[nodiscard]] LightingResult RunCustomModeTask(ProfileDatabase& db, CommandChannel& channel,
                                               const TaskArguments& task);

struct KeyColoursRead {
  LightingResult result = LightingResult::kNoKeyboard;
  // The keyboard's colour of every key the layout places in its table, in index order;
  // empty unless the whole table was read. The key view shows these (after showing
  // every key black while the table is read).
  std::vector<KeyColour> keys;
  int chunks_read = 0;
};

// Task 14: reads the keyboard's per-key colour table; when every chunk came back, the
// profile's stored copy is replaced by one row per key. A table not read to the end
// leaves the stored copy as it was. kNotStored when the keyboard's colours were read
// (and are given) but could not be stored.
[[nodiscard]] KeyColoursRead RunReadKeyColoursTask(ProfileDatabase& db, CommandChannel& channel,
                                                   const TaskArguments& task,
                                                   const std::map<int, int>& key_code_by_index);

struct KeyColoursSent {
  LightingResult result = LightingResult::kNothingToDo;
  std::vector<int> sent;      // key codes the keyboard took, in task order
  std::vector<int> no_index;  // key codes without a colour index: never sent
};

// Task 15: one 0x14 per key with a colour index, in the task's order, stopping at the
// first one the keyboard did not take. kNothingToDo when no key has a colour index.
[[nodiscard]] KeyColoursSent RunKeyColourTask(CommandChannel& channel, const TaskArguments& task,
                                              const std::map<int, int>& colour_index_by_code);

// A profile that became active in the per-key mode: its stored copy of the key colours
// to the keyboard, one 0x14 per key as task 15 sends them, in the order stored.
// kNotStored (nothing sent) when the copy could not be read; kNothingToDo when it holds
// no key with a colour index.
[[nodiscard]] KeyColoursSent RunStoredKeyColoursTask(
    ProfileDatabase& db, CommandChannel& channel, int profile_id,
    const std::map<int, int>& colour_index_by_code);

}  // namespace quorvex
