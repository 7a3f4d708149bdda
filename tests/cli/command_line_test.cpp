// The command line: global options anywhere, command options with their values, and
// the usage errors that give exit status 2.

#include "cli/command_line.h"

#include <gtest/gtest.h>

#include "cli/quorvexctl.h"

namespace quorvex::cli {
namespace {

using Args = std::vector<std::string>;

ParsedCommandLine Parse(const Args& args) {
  return ParseCommandLine(args, Commands());
}

TEST(CommandLineTest, WellFormedLines) {
  struct Case {
    Args args;
    std::string command;
    Args arguments;
    std::map<std::string, std::string, std::less<>> options;
  };
  const Case cases[] = {
      {{"--json", "profile", "list"}, "profile list", {}, {}},
      {{"profile", "list", "--json"}, "profile list", {}, {}},
      {{"keys", "set", "A", "key:Esc", "--layer=1"},
       "keys set",
       {"A", "key:Esc"},
       {{"--layer", "1"}}},
      {{"keys", "set", "--layer", "1", "A", "key:Esc", "--profile", "2"},
       "keys set",
       {"A", "key:Esc"},
       {{"--layer", "1"}, {"--profile", "2"}}},
      {{"keys", "reset", "--all"}, "keys reset", {}, {{"--all", ""}}},
      {{"sim", "battery", "40", "--charging", "--simulate"},
       "sim battery",
       {"40"},
       {{"--charging", ""}}},
      // After "--" nothing is an option, so a profile can be named "--json".
      {{"profile", "add", "--", "--json"}, "profile add", {"--json"}, {}},
      {{"help", "keys", "set"}, "help", {"keys", "set"}, {}},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = Parse(c.args);
    SCOPED_TRACE(c.command);
    EXPECT_EQ(parsed.error, "");
    ASSERT_NE(parsed.line.command, nullptr);
    EXPECT_EQ(parsed.line.command->path, c.command);
    EXPECT_EQ(parsed.line.arguments, c.arguments);
    EXPECT_EQ(parsed.line.options, c.options);
  }
}

TEST(CommandLineTest, GlobalOptions) {
  const ParsedCommandLine parsed = Parse({"--simulate", "--sim-state", "s.json", "devices",
                                          "--trace-hid=t.txt", "--json", "--model", "160"});
  EXPECT_EQ(parsed.error, "");
  const GlobalOptions& global = parsed.line.global;
  EXPECT_TRUE(global.simulate);
  EXPECT_EQ(global.sim_state, std::filesystem::path("s.json"));
  EXPECT_EQ(global.trace_hid, std::filesystem::path("t.txt"));
  EXPECT_TRUE(global.json);
  EXPECT_EQ(global.model, 160);
  EXPECT_FALSE(global.help);

  EXPECT_FALSE(Parse({"profile", "add", "--", "--json"}).line.global.json);
  EXPECT_TRUE(Parse({"keys", "set", "-h"}).line.global.help);
}

TEST(CommandLineTest, UsageErrors) {
  struct Case {
    Args args;
    std::string error;  // a part of the message
  };
  const Case cases[] = {
      {{}, "no command given"},
      {{"frob"}, "unknown command 'frob'"},
      {{"keys", "frob"}, "unknown command 'frob' after 'keys' (known: get, set, reset, functions)"},
      {{"sim"}, "'sim' needs a subcommand"},
      {{"keys", "set", "A"}, "keys set: missing argument"},
      {{"sim", "plug", "wired", "receiver"}, "unexpected argument 'receiver'"},
      {{"keys", "get", "--layer"}, "--layer needs a value"},
      {{"keys", "get", "--all"}, "unknown option --all for 'keys get'"},
      {{"--layer", "1", "keys", "get"}, "unknown option --layer"},
      {{"--json=yes", "devices"}, "--json takes no value"},
      {{"keys", "reset", "--all=1"}, "--all takes no value"},
      {{"--model", "k104", "devices"}, "--model needs a device type number"},
      {{"--model", "-5", "devices"}, "--model needs a device type number"},
      {{"devices", "--model"}, "--model needs a value"},
      {{"--trace-hid=", "devices"}, "--trace-hid needs a file name"},
      {{"--sim-state", "s.json", "sim", "status"}, "--sim-state needs --simulate"},
      // What was typed stays on the error's one line.
      {{"fr\nob"}, "unknown command 'fr?ob'"},
      {{"keys", "get", "--a\nll"}, "unknown option --a?ll for 'keys get'"},
      {{"--model", "1\n2", "devices"}, "--model needs a device type number, not '1?2'"},
      {{"sim", "plug", "wired", "re\rceiver"}, "unexpected argument 're?ceiver'"},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = Parse(c.args);
    EXPECT_NE(parsed.error.find(c.error), std::string::npos)
        << "expected '" << c.error << "', got '" << parsed.error << "'";
  }
}

TEST(CommandLineTest, EveryCommandHasHelpAndAHandler) {
  for (const CommandSpec& command : Commands()) {
    EXPECT_FALSE(command.summary.empty()) << command.path;
    EXPECT_FALSE(command.details.empty()) << command.path;
    EXPECT_LE(command.min_arguments, command.max_arguments) << command.path;
    if (command.path != "help") {
      EXPECT_NE(command.handler, nullptr) << command.path;
    }
  }
}

}  // namespace
}  // namespace quorvex::cli
