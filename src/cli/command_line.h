#pragma once
// The command line of quorvexctl: global options (anywhere before "--"), the words that
// name a command ("keys set"), the command's own options and its arguments.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::cli {

struct GlobalOptions {
  bool simulate = false;
  std::optional<std::filesystem::path> sim_state;
  std::optional<std::filesystem::path> trace_hid;
  bool json = false;
  std::optional<int> model;  // a device type
  bool help = false;
};

struct OptionSpec {
  std::string_view name;        // "--layer"
  std::string_view value_name;  // "N"; empty for a flag
};

class Invocation;
using CommandHandler = int (*)(Invocation&);

struct CommandSpec {
  std::string_view path;      // the command's words: "keys set"
  std::string_view synopsis;  // what follows the words: "KEY FUNCTION [--layer N]"
  std::string_view summary;   // one line for the tool's help
  std::string_view details;   // the rest of the command's --help
  std::vector<OptionSpec> options;
  int min_arguments = 0;
  int max_arguments = 0;
  CommandHandler handler = nullptr;
};

struct CommandLine {
  GlobalOptions global;
  // The command named; null when the words name none (or only a group such as "keys").
  const CommandSpec* command = nullptr;
  std::vector<std::string> words;                           // the command words as given
  std::vector<std::string> arguments;                       // what follows them
  std::map<std::string, std::string, std::less<>> options;  // flags map to ""

  bool Has(std::string_view option) const { return options.find(option) != options.end(); }
  const std::string* Value(std::string_view option) const;
};

struct ParsedCommandLine {
  CommandLine line;
  std::string error;  // the first usage error; empty when the line is well formed
};

// Never fails; `error` names what is wrong. With --help the error is only for the
// caller's information (help is shown whatever else is wrong).
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                                   std::span<const CommandSpec> commands);

// The commands whose words begin with `words` (all of them for none), in table order.
std::vector<const CommandSpec*> CommandsUnder(const std::vector<std::string>& words,
                                              std::span<const CommandSpec> commands);

}  // namespace quorvex::cli
