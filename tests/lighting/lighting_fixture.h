#pragma once
// The lighting service over the shipped layout, a profile database with the default
// profiles and the simulated keyboard (protocol_fixture.h), with the worker's part played
// by the test: the jobs run in order.

#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

#include "db/profile_database.h"
#include "lighting/lighting_jobs.h"
#include "lighting/lighting_tasks.h"
#include "support/protocol_fixture.h"

namespace quorvex::testing {

inline constexpr int kKeyA = 0x04, kKeyB = 0x05, kKeyC = 0x06, kKeyEsc = 0x29;
inline constexpr int kNotInLayout = 0x73;  // F24: no colour index in the shipped layout

class LightingTest : public ProtocolTest {
 protected:
  // Runs one task's job as the worker would; the read or sent keys are kept.
  LightingResult Run(const Task& task) {
    switch (task.code) {
      case kTaskSendLightingMode:
        return RunLightingModeTask(db_, channel_, task.arguments);
      case kTaskSendCustomLighting:
        return RunCustomModeTask(db_, channel_, task.arguments);
      case kTaskReadKeyColours:
        last_read_ = RunReadKeyColoursTask(db_, channel_, task.arguments, layout_.keyCodeByIndex);
        return last_read_.result;
      case kTaskSendKeyColour:
        last_sent_ = RunKeyColourTask(channel_, task.arguments, layout_.colorIndexByCode);
        return last_sent_.result;
      default:
        ADD_FAILURE() << "not a lighting task: " << task.code;
        return LightingResult::kNothingToDo;
    }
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
