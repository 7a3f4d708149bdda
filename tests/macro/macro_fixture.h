#pragma once
// The macro service over a database with the default profiles of the shipped layout and
// a simulated keyboard (the protocol tests' fixture), with helpers to fill macros.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/profile_database.h"
#include "macro/macro_editor.h"
#include "macro/macro_library.h"
#include "support/protocol_fixture.h"

namespace quorvex::testing {

class MacroTest : public ProtocolTest {
 protected:
  // The library's ids in order.
  std::vector<int> MacroIds() {
    std::vector<MacroRecord> macros;
    db_.ReadAllMacros(macros);
    std::vector<int> ids;
    for (const MacroRecord& macro : macros) ids.push_back(macro.id);
    return ids;
  }

  // `count` press events stored for the macro, written as an import would (no checks).
  void StoreEvents(int macro_id, int count) {
    std::vector<MacroEventRecord> records;
    for (int i = 0; i < count; ++i) {
      records.push_back(ToRecord(KeyEvent('A' + i % 26, false), macro_id, i));
    }
    ASSERT_TRUE(db_.ReplaceMacroEvents(macro_id, records));
  }

  std::vector<MacroEvent> StoredEvents(int macro_id) {
    return ReadMacroEvents(db_, macro_id).value_or(std::vector<MacroEvent>{});
  }

  // Loads the library into the editor (the defaults in a new database).
  void Load(MacroEditor& editor) {
    const MacroOutcome loaded = editor.LoadMacroLibrary();
    ASSERT_EQ(loaded.status, MacroStatus::kDone);
  }
};

}  // namespace quorvex::testing
