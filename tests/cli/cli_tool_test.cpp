// quorvexctl as a script runs it: help and usage, the profile commands, the sim
// commands and the keys commands' database side, each in a private home. Refused input
// must leave the database and the simulated keyboard as they were.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/utf8.h"
#include "cli_runner.h"
#include "remap/key_function_category.h"

namespace quorvex::testing {
namespace {

using Args = std::vector<std::string>;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(CliTest, HelpAndUsage) {
  struct Case {
    Args args;
    int status;
    std::string out, err;
  };
  const Case cases[] = {
      {{"--help"}, 0, "Usage: quorvexctl [global options] COMMAND", ""},
      {{"keys", "set", "--help"}, 0, "macro:ID[:MODE[:COUNT]]", ""},
      {{"keys", "set", "A", "--help"}, 0, "Usage: quorvexctl [global options] keys set KEY", ""},
      {{"help", "profile"}, 0, "profile rename ID NAME", ""},
      {{"sim", "-h"}, 0, "sim drop N", ""},
      {{}, 2, "", "no command given"},
      {{"frob"}, 2, "", "unknown command 'frob'"},
      {{"keys"}, 2, "", "'keys' needs a subcommand"},
      {{"profile", "list", "--layer", "1"}, 2, "", "unknown option --layer"},
      {{"profile", "rename", "1"}, 2, "", "missing argument"},
      {{"--model", "abc", "profile", "list"}, 2, "", "--model needs a device type number"},
      {{"sim", "status"}, 2, "", "add --simulate"},
      {{"sim", "unplug", "wired"}, 2, "", "add --simulate"},
      {{"--simulate", "sim", "flash-fault", "sideways"}, 2, "", "sim flash-fault takes begin"},
  };
  for (const Case& c : cases) {
    const CliResult result = Run(c.args);
    EXPECT_EQ(result.status, c.status) << result;
    EXPECT_TRUE(Contains(result.out, c.out)) << result;
    EXPECT_TRUE(Contains(result.err, c.err)) << result;
    if (c.status == 0) {
      EXPECT_EQ(result.err, "");
    }
    if (c.status != 0) {
      EXPECT_EQ(result.out, "");
    }
  }
  // Nothing made the simulated keyboard without --simulate.
  EXPECT_FALSE(std::filesystem::exists(SimStateFile()));
}

TEST_F(CliTest, ProfileCommands) {
  const Json::Value first = ParseJson(Ok({"profile", "list", "--json"}).out);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0]["id"].asInt(), 1);
  EXPECT_TRUE(first[0]["id"].isInt());
  EXPECT_EQ(first[0]["name"].asString(), "Profile 1");
  EXPECT_TRUE(first[0]["active"].asBool());
  EXPECT_FALSE(first[2]["active"].asBool());

  const Json::Value added = ParseJson(Ok({"--json", "profile", "add"}).out);
  EXPECT_EQ(added["id"].asInt(), 4);
  EXPECT_EQ(added["name"].asString(), "Profile 4");
  EXPECT_EQ(Database().ReadActiveProfile(), 4);
  EXPECT_GT(Database().CountKeyMappings(4), 0);

  EXPECT_EQ(Ok({"profile", "add", "Game"}).out, "added profile 5 \"Game\"; it is active\n");
  EXPECT_EQ(Ok({"profile", "rename", "5", "Work Profile"}).out,
            "renamed profile 5 to \"Work Profile\"\n");
  // Deleting 4 makes the profile before it active.
  EXPECT_EQ(Ok({"profile", "delete", "4"}).out,
            "deleted profile 4; profile 3 \"Profile 3\" is active\n");
  EXPECT_EQ(Database().ReadActiveProfile(), 3);
  Ok({"profile", "activate", "5"});
  EXPECT_EQ(Ok({"profile", "list"}).out,
            "    1  Profile 1\n    2  Profile 2\n    3  Profile 3\n*   5  Work Profile\n");
}

// A profile file goes out and comes back as a new, active profile; the name is the
// one the list showed.
TEST_F(CliTest, ProfileExportAndImport) {
  Ok({"profile", "rename", "2", "Racing"});
  const std::string file = (home_.Root() / "racing").string();
  const Json::Value exported = ParseJson(Ok({"--json", "profile", "export", "2", file}).out);
  EXPECT_EQ(exported["id"].asInt(), 2);
  EXPECT_EQ(exported["file"].asString(), file + ".xml");
  ASSERT_TRUE(std::filesystem::exists(file + ".xml"));

  const Json::Value imported = ParseJson(Ok({"--json", "profile", "import", file}).out);
  EXPECT_EQ(imported["id"].asInt(), 4);
  EXPECT_EQ(imported["name"].asString(), "Racing");
  EXPECT_TRUE(imported["active"].asBool());
  EXPECT_EQ(Database().ReadActiveProfile(), 4);
  EXPECT_EQ(Ok({"profile", "import", file + ".xml"}).out,
            "imported profile 5 \"Racing\"; it is active\n");
}

TEST_F(CliTest, RefusedProfileChangesChangeNothing) {
  Ok({"profile", "list"});
  const std::string broken = (home_.Root() / "broken.xml").string();
  WriteFile(broken, "<profile><key_macro>");
  struct Case {
    Args args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"profile", "rename", "9", "x"}, 1, "no profile 9"},
      {{"profile", "rename", "2", ""}, 1, "a profile name cannot be empty"},
      {{"profile", "delete", "9"}, 1, "no profile 9"},
      {{"profile", "activate", "9"}, 1, "no profile 9"},
      {{"profile", "activate", "two"}, 2, "a profile id is a number"},
      {{"profile", "add", ""}, 1, "a profile name cannot be empty"},
      {{"profile", "add", "Two\nlines"}, 1, "A profile name cannot contain control characters"},
      {{"profile", "export", "9", "out.xml"}, 1, "no profile 9"},
      {{"profile", "export", "1", "/no/such/folder/out.xml"},
       1,
       "/no/such/folder/out.xml: The profile file could not be written"},
      {{"profile", "export", "1"}, 2, "profile export: missing argument"},
      {{"profile", "import", "/no/such/file.xml"}, 1, "/no/such/file.xml: The file does not exist"},
      {{"profile", "import", broken}, 1, broken + ": The file is not well-formed XML"},
      {{"--model", "999", "profile", "list"}, 1, "no keyboard model with device type 999"},
  };
  const std::string before = DatabaseSnapshot();
  for (const Case& c : cases) {
    const CliResult result = Run(c.args);
    EXPECT_EQ(result.status, c.status) << result;
    EXPECT_TRUE(Contains(result.err, "quorvexctl: " + c.err)) << result;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), c.status == 1 ? 1 : 2)
        << result;
    EXPECT_EQ(DatabaseSnapshot(), before) << result;
  }
}

TEST_F(CliTest, ProfileLimitAndLastProfile) {
  for (int n = 4; n <= 10; ++n) Ok({"profile", "add"});
  const std::string full = DatabaseSnapshot();
  const CliResult refused = Run({"profile", "add"});
  EXPECT_EQ(refused.status, 1) << refused;
  EXPECT_TRUE(Contains(refused.err, "there are 10 profiles already")) << refused;
  EXPECT_EQ(DatabaseSnapshot(), full);

  for (int id = 1; id <= 9; ++id) Ok({"profile", "delete", std::to_string(id)});
  const CliResult last = Run({"profile", "delete", "10"});
  EXPECT_EQ(last.status, 1) << last;
  EXPECT_TRUE(Contains(last.err, "profile 10 is the only one")) << last;
  EXPECT_EQ(Database().ReadActiveProfile(), 10);
}

TEST_F(CliTest, ModelChoiceIsKeptLikeTheDeviceList) {
  Ok({"--model", "160", "profile", "add", "Tenkeyless"});
  EXPECT_TRUE(std::filesystem::exists(DataFolder() / "db" / "Velmora K87_data.db"));
  EXPECT_TRUE(
      Contains(ReadFile(home_.ConfigHome() / "Quorvex" / "settings.ini"), "DeviceType=160"));
  // The next run without --model works on the same model.
  EXPECT_TRUE(Contains(Ok({"profile", "list"}).out, "Tenkeyless"));
  EXPECT_FALSE(Contains(Ok({"--model", "101", "profile", "list"}).out, "Tenkeyless"));
}

TEST_F(CliTest, SimCommandsChangeTheSharedKeyboard) {
  struct Case {
    Args command;
    std::function<bool(const sim::SimState&)> holds;
  };
  const Case cases[] = {
      {{"sim", "unplug", "wired"}, [](const sim::SimState& s) { return !s.wired_plugged; }},
      {{"sim", "plug", "receiver"}, [](const sim::SimState& s) { return s.receiver_plugged; }},
      {{"sim", "plug", "second"}, [](const sim::SimState& s) { return s.second_plugged; }},
      {{"sim", "link", "off"}, [](const sim::SimState& s) { return !s.linked; }},
      {{"sim", "battery", "40", "--charging"},
       [](const sim::SimState& s) { return s.battery == 40 && s.charging; }},
      {{"sim", "battery", "0"},
       [](const sim::SimState& s) { return s.battery == 0 && !s.charging; }},
      {{"sim", "firmware", "123"},
       [](const sim::SimState& s) { return s.firmware_version == 123; }},
      {{"sim", "layers", "3"}, [](const sim::SimState& s) { return s.layer_count == 3; }},
      {{"sim", "latency", "25"}, [](const sim::SimState& s) { return s.faults.latency_ms == 25; }},
      {{"sim", "late", "100", "2"},
       [](const sim::SimState& s) { return s.faults.late_ms == 100 && s.faults.late_count == 2; }},
      {{"sim", "late", "50"},
       [](const sim::SimState& s) { return s.faults.late_ms == 50 && s.faults.late_count == 1; }},
      {{"sim", "drop", "4"}, [](const sim::SimState& s) { return s.faults.drop_count == 4; }},
      {{"sim", "flash-fault", "data"},
       [](const sim::SimState& s) { return s.faults.flash_fault == sim::FlashFault::kData; }},
      {{"sim", "reset"}, [](const sim::SimState& s) { return s == FreshSimState(); }},
  };
  for (const Case& c : cases) {
    Args args = {"--simulate"};
    args.insert(args.end(), c.command.begin(), c.command.end());
    const CliResult result = Ok(args);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(c.holds(SimState())) << result << "\n" << c.command[1];
  }
}

TEST_F(CliTest, SimResetRecoversADamagedStateFile) {
  WriteFile(SimStateFile(), "{ not json");
  const CliResult refused = Run({"--simulate", "sim", "status"});
  EXPECT_EQ(refused.status, 1) << refused;
  const CliResult reset = Ok({"--simulate", "sim", "reset"});
  EXPECT_TRUE(Contains(reset.out, "the damaged state file was kept as ")) << reset;
  EXPECT_EQ(SimState(), FreshSimState());
  Ok({"--simulate", "sim", "status"});
}

TEST_F(CliTest, SimStatusAndJson) {
  Ok({"--simulate", "sim", "battery", "55"});
  const CliResult text = Ok({"--simulate", "sim", "status"});
  EXPECT_TRUE(Contains(text.out, "wired: yes\n")) << text;
  EXPECT_TRUE(Contains(text.out, "battery: 55\n")) << text;

  const Json::Value status = ParseJson(Ok({"--simulate", "--json", "sim", "drop", "2"}).out);
  for (const char* member :
       {"wired", "receiver", "second", "linked", "battery", "charging", "firmware_version",
        "layers", "in_bootloader", "latency_ms", "late_ms", "late_count", "drop_count",
        "bootloader_silent", "flash_fault", "lighting", "key_tables"}) {
    EXPECT_TRUE(status.isMember(member)) << member;
  }
  EXPECT_TRUE(status["battery"].isInt());
  EXPECT_EQ(status["battery"].asInt(), 55);
  EXPECT_EQ(status["drop_count"].asInt(), 2);
  ASSERT_EQ(status["key_tables"].size(), 4u);
  EXPECT_EQ(status["key_tables"][0].asString().size(), 2u * sim::kKeyTableBytes);
}

TEST_F(CliTest, SimStateFileOption) {
  TempDir elsewhere;
  const std::string file = (elsewhere.Path() / "kb.json").string();
  Ok({"--simulate", "--sim-state", file, "sim", "firmware", "150"});
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(SimStateFile()));
  EXPECT_TRUE(
      Contains(Ok({"--simulate", "--sim-state", file, "sim", "status"}).out, "firmware: 150"));

  WriteFile(elsewhere.Path() / "broken.json", "not json");
  const CliResult broken = Run(
      {"--simulate", "--sim-state", (elsewhere.Path() / "broken.json").string(), "sim", "status"});
  EXPECT_EQ(broken.status, 1) << broken;
  EXPECT_TRUE(Contains(broken.err, "as the simulated keyboard's state file")) << broken;
  EXPECT_EQ(ReadFile(elsewhere.Path() / "broken.json"), "not json");
}

TEST_F(CliTest, RefusedSimCommandsChangeNothing) {
  Ok({"--simulate", "sim", "battery", "70"});
  const std::string before = ReadFile(SimStateFile());
  struct Case {
    Args command;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"sim", "battery", "101"}, 2, "battery level 101 is out of range (0 to 100)"},
      {{"sim", "battery", "full"}, 2, "battery level needs a number"},
      {{"sim", "plug", "usb"}, 2, "unknown connection 'usb'"},
      {{"sim", "link", "maybe"}, 2, "sim link takes on or off"},
      {{"sim", "latency", "70000"}, 2, "latency 70000 is out of range"},
      {{"sim", "firmware", "v1.00"}, 2, "firmware version needs a number"},
      {{"sim", "firmware", "65536"}, 2, "out of range"},
      {{"sim", "late", "10", "x"}, 2, "late reply count needs a number"},
  };
  for (const Case& c : cases) {
    Args args = {"--simulate"};
    args.insert(args.end(), c.command.begin(), c.command.end());
    const CliResult result = Run(args);
    EXPECT_EQ(result.status, c.status) << result;
    EXPECT_TRUE(Contains(result.err, c.err)) << result;
    EXPECT_EQ(ReadFile(SimStateFile()), before) << result;
  }
}

// A macro with one recorded event, made by the test in the tool's database.
int AddMacro(ProfileDatabase& db, const std::wstring& name) {
  const int id = db.InsertMacro(name);
  MacroEventRecord event;
  event.macro_id = id;
  event.type = 2;
  event.value = 0x41;
  EXPECT_TRUE(db.InsertMacroEvents({event}));
  return id;
}

// A profile other than the active one is edited in the database alone.
TEST_F(CliTest, KeysSetStoresWhatTheKeyPageStores) {
  Ok({"profile", "list"});
  const int macro = AddMacro(Database(), L"Mine");
  const std::string m = std::to_string(macro);
  struct Case {
    std::string key, function;
    int key_code, category, value, value2, value3;
    std::string description;
  };
  const Case cases[] = {
      {"A", "key:Esc", 0x04, kFunctionKey, 0x29, 0, 0, "Esc"},
      {"0x05", "key:0x29", 0x05, kFunctionKey, 0x29, 0, 0, "Esc"},
      {"num 7", "combo:LCtrl+LShift+S", 0x5F, kFunctionKey, 0x16, 0x03, 0, "LCtrl+ LShift + S"},
      {"Esc", "mouse:0x5a", 0x29, kFunctionMouse, 0x5A, 0, 0, "Left button"},
      {"F1", "media:104", 0x3A, kFunctionMultimedia, 0x68, 0, 0, "Volume up"},
      {"F2", "shortcut:0x9b", 0x3B, kFunctionShortcut, 0x9B, 0, 0, "Copy"},
      {"F3", "kbfn:9", 0x3C, kFunctionKeyboard, 9, 0, 0, "Swap WASD and arrow keys"},
      {"F4", "macro:" + m, 0x3D, kFunctionMacro, macro, 0, 0, "Mine"},
      {"F5", "macro:" + m + ":0:3", 0x3E, kFunctionMacro, macro, 0, 3, "Mine"},
      {"F6", "macro:" + m + ":2", 0x3F, kFunctionMacro, macro, 2, 0, "Mine"},
  };
  for (const Case& c : cases) {
    const CliResult result =
        Ok({"keys", "set", c.key, c.function, "--layer", "1", "--profile", "2"});
    KeyMappingRecord record;
    ASSERT_TRUE(Database().ReadKeyMapping(2, 1, c.key_code, record)) << c.function;
    EXPECT_EQ(record.function_type, c.category) << c.function;
    EXPECT_EQ(record.function_value, c.value) << c.function;
    EXPECT_EQ(record.function_value2, c.value2) << c.function;
    EXPECT_EQ(record.function_value3, c.value3) << c.function;
    EXPECT_EQ(ToUtf8(record.function_text), c.description) << c.function;
    EXPECT_TRUE(Contains(result.out, c.description)) << result;
  }
  // The last play mode given is the macro's own.
  MacroRecord stored;
  ASSERT_TRUE(Database().ReadMacro(macro, stored));
  EXPECT_EQ(stored.play_type, 2);
  // Other layers and profiles are untouched.
  KeyMappingRecord standard;
  ASSERT_TRUE(Database().ReadKeyMapping(2, 0, 0x04, standard));
  EXPECT_EQ(standard.function_value, 0x04);
  KeyMappingRecord active;
  ASSERT_TRUE(Database().ReadKeyMapping(1, 1, 0x04, active));
  EXPECT_EQ(active.function_value, 0);

  // A second process lists it.
  const Json::Value keys =
      ParseJson(Ok({"--json", "keys", "get", "--layer", "1", "--profile", "2"}).out);
  bool found = false;
  for (const Json::Value& key : keys) {
    for (const char* member :
         {"code", "name", "layer", "category", "value", "value2", "value3", "description"}) {
      ASSERT_TRUE(key.isMember(member)) << member;
    }
    if (key["code"].asInt() != 0x04) continue;
    found = true;
    EXPECT_EQ(key["name"].asString(), "A");
    EXPECT_EQ(key["layer"].asInt(), 1);
    EXPECT_EQ(key["category"].asInt(), kFunctionKey);
    EXPECT_EQ(key["value"].asInt(), 0x29);
    EXPECT_EQ(key["description"].asString(), "Esc");
    EXPECT_EQ(key["function"].asString(), "key:0x29");
  }
  EXPECT_TRUE(found);
}

TEST_F(CliTest, RefusedKeyInputChangesNothing) {
  Ok({"profile", "list"});
  const int empty_macro = Database().InsertMacro(L"Empty");
  const std::string before = DatabaseSnapshot();
  struct Case {
    Args args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"keys", "set", "Blah", "key:Esc"}, 1, "unknown key 'Blah'"},
      {{"keys", "set", "Shift", "key:Esc"}, 1, "fits several keys"},
      {{"keys", "set", "A", "esc"}, 1, "malformed function 'esc'"},
      {{"keys", "set", "A", "key:"}, 1, "malformed function"},
      {{"keys", "set", "A", "mouse:0x10"}, 1, "0x10 is not a mouse function"},
      {{"keys", "set", "A", "macro:99"}, 1, "no macro with id 99"},
      {{"keys", "set", "A", "macro:" + std::to_string(empty_macro)}, 1, "records nothing"},
      {{"keys", "set", "A", "key:Esc", "--layer", "7"}, 2, "layer 7 is not a key layer (0 to 3)"},
      {{"keys", "set", "A", "key:Esc", "--layer", "one"}, 2, "--layer needs a number"},
      {{"keys", "set", "A", "key:Esc", "--profile", "9"}, 1, "no profile 9"},
      {{"keys", "set", "A"}, 2, "missing argument"},
      {{"keys", "get", "--layer", "4"}, 2, "layer 4 is not a key layer"},
      {{"keys", "get", "--profile", "8"}, 1, "no profile 8"},
      {{"keys", "reset", "A", "--all"}, 2, "either KEY or --all"},
      {{"keys", "reset"}, 2, "either KEY or --all"},
      {{"keys", "get", "--layer", "1", "--layer", "2"}, 2, "--layer is given more than once"},
      {{"keys", "reset", "Blah"}, 1, "unknown key 'Blah'"},
      {{"keys", "set", "Bl\nah", "key:Esc"}, 1, "unknown key 'Bl?ah'"},
      {{"keys", "set", "A", "bo\ngus:1"}, 1, "unknown function kind 'bo?gus'"},
  };
  for (const Case& c : cases) {
    const CliResult result = Run(c.args);
    EXPECT_EQ(result.status, c.status) << result;
    EXPECT_TRUE(Contains(result.err, c.err)) << result;
    // One line of reason; bad usage adds the line that points to the help.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), c.status == 2 ? 2 : 1)
        << result;
    EXPECT_EQ(result.out, "") << result;
    EXPECT_EQ(DatabaseSnapshot(), before) << result;
  }
}

TEST_F(CliTest, KeysFunctionsListsWhatKeysSetTakes) {
  Ok({"profile", "list"});
  AddMacro(Database(), L"Mine");
  const Json::Value functions = ParseJson(Ok({"--json", "keys", "functions"}).out);
  EXPECT_EQ(functions.size(), 162u + 1u);  // the catalogue and the macro
  const Json::Value& last = functions[functions.size() - 1];
  EXPECT_EQ(last["function"].asString(), "macro:1");
  EXPECT_EQ(last["label"].asString(), "Mine");
  EXPECT_TRUE(Contains(Ok({"keys", "functions"}).out, "media:0x68       Volume up\n"));
}

}  // namespace
}  // namespace quorvex::testing
