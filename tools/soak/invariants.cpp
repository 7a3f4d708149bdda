#include "invariants.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

#include "app/text_file.h"
#include "app/utf8.h"
#include "db/records.h"
#include "macro/macro_image_events.h"
#include "profile/profile_file_format.h"
#include "profile/profile_file_result.h"
#include "protocol/colour_value.h"
#include "remap/key_function_codec.h"

namespace quorvex::soak {

namespace {

constexpr int kMostProfiles = 10;
constexpr int kKeyLayers = 4;
constexpr int kFnKey = 0xFF;

// A read-only connection that the checks share; closed at the end.
class Database {
 public:
  explicit Database(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      sqlite3_close(db_);
      db_ = nullptr;
    }
  }
  ~Database() { sqlite3_close(db_); }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  bool Open() const { return db_ != nullptr; }
  std::string Error() const { return db_ ? sqlite3_errmsg(db_) : "cannot open"; }

  // Calls `row` for every row of `sql`; false when the statement failed.
  template <typename Row>
  bool Each(const char* sql, Row row) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) row(statement);
    sqlite3_finalize(statement);
    return step == SQLITE_DONE;
  }

 private:
  sqlite3* db_ = nullptr;
};

std::string Text(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

std::string CellText(const Cell& cell) {
  char text[64];
  std::snprintf(text, sizeof text, "profile %d layer %d key 0x%02x", cell.profile, cell.layer,
                cell.key);
  return text;
}

FunctionBytes KeyboardEntry(const sim::SimState& keyboard, int layer, int index) {
  const auto& table = keyboard.key_tables.at(static_cast<std::size_t>(layer));
  const std::size_t offset = 4 * static_cast<std::size_t>(index);
  return Normalised({table[offset], table[offset + 1], table[offset + 2], table[offset + 3]});
}

std::string LightingText(const sim::SimLighting& l) {
  char text[160];
  std::snprintf(text, sizeof text,
                "mode %u brightness %u speed %u direction %u single colour %u colour index %u "
                "hsv %u/%u/%u",
                l.mode, l.brightness, l.speed, l.direction, l.single_colour, l.colour_index, l.hue,
                l.saturation, l.value);
  return text;
}

// The active profile's lighting rows against the keyboard, after each zone was sent
// again: a zone shows its active mode (0 while lighting is off) with that row's values.
void CheckLighting(const Database& db, int profile, const sim::SimState& keyboard,
                   std::vector<std::string>& violations) {
  constexpr int kPerKeyMode = 128;
  constexpr uint8_t kKeyboardPerKeyMode = 0x0E;
  char sql[200];
  std::snprintf(sql, sizeof sql,
                "SELECT value FROM t_config_data WHERE profile = %d AND key = 'enable_light'",
                profile);
  bool enabled = true;
  db.Each(sql, [&](sqlite3_stmt* s) { enabled = Text(s, 0) == "1"; });
  std::snprintf(sql, sizeof sql,
                "SELECT type, mode, brightness, speed, direction, colorful, colorindex, "
                "color_value, status FROM t_light_data WHERE profile = %d",
                profile);
  std::vector<LightRecord> rows;
  db.Each(sql, [&](sqlite3_stmt* s) {
    LightRecord row;
    row.group = sqlite3_column_int(s, 0);
    row.mode = sqlite3_column_int(s, 1);
    row.brightness = sqlite3_column_int(s, 2);
    row.speed = sqlite3_column_int(s, 3);
    row.direction = sqlite3_column_int(s, 4);
    row.colorful = sqlite3_column_int(s, 5);
    row.color_index = sqlite3_column_int(s, 6);
    row.color_value = sqlite3_column_int(s, 7);
    row.status = sqlite3_column_int(s, 8);
    rows.push_back(row);
  });
  if (rows.empty()) return;  // the profile's lighting was never looked at
  for (int zone = 0; zone < static_cast<int>(keyboard.lighting.size()); ++zone) {
    int mode = 0;
    for (const LightRecord& row : rows) {
      if (row.group == zone && row.status == 1 && enabled) mode = row.mode;
    }
    const auto row = std::ranges::find_if(
        rows, [&](const LightRecord& r) { return r.group == zone && r.mode == mode; });
    const std::string where =
        "lighting zone " + std::to_string(zone) + " of profile " + std::to_string(profile);
    if (row == rows.end()) {
      violations.push_back(where + ": no row of mode " + std::to_string(mode));
      continue;
    }
    const HsvBytes hsv = ColourToHsv(ColourFromStored(row->color_value));
    sim::SimLighting expected;
    expected.mode = mode == kPerKeyMode ? kKeyboardPerKeyMode : static_cast<uint8_t>(mode);
    expected.brightness = static_cast<uint8_t>(row->brightness);
    expected.speed = static_cast<uint8_t>(row->speed);
    expected.direction = static_cast<uint8_t>(row->direction);
    expected.single_colour = row->colorful == 0 ? 1 : 0;
    expected.colour_index =
        zone == 1 && (mode == 3 || mode == 4) ? static_cast<uint8_t>(row->color_index) : 0;
    expected.hue = hsv.hue;
    expected.saturation = hsv.saturation;
    expected.value = hsv.value;
    const sim::SimLighting& shown = keyboard.lighting.at(static_cast<std::size_t>(zone));
    if (shown != expected) {
      violations.push_back(where + ": database " + LightingText(expected) + ", keyboard " +
                           LightingText(shown));
    }
  }
}

}  // namespace

FunctionBytes Normalised(FunctionBytes bytes) {
  if (bytes == FunctionBytes{0x20, 0, 0, 0}) return {};
  return bytes;
}

std::string BytesText(const FunctionBytes& bytes) {
  char text[16];
  std::snprintf(text, sizeof text, "%02x %02x %02x %02x", bytes[0], bytes[1], bytes[2], bytes[3]);
  return text;
}

namespace {

// The macro memory the library's image gives, against the keyboard's. Macros without
// events have table entries no key can reach (an empty macro cannot be assigned), so
// only the entries of macros with events count, and the events themselves.
void CheckMacroMemory(const Database& db, const sim::SimState& keyboard,
                      std::vector<std::string>& violations) {
  std::vector<int> ids;
  if (!db.Each("SELECT macro_id FROM t_macro_data ORDER BY macro_id",
               [&](sqlite3_stmt* s) { ids.push_back(sqlite3_column_int(s, 0)); })) {
    violations.push_back("the macros cannot be read: " + db.Error());
    return;
  }
  std::map<int, std::vector<MacroEventRecord>> events;
  if (!db.Each("SELECT macro_id, type, value, delay_time, desc FROM t_macrorecord "
               "ORDER BY macro_id, record_index",
               [&](sqlite3_stmt* s) {
                 MacroEventRecord event;
                 event.macro_id = sqlite3_column_int(s, 0);
                 event.type = sqlite3_column_int(s, 1);
                 event.value = sqlite3_column_int(s, 2);
                 event.delay = sqlite3_column_int(s, 3);
                 event.text = FromUtf8(Text(s, 4));
                 events[event.macro_id].push_back(std::move(event));
               })) {
    violations.push_back("the macro events cannot be read: " + db.Error());
    return;
  }
  std::vector<std::vector<MacroEventRecord>> library;
  for (int id : ids) library.push_back(events[id]);
  const MacroImage image = BuildLibraryImage(library);
  const auto entry = [](const auto& bytes, std::size_t slot) {
    return bytes[2 * slot] | bytes[2 * slot + 1] << 8;
  };
  for (std::size_t slot = 0; slot < library.size() && slot < kMacroImageSlots; ++slot) {
    if (library[slot].empty()) continue;
    if (entry(image.bytes, slot) != entry(keyboard.macros, slot)) {
      violations.push_back("macro " + std::to_string(ids[slot]) + " (slot " + std::to_string(slot) +
                           "): keyboard offset " + std::to_string(entry(keyboard.macros, slot)) +
                           ", library " + std::to_string(entry(image.bytes, slot)));
    }
  }
  for (std::size_t at = kMacroOffsetTableBytes; at < image.length; ++at) {
    if (image.bytes[at] != keyboard.macros[at]) {
      violations.push_back("macro memory byte " + std::to_string(at) + ": keyboard " +
                           std::to_string(keyboard.macros[at]) + ", library " +
                           std::to_string(image.bytes[at]));
      break;
    }
  }
}

}  // namespace

std::vector<std::string> CheckInvariants(const CheckInput& input) {
  std::vector<std::string> violations;
  Database db(input.database);
  if (!db.Open()) {
    violations.push_back("the database cannot be opened: " + db.Error());
    return violations;
  }

  std::string integrity;
  if (!db.Each("PRAGMA integrity_check", [&](sqlite3_stmt* s) { integrity += Text(s, 0); }) ||
      integrity != "ok") {
    violations.push_back("integrity_check: " + (integrity.empty() ? db.Error() : integrity));
  }

  int profiles = 0;
  std::vector<int> active;
  std::set<int> profile_ids;
  db.Each("SELECT profile, status FROM t_profile_data", [&](sqlite3_stmt* s) {
    ++profiles;
    profile_ids.insert(sqlite3_column_int(s, 0));
    if (sqlite3_column_int(s, 1) == 1) active.push_back(sqlite3_column_int(s, 0));
  });
  if (profiles > kMostProfiles) {
    violations.push_back(std::to_string(profiles) + " profiles, more than " +
                         std::to_string(kMostProfiles));
  }
  if (active.size() != 1) {
    violations.push_back(std::to_string(active.size()) + " active profiles instead of one");
  }

  std::vector<MacroRecord> macros;
  db.Each("SELECT macro_id, name FROM t_macro_data", [&](sqlite3_stmt* s) {
    MacroRecord macro;
    macro.id = sqlite3_column_int(s, 0);
    macros.push_back(macro);
  });

  // Every stored key function, as the keyboard would hold it.
  std::map<Cell, FunctionBytes> stored;
  const bool mappings_read = db.Each(
      "SELECT profile, fn_layer, key_code, macro_type, macro_value, macro_value2, macro_value3 "
      "FROM t_key_macro_data",
      [&](sqlite3_stmt* s) {
        KeyMappingRecord record;
        record.profile = sqlite3_column_int(s, 0);
        record.fn_layer = sqlite3_column_int(s, 1);
        record.key_code = sqlite3_column_int(s, 2);
        record.function_type = sqlite3_column_int(s, 3);
        record.function_value = sqlite3_column_int(s, 4);
        record.function_value2 = sqlite3_column_int(s, 5);
        record.function_value3 = sqlite3_column_int(s, 6);
        stored[{record.profile, record.fn_layer, record.key_code}] =
            Normalised(EncodeKeyFunction(record, macros).Bytes());
      });
  if (!mappings_read) {
    violations.push_back("the key mappings cannot be read: " + db.Error());
    return violations;
  }

  // The active profile and the keyboard agree on every layer the keyboard reports.
  if (active.size() == 1) {
    const bool imported =
        input.any_profile_imported || input.imported_profiles.count(active.front()) != 0;
    const int layers = std::clamp(input.keyboard.layer_count, 0, kKeyLayers);
    for (int layer = 0; layer < layers; ++layer) {
      for (const auto& [code, index] : input.key_index_by_code) {
        // The Fn key itself is not the keyboard's to remap.
        if (index < 0 || index >= 128 || code == kFnKey) continue;
        const Cell cell{active.front(), layer, code};
        const auto found = stored.find(cell);
        const FunctionBytes keyboard = KeyboardEntry(input.keyboard, layer, index);
        if (found == stored.end()) {
          if (imported) continue;
          violations.push_back(CellText(cell) + ": no record (keyboard " + BytesText(keyboard) +
                               ")");
        } else if (found->second != keyboard) {
          violations.push_back(CellText(cell) + ": database " + BytesText(found->second) +
                               ", keyboard " + BytesText(keyboard));
        }
      }
    }
  }

  if (active.size() == 1) CheckLighting(db, active.front(), input.keyboard, violations);

  // What successful commands stored is still there.
  for (const auto& [cell, expectation] : input.expectations) {
    const auto found = stored.find(cell);
    if (profile_ids.count(cell.profile) == 0) continue;  // deleted by a command that failed
    if (found == stored.end()) {
      violations.push_back(CellText(cell) + ": no record, although a command stored one");
      continue;
    }
    if (expectation.allowed.count(found->second) != 0) continue;
    std::string allowed;
    for (const FunctionBytes& bytes : expectation.allowed) {
      allowed += (allowed.empty() ? "" : " or ") + BytesText(bytes);
    }
    std::string by;
    for (const std::string& command : expectation.by) by += (by.empty() ? "" : "; ") + command;
    violations.push_back(CellText(cell) + ": stored " + BytesText(found->second) + ", expected " +
                         allowed + " from: " + by);
  }
  CheckMacroMemory(db, input.keyboard, violations);

  for (const std::filesystem::path& file : input.profile_files) {
    if (!std::filesystem::exists(file)) continue;
    const std::optional<std::string> bytes = ReadTextFile(file);
    if (!bytes) {
      violations.push_back(file.filename().string() + ": cannot be read");
      continue;
    }
    const ParsedProfileFile parsed = ParseProfileDocument(*bytes);
    if (!parsed.result.ok()) {
      violations.push_back(file.filename().string() + ": not a whole profile file: " +
                           ToUtf8(ProfileFileProblemText(parsed.result)));
    }
  }
  return violations;
}

}  // namespace quorvex::soak
