// quorvexctl macro against the simulated keyboard: the library a new database starts
// with, events given on the command line in the keyboard's macro memory, the refusals
// that leave everything as it was, and a deletion that repairs the keys playing it.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "cli_runner.h"
#include "remap/key_function_category.h"

namespace quorvex::testing {
namespace {

using Args = std::vector<std::string>;

Args Simulated(Args args) {
  args.insert(args.begin(), "--simulate");
  return args;
}

class CliMacroTest : public CliTest {
 protected:
  CliResult Sim(const Args& args) { return Run(Simulated(args)); }
  CliResult SimOk(const Args& args) { return Ok(Simulated(args)); }

  Json::Value List() { return ParseJson(SimOk({"--json", "macro", "list"}).out); }

  std::vector<uint8_t> Memory(std::size_t offset, std::size_t count) {
    const auto& memory = SimState().macros;
    return {memory.begin() + static_cast<long>(offset),
            memory.begin() + static_cast<long>(offset + count)};
  }
};

TEST_F(CliMacroTest, ANewDatabaseListsSixteenMacros) {
  const Json::Value list = List();
  ASSERT_EQ(list.size(), 16u);
  EXPECT_EQ(list[0]["name"].asString(), "M1");
  EXPECT_EQ(list[15]["name"].asString(), "M16");
  EXPECT_EQ(list[0]["events"].asInt(), 0);
}

TEST_F(CliMacroTest, SetEventsReachTheKeyboardsMacroMemory) {
  const int id = List()[0]["id"].asInt();
  SimOk({"macro", "set", std::to_string(id), "down:LShift@30", "down:A", "up:a", "up:LShift",
         "pause:200", "mdown:right@5", "mup:right"});

  EXPECT_EQ(Memory(0, 4), (std::vector<uint8_t>{64, 0, 64 + 28, 0}))
      << "macro 1 at 64, the empty macro 2 after its seven events";
  EXPECT_EQ(Memory(64, 24), (std::vector<uint8_t>{30,  0, 0x41, 0xE1,  //
                                                  10,  0, 0x42, 0x04,  //
                                                  10,  0, 0x02, 0x04,  //
                                                  220, 0, 0x01, 0xE1,  // 10 + 200 + 10
                                                  0,   0, 0,    0,     // the pause itself
                                                  5,   0, 0x43, 0x02}));

  const Json::Value shown = ParseJson(SimOk({"--json", "macro", "show", std::to_string(id)}).out);
  ASSERT_EQ(shown["events"].size(), 7u);
  EXPECT_EQ(shown["events"][0]["type"].asInt(), 2);
  EXPECT_EQ(shown["events"][0]["delay"].asInt(), 30);
  EXPECT_EQ(shown["events"][4]["type"].asInt(), 1);
  EXPECT_EQ(shown["events"][4]["value"].asInt(), 200);
  EXPECT_EQ(shown["events"][5]["value"].asInt(), 2);
  EXPECT_EQ(List()[0]["events"].asInt(), 7);
}

TEST_F(CliMacroTest, RefusalsStoreNothing) {
  const int id = List()[1]["id"].asInt();
  SimOk({"macro", "set", std::to_string(id), "down:B", "up:B"});
  const std::string before = DatabaseSnapshot() + SimOk({"macro", "show", std::to_string(id)}).out;

  struct Case {
    Args args;
    int status;
  };
  const std::string macro = std::to_string(id);
  const Case cases[] = {
      {{"macro", "set", macro, "down:A", "down:NoSuchKey"}, 1},
      {{"macro", "set", macro, "press:A"}, 2},
      {{"macro", "set", macro, "down"}, 2},
      {{"macro", "set", macro, "mdown:side"}, 1},
      {{"macro", "set", macro, "pause:0"}, 1},
      {{"macro", "set", macro, "pause:10001"}, 1},
      {{"macro", "set", macro, "pause:soon"}, 2},
      {{"macro", "set", macro, "down:A@65536"}, 1},
      {{"macro", "set", macro, "down:A@x"}, 2},
      {{"macro", "set", "9999", "down:A"}, 1},
      {{"macro", "set", "M1", "down:A"}, 2},
      {{"macro", "rename", macro, ""}, 1},
      {{"macro", "delete", "9999"}, 1},
      {{"macro", "show", "9999"}, 1},
  };
  for (const Case& c : cases) {
    const CliResult result = Sim(c.args);
    EXPECT_EQ(result.status, c.status) << c.args.back() << "\n" << result;
    EXPECT_EQ(result.err.rfind("quorvexctl: ", 0), 0u) << result;
  }
  EXPECT_EQ(DatabaseSnapshot() + SimOk({"macro", "show", std::to_string(id)}).out, before);
}

TEST_F(CliMacroTest, TheLibraryHoldsThirtyTwoMacros) {
  for (int i = 17; i <= 32; ++i) SimOk({"macro", "new"});
  const CliResult full = Sim({"macro", "new", "One more"});
  EXPECT_EQ(full.status, 1) << full;
  EXPECT_NE(full.err.find("32 macros"), std::string::npos) << full;
  EXPECT_EQ(List().size(), 32u);
  EXPECT_EQ(List()[16]["name"].asString(), "Macro 1");
}

TEST_F(CliMacroTest, DeletingAMacroRepairsTheKeysThatPlayedIt) {
  const Json::Value list = List();
  const std::string first = list[0]["id"].asString();
  const std::string second = list[1]["id"].asString();
  SimOk({"macro", "set", first, "down:A", "up:A"});
  SimOk({"macro", "set", second, "down:B", "up:B"});
  SimOk({"keys", "set", "C", "macro:" + first});
  SimOk({"keys", "set", "D", "macro:" + second});

  const Json::Value deleted = ParseJson(SimOk({"--json", "macro", "delete", first}).out);
  EXPECT_EQ(deleted["keys_reset"].asInt(), 1);

  KeyMappingRecord c;
  ASSERT_TRUE(Database().ReadKeyMapping(1, 0, 0x06, c));
  EXPECT_EQ(c.function_type, kFunctionKey);
  EXPECT_EQ(c.function_value, 0x06);
  // The second macro is now the first in the keyboard's memory, and key D follows it.
  EXPECT_EQ(Memory(64, 8), (std::vector<uint8_t>{10, 0, 0x42, 0x05, 10, 0, 0x82, 0x05}));
  const Json::Value keys = ParseJson(SimOk({"--json", "keys", "get"}).out);
  for (const Json::Value& key : keys) {
    if (key["code"].asInt() == 0x07) {
      EXPECT_EQ(key["function"].asString(), "macro:" + second);
    } else if (key["code"].asInt() == 0x06) {
      EXPECT_EQ(key["function"].asString(), "key:0x06");
    }
  }
}

}  // namespace
}  // namespace quorvex::testing
