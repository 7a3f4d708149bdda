#include "lighting/lighting_jobs.h"

#include <optional>
#include <utility>

#include "app/trace.h"
#include "db/profile_database.h"
#include "lighting/custom_lighting.h"
#include "lighting/light_modes.h"
#include "lighting/lighting_tasks.h"

namespace quorvex {

namespace {

LightingResult FromSend(LightingSendResult result) {
  switch (result) {
    case LightingSendResult::kSent:
      return LightingResult::kDone;
    case LightingSendResult::kSkipped:
      return LightingResult::kNothingToDo;
    case LightingSendResult::kNoDevice:
      return LightingResult::kNoKeyboard;
    case LightingSendResult::kNoReply:
      break;
  }
  return LightingResult::kNoReply;
}

LightingResult FromExchange(ExchangeResult result) {
  switch (result) {
    case ExchangeResult::kReplied:
      return LightingResult::kDone;
    case ExchangeResult::kNoDevice:
      return LightingResult::kNoKeyboard;
    case ExchangeResult::kNoReply:
      break;
  }
  return LightingResult::kNoReply;
}

}  // namespace

LightingResult RunLightingModeTask(ProfileDatabase& db, CommandChannel& channel,
                                   const TaskArguments& task) {
  if (task.mode == kPerKeyLightingMode) return LightingResult::kNothingToDo;
  LightRecord row;
  if (!db.ReadLightRow(task.profile_id, task.zone, task.mode, row)) {
    Trace("ApplyLightingMode: no row of zone %d mode %d\n", task.zone, task.mode);
    return LightingResult::kNoRow;
  }
  return FromSend(ApplyLightingMode(channel, task.zone, ParametersOf(row)));
}

LightingResult RunCustomModeTask(ProfileDatabase& db, CommandChannel& channel,
                                 const TaskArguments& task) {
  LightRecord row;
  if (!db.ReadLightRow(task.profile_id, kBacklightZone, kPerKeyLightingMode, row)) {
    Trace("ApplyCustomMode: no row of the per-key mode\n");
    return LightingResult::kNoRow;
  }
  return FromSend(ApplyCustomMode(channel, ParametersOf(row)));
}

KeyColoursRead RunReadKeyColoursTask(ProfileDatabase& db, CommandChannel& channel,
                                     const TaskArguments& task,
                                     const std::map<int, int>& key_code_by_index) {
  KeyColoursRead read;
  const KeyColourTableRead table = ReadKeyColours(channel);
  read.chunks_read = table.chunks_read;
  if (!table.Complete()) {
    Trace("ReadKeyColours: %d of %zu chunks\n", table.chunks_read, kKeyColourChunks);
    read.result = FromExchange(table.stopped_by);
    return read;
  }
  read.keys = KeyColoursFromTable(table.table, key_code_by_index);
  read.result = StoreKeyColours(db, task.profile_id, std::span<const KeyColour>(read.keys));
  return read;
}

KeyColoursSent RunKeyColourTask(CommandChannel& channel, const TaskArguments& task,
                                const std::map<int, int>& colour_index_by_code) {
  KeyColoursSent sent;
  for (const KeyColour& key : task.key_colours) {
    const LightingSendResult result = WriteKeyColour(channel, key, colour_index_by_code);
    if (result == LightingSendResult::kSkipped) {
      sent.no_index.push_back(key.key_code);
      continue;
    }
    sent.result = FromSend(result);
    if (result != LightingSendResult::kSent) break;
    sent.sent.push_back(key.key_code);
  }
  return sent;
}

KeyColoursSent RunStoredKeyColoursTask(ProfileDatabase& db, CommandChannel& channel, int profile_id,
                                       const std::map<int, int>& colour_index_by_code) {
  std::optional<std::vector<KeyColour>> stored = ReadKeyColours(db, profile_id);
  if (!stored) {
    KeyColoursSent sent;
    sent.result = LightingResult::kNotStored;
    return sent;
  }
  return RunKeyColourTask(channel, KeyColourTask(profile_id, std::move(*stored)).arguments,
                          colour_index_by_code);
}

}  // namespace quorvex
