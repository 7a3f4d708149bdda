// quorvexctl against the simulated keyboard: what reaches the keyboard's key tables,
// what a second process reads back, the interfaces and information it reports, the
// trace file, and the refusals when the keyboard cannot be used.

#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <sstream>

#include "app/utf8.h"
#include "cli_runner.h"
#include "model/keyboard_layout.h"
#include "protocol/colour_value.h"
#include "remap/key_function_category.h"

namespace quorvex::testing {
namespace {

using Args = std::vector<std::string>;
using Entry = std::array<uint8_t, 4>;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

Args Simulated(Args args) {
  args.insert(args.begin(), "--simulate");
  return args;
}

class CliKeyboardTest : public CliTest {
 protected:
  CliKeyboardTest() : layout_(LoadKeyboardLayout(KeyboardLayoutPath(0x1209, 0x0001))) {
    EXPECT_TRUE(layout_.usable);
  }

  CliResult Sim(const Args& args) { return Run(Simulated(args)); }
  CliResult SimOk(const Args& args) { return Ok(Simulated(args)); }

  // The 4 bytes of a key's entry in the simulated keyboard's table of a layer.
  Entry KeyboardEntry(int layer, int key_code) {
    const int index = layout_.keyIndexByCode.at(key_code);
    const sim::SimState state = SimState();
    const auto& table = state.key_tables[layer];
    const std::size_t at = std::size_t{4} * index;
    return {table[at], table[at + 1], table[at + 2], table[at + 3]};
  }

  // A key's colour in the simulated keyboard's per-key table.
  ColourValue KeyboardColour(int key_code, const sim::SimState& state) {
    const std::size_t at = 3 * static_cast<std::size_t>(layout_.colorIndexByCode.at(key_code));
    return ColourFromRgb(state.key_colours[at], state.key_colours[at + 1],
                         state.key_colours[at + 2]);
  }
  ColourValue KeyboardColour(int key_code) { return KeyboardColour(key_code, SimState()); }

  KeyMappingRecord Stored(int profile, int layer, int key_code) {
    KeyMappingRecord record;
    EXPECT_TRUE(Database().ReadKeyMapping(profile, layer, key_code, record));
    return record;
  }

  KeyboardLayout layout_;
};

TEST_F(CliKeyboardTest, KeysSetReachesTheKeyboardAndASecondProcessReadsItBack) {
  SimOk({"keys", "set", "A", "key:Esc", "--layer", "1"});
  EXPECT_EQ(KeyboardEntry(1, 0x04), (Entry{0x20, 0x00, 0x29, 0x00}));
  EXPECT_EQ(KeyboardEntry(0, 0x04), (Entry{0x20, 0x00, 0x04, 0x00}));  // layer 0 stays

  // The database drifts (another program); the keyboard is what a listing shows.
  KeyMappingRecord stale = Stored(1, 1, 0x04);
  stale.function_type = kFunctionMouse;
  stale.function_value = 0x5A;
  ASSERT_TRUE(Database().UpdateKeyMapping(stale));

  const Json::Value keys = ParseJson(SimOk({"--json", "keys", "get", "--layer", "1"}).out);
  bool found = false;
  for (const Json::Value& key : keys) {
    if (key["code"].asInt() != 0x04) continue;
    found = true;
    EXPECT_EQ(key["description"].asString(), "Esc");
    EXPECT_EQ(key["function"].asString(), "key:0x29");
    EXPECT_EQ(key["layer"].asInt(), 1);
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(Stored(1, 1, 0x04).function_type, kFunctionKey);
}

TEST_F(CliKeyboardTest, EveryKindOfFunctionIsEncodedForTheKeyboard) {
  SimOk({"sim", "layers", "3"});
  Ok({"profile", "list"});
  MacroEventRecord event;
  event.macro_id = Database().InsertMacro(L"Mine");
  event.type = 2;
  ASSERT_TRUE(Database().InsertMacroEvents({event}));
  struct Case {
    std::string key, function;
    int key_code;
    Entry entry;
  };
  const Case cases[] = {
      {"B", "combo:LCtrl+C", 0x05, {0x20, 0x01, 0x06, 0x00}},
      {"C", "combo:RShift", 0x06, {0x20, 0x20, 0x00, 0x00}},
      {"D", "mouse:0x5c", 0x07, {0x10, 0x02, 0x00, 0x00}},
      {"E", "mouse:0x61", 0x08, {0x10, 0x00, 0x00, 0xFF}},
      {"F", "media:0x68", 0x09, {0x30, 0xE9, 0x00, 0x00}},
      {"G", "shortcut:0x9a", 0x0A, {0x20, 0x04, 0x2B, 0x00}},
      {"H", "kbfn:9", 0x0B, {0x1F, 0x09, 0x00, 0x00}},
      {"J", "macro:1:0:3", 0x0D, {0x60, 0x00, 0x03, 0x00}},
      {"K", "macro:1:2", 0x0E, {0x60, 0x00, 0x00, 0x02}},
      {"L", "key:RWin", 0x0F, {0x20, 0x80, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    SimOk({"keys", "set", c.key, c.function, "--layer", "2"});
    EXPECT_EQ(KeyboardEntry(2, c.key_code), c.entry) << c.function;
  }
  // A layer the keyboard does not report is refused before anything is stored.
  const CliResult beyond = Sim({"keys", "set", "B", "key:Esc", "--layer", "3"});
  EXPECT_EQ(beyond.status, 1) << beyond;
  EXPECT_EQ(beyond.err, "quorvexctl: the keyboard has no layer 3 (it has layers 0 to 2)\n");
  EXPECT_EQ(Stored(1, 3, 0x05).function_value, 0);
}

// The keyboard holds the active profile's keys and lighting: switching profiles (or
// adding one) gives it the new profile's, so reading the keyboard back never stores the
// old ones into it.
TEST_F(CliKeyboardTest, AProfileSwitchGivesTheKeyboardTheProfilesKeys) {
  SimOk({"keys", "set", "A", "key:B"});
  SimOk({"keys", "set", "A", "key:C", "--profile", "2"});
  SimOk({"light", "mode", "5", "--profile", "2"});
  EXPECT_NE(SimState().lighting.at(0).mode, 5) << "another profile's lighting is only stored";
  SimOk({"profile", "activate", "2"});
  EXPECT_EQ(KeyboardEntry(0, 0x04), (Entry{0x20, 0x00, 0x06, 0x00}));
  EXPECT_EQ(SimState().lighting.at(0).mode, 5);
  SimOk({"keys", "get"});
  EXPECT_EQ(Stored(2, 0, 0x04).function_value, 0x06);
  EXPECT_EQ(Stored(1, 0, 0x04).function_value, 0x05);

  SimOk({"profile", "activate", "1"});
  EXPECT_EQ(KeyboardEntry(0, 0x04), (Entry{0x20, 0x00, 0x05, 0x00}));
  SimOk({"profile", "add"});
  EXPECT_EQ(KeyboardEntry(0, 0x04), (Entry{0x20, 0x00, 0x04, 0x00})) << "a new profile's default";
  EXPECT_EQ(Stored(1, 0, 0x04).function_value, 0x05);
}

// The keyboard's per-key table holds the colours of the profile it had before: a
// profile in the per-key mode gives it its own when it becomes active.
TEST_F(CliKeyboardTest, AProfileSwitchGivesTheKeyboardTheProfilesKeyColours) {
  const ColourValue factory_b = KeyboardColour(0x05, FreshSimState());
  SimOk({"light", "keys", "set", "A=FF0000"});
  SimOk({"profile", "activate", "2"});
  // Profile 2 enters the per-key mode with what the keyboard shows, A red.
  SimOk({"light", "keys", "set", "A=0000FF", "B=00FF00"});

  SimOk({"profile", "activate", "1"});
  EXPECT_EQ(KeyboardColour(0x04), 0x0000FFu) << "red";
  EXPECT_EQ(KeyboardColour(0x05), factory_b);
  SimOk({"profile", "activate", "2"});
  EXPECT_EQ(KeyboardColour(0x04), 0xFF0000u) << "blue";
  EXPECT_EQ(KeyboardColour(0x05), 0x00FF00u) << "green";
}

// An imported file names some keys; the others get a new profile's defaults, which the
// keyboard then takes in place of the previous profile's functions.
TEST_F(CliKeyboardTest, AnImportedProfileGivesTheKeyboardDefaultsForKeysTheFileLeavesOut) {
  SimOk({"keys", "set", "B", "key:C"});
  const std::string file = (home_.Root() / "one-key.xml").string();
  WriteFile(file,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<profile><profileinfo name=\"One\"/>"
            "<key_macro><item fn_layer=\"0\" key_code=\"4\" layout_value=\"4\" "
            "layout_desc=\"A\" macro_type=\"2\" macro_value=\"5\" macro_desc=\"B\"/>"
            "</key_macro></profile>");
  SimOk({"profile", "import", file});
  EXPECT_EQ(KeyboardEntry(0, 0x04), (Entry{0x20, 0x00, 0x05, 0x00})) << "the file's A";
  EXPECT_EQ(KeyboardEntry(0, 0x05), (Entry{0x20, 0x00, 0x05, 0x00})) << "B's default";
  EXPECT_EQ(Stored(4, 0, 0x06).function_value, 0x06) << "C's default row";
}

// A modifier given as the combination's key joins the modifiers: what is shown is what
// the keyboard does.
TEST_F(CliKeyboardTest, AModifierAsTheCombinationsKeyJoinsTheModifiers) {
  SimOk({"keys", "set", "D", "combo:LCtrl+R-Alt"});
  EXPECT_EQ(KeyboardEntry(0, 0x07), (Entry{0x20, 0x41, 0x00, 0x00}));
  const KeyMappingRecord stored = Stored(1, 0, 0x07);
  EXPECT_EQ(stored.function_value, 0);
  EXPECT_EQ(stored.function_value2, 0x41);
}

TEST_F(CliKeyboardTest, OnlyTheActiveProfileReachesTheKeyboard) {
  SimOk({"keys", "set", "A", "key:Esc", "--layer", "1", "--profile", "2"});
  EXPECT_EQ(KeyboardEntry(1, 0x04), (Entry{0, 0, 0, 0}));
  EXPECT_EQ(Stored(2, 1, 0x04).function_value, 0x29);
}

TEST_F(CliKeyboardTest, RestoreOneKeyAndALayer) {
  SimOk({"sim", "layers", "3"});
  SimOk({"keys", "set", "A", "key:Esc", "--layer", "1"});
  SimOk({"keys", "set", "F1", "key:Esc", "--layer", "1"});
  SimOk({"keys", "set", "Z", "key:Esc"});

  // One key: the keyboard's default of A on layer 1 is no function.
  SimOk({"keys", "reset", "A", "--layer", "1"});
  EXPECT_EQ(KeyboardEntry(1, 0x04), (Entry{0, 0, 0, 0}));
  EXPECT_EQ(Stored(1, 1, 0x04).function_type, kFunctionNone);

  // The layer: F1 takes its default back in the profile, and the keyboard restores all
  // of its key functions.
  const CliResult all = SimOk({"keys", "reset", "--all", "--layer", "1"});
  EXPECT_TRUE(Contains(all.out, "the keyboard restored all its key functions")) << all;
  const KeyMappingRecord f1 = Stored(1, 1, 0x3A);
  EXPECT_EQ(f1.function_type, kFunctionMultimedia);
  const sim::SimState state = SimState();
  const sim::SimState fresh = FreshSimState();
  EXPECT_EQ(state.key_tables, fresh.key_tables);
  EXPECT_EQ(KeyboardEntry(0, 0x1D), (Entry{0x20, 0x00, 0x1D, 0x00}));
  // The other layers the keyboard restored heal in the profile too.
  EXPECT_EQ(Stored(1, 0, 0x1D).function_value, 0x1D);

  const CliResult layer2 = Sim({"keys", "reset", "A", "--layer", "2"});
  EXPECT_EQ(layer2.status, 1) << layer2;
  EXPECT_TRUE(Contains(layer2.err, "default key functions for layers 0 and 1 only")) << layer2;
}

TEST_F(CliKeyboardTest, DevicesFollowThePluggedInterfaces) {
  Json::Value devices = ParseJson(SimOk({"--json", "devices"}).out);
  ASSERT_EQ(devices.size(), 1u);
  const Json::Value& wired = devices[0];
  for (const char* member :
       {"model", "device_type", "kind", "linked", "battery", "charging", "path"}) {
    EXPECT_TRUE(wired.isMember(member)) << member;
  }
  EXPECT_EQ(wired["model"].asString(), "Velmora K104");
  EXPECT_TRUE(wired["device_type"].isInt());
  EXPECT_EQ(wired["device_type"].asInt(), 101);
  EXPECT_EQ(wired["kind"].asString(), "wired");
  EXPECT_TRUE(wired["linked"].asBool());
  EXPECT_TRUE(wired["battery"].isInt());
  EXPECT_FALSE(wired["charging"].asBool());

  SimOk({"sim", "plug", "receiver"});
  SimOk({"sim", "plug", "second"});
  devices = ParseJson(SimOk({"--json", "devices"}).out);
  std::vector<std::string> kinds;
  for (const Json::Value& device : devices) kinds.push_back(device["kind"].asString());
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<std::string>{"receiver", "second", "wired"}));

  SimOk({"sim", "unplug", "wired"});
  SimOk({"sim", "unplug", "second"});
  SimOk({"sim", "unplug", "receiver"});
  EXPECT_EQ(ParseJson(SimOk({"--json", "devices"}).out).size(), 0u);
  EXPECT_EQ(SimOk({"devices"}).out, "no keyboard interface present\n");
}

TEST_F(CliKeyboardTest, InfoReportsTheSynchronisation) {
  struct Case {
    int firmware;
    std::string caption;
    bool update;
  };
  const Case cases[] = {{99, "v9.99", true}, {100, "v1.00", false}, {1234, "v1.34", false}};
  SimOk({"sim", "layers", "3"});
  for (const Case& c : cases) {
    SimOk({"sim", "firmware", std::to_string(c.firmware)});
    const Json::Value info = ParseJson(SimOk({"--json", "info"}).out);
    EXPECT_EQ(info["firmware_version"].asInt(), c.firmware);
    EXPECT_TRUE(info["firmware_version"].isInt());
    EXPECT_EQ(info["firmware_caption"].asString(), c.caption);
    EXPECT_EQ(info["firmware_update_available"].asBool(), c.update);
    EXPECT_EQ(info["layers"].asInt(), 3);
    const Json::Value& lighting = info["lighting"];
    for (const char* member :
         {"mode", "brightness", "speed", "direction", "colorful", "color_index", "color"}) {
      EXPECT_TRUE(lighting.isMember(member)) << member;
    }
    EXPECT_TRUE(lighting["brightness"].isInt());
    EXPECT_TRUE(std::regex_match(lighting["color"].asString(), std::regex("[0-9A-F]{6}")))
        << lighting["color"].asString();
  }
  const CliResult text = SimOk({"info"});
  EXPECT_TRUE(Contains(text.out, "firmware: 1234 (v1.34)\nlayers: 3\n")) << text;
}

TEST_F(CliKeyboardTest, KeyboardCommandsNeedTheKeyboard) {
  struct Case {
    Args setup;  // sim commands run first
    Args command;
    std::string err;
    bool lists_stored = false;  // keys get lists the stored functions all the same
  };
  const Case cases[] = {
      {{"unplug", "wired"}, {"info"}, "no keyboard connected"},
      {{"unplug", "wired"}, {"keys", "get"}, "warning: no keyboard connected", true},
      {{"drop", "1000"},
       {"keys", "get"},
       "warning: the keyboard did not answer every request; these are the stored key functions",
       true},
      {{"unplug", "wired"},
       {"keys", "set", "A", "key:Esc", "--layer", "1"},
       "no keyboard connected"},
      {{"unplug", "wired"}, {"keys", "reset", "--all"}, "no keyboard connected"},
      {{"drop", "1000"}, {"info"}, "the keyboard did not answer the device information request"},
      {{"drop", "1000"},
       {"keys", "reset", "A"},
       "the keyboard did not answer the device information request"},
      {{"reset"},
       {"--model", "160", "info"},
       "no Velmora K87 connected; found Velmora K104 (--model 101)"},
  };
  for (const Case& c : cases) {
    SimOk({"sim", "reset"});
    Args setup = {"sim"};
    setup.insert(setup.end(), c.setup.begin(), c.setup.end());
    SimOk(setup);
    Ok({"--model", "101", "profile", "list"});
    const std::string database = DatabaseSnapshot();
    const auto tables = SimState().key_tables;
    const CliResult result = Sim(c.command);
    EXPECT_EQ(result.status, 1) << result;
    if (c.lists_stored) {
      EXPECT_NE(result.out.find("0x29   Esc"), std::string::npos) << result;
    } else {
      EXPECT_EQ(result.out, "") << result;
    }
    EXPECT_EQ(result.err, "quorvexctl: " + c.err + "\n") << result;
    EXPECT_EQ(SimState().key_tables, tables) << result;
    if (c.command[0] != "--model") {
      EXPECT_EQ(DatabaseSnapshot(), database) << result;
    }
  }
  // The receiver alone carries commands while its keyboard is linked.
  Ok({"--model", "101", "profile", "list"});
  SimOk({"sim", "reset"});
  SimOk({"sim", "unplug", "wired"});
  SimOk({"sim", "plug", "receiver"});
  SimOk({"keys", "set", "A", "key:Esc", "--layer", "1"});
  EXPECT_EQ(KeyboardEntry(1, 0x04), (Entry{0x20, 0x00, 0x29, 0x00}));
}

TEST_F(CliKeyboardTest, TraceHoldsEveryReport) {
  const std::filesystem::path trace = home_.Root() / "trace.txt";
  SimOk({"--trace-hid", trace.string(), "keys", "set", "A", "key:Esc", "--layer", "1"});
  std::istringstream lines(ReadFile(trace));
  const std::regex format(R"(\d+\.\d{3} [WR] 1209:0001( [0-9a-f]{2}){64})");
  std::vector<std::string> written;
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    EXPECT_TRUE(std::regex_match(line, format)) << line;
    if (line.find(" W ") != std::string::npos)
      written.push_back(line.substr(line.find(" W ") + 13));
  }
  EXPECT_GT(count, 40);
  ASSERT_FALSE(written.empty());
  // The synchronisation starts with the device information, the key write comes last.
  EXPECT_TRUE(written.front().starts_with("06 05 00 00")) << written.front();
  EXPECT_TRUE(written.back().starts_with("06 10 07 00 01 00 01 00 20 00 29 00")) << written.back();

  // Refused input sends nothing.
  const std::filesystem::path quiet = home_.Root() / "quiet.txt";
  EXPECT_EQ(Sim({"--trace-hid", quiet.string(), "keys", "set", "Blah", "key:Esc"}).status, 1);
  EXPECT_EQ(ReadFile(quiet), "");
}

}  // namespace
}  // namespace quorvex::testing
