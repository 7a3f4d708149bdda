#pragma once
// The lighting service over the shipped layout, a profile database with the default
// profiles and the simulated keyboard (protocol_fixture.h), with the worker's part played
// by the test: a waiting queue that follows each task's queue rule, and the jobs run in
// order.

#include <sqlite3.h>

#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "db/profile_database.h"
#include "lighting/lighting_jobs.h"
#include "lighting/lighting_tasks.h"
#include "protocol/protocol_fixture.h"

namespace quorvex::testing {

inline constexpr int kKeyA = 0x04, kKeyB = 0x05, kKeyC = 0x06, kKeyEsc = 0x29;
inline constexpr int kNotInLayout = 0x73;  // F24: no colour index in the shipped layout

// The worker's queue as the lighting tasks expect it.
struct WaitingTasks {
  void Add(const LightingTaskRequest& request) {
    if (request.rule == QueueRule::kFoldIntoWaiting) {
      for (LightingTask& waiting : tasks) {
        if (FoldInto(waiting, request.task)) return;
      }
    }
    tasks.push_back(request.task);
  }
  void Add(const std::vector<LightingTaskRequest>& requests) {
    for (const auto& request : requests) Add(request);
  }
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const auto& task : tasks) codes.push_back(TaskCodeOf(task));
    return codes;
  }
  std::vector<LightingTask> tasks;
};

class LightingTest : public ProtocolTest {
 protected:
  // Runs one task's job as the worker would; the read or sent keys are kept.
  LightingResult Run(const LightingTask& task) {
    return std::visit(
        [this](const auto& t) {
          using Task = std::decay_t<decltype(t)>;
          if constexpr (std::is_same_v<Task, LightingModeTask>) {
            return RunLightingModeTask(db_, channel_, t);
          } else if constexpr (std::is_same_v<Task, CustomModeTask>) {
            return RunCustomModeTask(db_, channel_, t);
          } else if constexpr (std::is_same_v<Task, ReadKeyColoursTask>) {
            last_read_ = RunReadKeyColoursTask(db_, channel_, t, layout_.keyCodeByIndex);
            return last_read_.result;
          } else {
            last_sent_ = RunKeyColourTask(channel_, t, layout_.colorIndexByCode);
            return last_sent_.result;
          }
        },
        task);
  }
  std::vector<LightingResult> Run(const std::vector<LightingTaskRequest>& requests) {
    std::vector<LightingResult> results;
    for (const auto& request : requests) results.push_back(Run(request.task));
    return results;
  }

  LightRecord Row(int zone, int mode) {
    LightRecord row;
    EXPECT_TRUE(db_.ReadLightRow(profile_, zone, mode, row)) << zone << "/" << mode;
    return row;
  }
  std::wstring EnableLight() {
    std::wstring value;
    EXPECT_TRUE(db_.ReadConfigValue(profile_, L"enable_light", value));
    return value;
  }
  // The stored copy of the per-key colours, as (key code, colour) in row order.
  std::vector<std::pair<int, int>> StoredCopy() const {
    std::vector<std::pair<int, int>> rows;
    const auto file = ProfileDatabase::DatabaseFile(home_.DataHome(), L"K104");
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* statement = nullptr;
      sqlite3_prepare_v2(handle,
                         "SELECT key_code, key_rgb FROM t_userlightrgb_data WHERE profile = ? "
                         "AND userlight_id = 128 ORDER BY userlightrgb_id",
                         -1, &statement, nullptr);
      sqlite3_bind_int(statement, 1, profile_);
      while (sqlite3_step(statement) == SQLITE_ROW) {
        rows.emplace_back(sqlite3_column_int(statement, 0), sqlite3_column_int(statement, 1));
      }
      sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return rows;
  }

  // Gives a key a colour in the simulated keyboard's table, outside the code under test.
  void PokeKeyColour(int key_code, ColourValue colour) {
    const int offset = 3 * layout_.colorIndexByCode.at(key_code);
    SendRaw({0x06, 0x14, 0x03, static_cast<uint8_t>(offset & 0xFF),
             static_cast<uint8_t>(offset >> 8), 0, 0, 0, RedOf(colour), GreenOf(colour),
             BlueOf(colour)});
  }
  ColourValue SimKeyColour(int key_code) const {
    const auto& table = simulator_->State().key_colours;
    const std::size_t at = 3 * static_cast<std::size_t>(layout_.colorIndexByCode.at(key_code));
    return ColourFromRgb(table[at], table[at + 1], table[at + 2]);
  }
  // The command byte of every report written since the last ClearTraffic.
  std::vector<int> CommandsWritten() const {
    std::vector<int> commands;
    for (const auto& p : Written()) commands.push_back(p[1]);
    return commands;
  }

  KeyColoursRead last_read_;
  KeyColoursSent last_sent_;
};

}  // namespace quorvex::testing
