#include "cli/command_line.h"

#include <algorithm>
#include <set>

#include "cli/numbers.h"
#include "cli/parsed.h"

namespace quorvex::cli {

namespace {

std::vector<std::string_view> SplitWords(std::string_view path) {
  std::vector<std::string_view> words;
  while (!path.empty()) {
    const auto space = path.find(' ');
    words.push_back(path.substr(0, space));
    if (space == std::string_view::npos) break;
    path.remove_prefix(space + 1);
  }
  return words;
}

bool StartsWith(const std::vector<std::string_view>& path, const std::vector<std::string>& words) {
  if (words.size() > path.size()) return false;
  return std::equal(words.begin(), words.end(), path.begin());
}

enum class GlobalKind { kFlag, kValue, kNone };

GlobalKind GlobalOptionKind(std::string_view name) {
  if (name == "--simulate" || name == "--json" || name == "--help" || name == "-h") {
    return GlobalKind::kFlag;
  }
  if (name == "--sim-state" || name == "--trace-hid" || name == "--model") {
    return GlobalKind::kValue;
  }
  return GlobalKind::kNone;
}

class Parser {
 public:
  Parser(const std::vector<std::string>& arguments, std::span<const CommandSpec> commands)
      : arguments_(arguments), commands_(commands) {}

  ParsedCommandLine Run() {
    bool options_end = false;
    for (next_ = 0; next_ < arguments_.size();) {
      const std::string& token = arguments_[next_++];
      if (!options_end && token == "--") {
        options_end = true;
      } else if (!options_end && token.size() > 1 && token[0] == '-') {
        Option(token);
      } else {
        Positional(token);
      }
    }
    Finish();
    return std::move(result_);
  }

 private:
  CommandLine& Line() { return result_.line; }

  std::set<std::string> seen_;  // the options met so far
  void Fail(std::string message) {
    if (result_.error.empty()) result_.error = std::move(message);
  }

  // The value of an option: after "=" in the same token, else the next token.
  std::optional<std::string> TakeValue(std::string_view name,
                                       std::optional<std::string> inline_value,
                                       std::string_view value_name) {
    if (inline_value) return inline_value;
    if (next_ < arguments_.size()) return arguments_[next_++];
    Fail(std::string(name) + " needs a value (" + std::string(value_name) + ")");
    return std::nullopt;
  }

  void Option(const std::string& token) {
    std::string name = token;
    std::optional<std::string> inline_value;
    if (const auto equals = token.find('=');
        token.starts_with("--") && equals != std::string::npos) {
      name = token.substr(0, equals);
      inline_value = token.substr(equals + 1);
    }
    // A second value would silently win over the first.
    if (!seen_.insert(name == "-h" ? "--help" : name).second) {
      Fail(name + " is given more than once");
      return;
    }
    switch (GlobalOptionKind(name)) {
      case GlobalKind::kFlag:
        if (inline_value) Fail(name + " takes no value");
        if (name == "--simulate") Line().global.simulate = true;
        if (name == "--json") Line().global.json = true;
        if (name == "--help" || name == "-h") Line().global.help = true;
        return;
      case GlobalKind::kValue:
        GlobalValue(name, inline_value);
        return;
      case GlobalKind::kNone:
        break;
    }
    const CommandSpec* command = Line().command;
    if (command == nullptr) {
      Fail("unknown option " + Printable(name));
      return;
    }
    const auto option = std::find_if(command->options.begin(), command->options.end(),
                                     [&name](const OptionSpec& o) { return o.name == name; });
    if (option == command->options.end()) {
      Fail("unknown option " + Printable(name) + " for '" + std::string(command->path) + "'");
      return;
    }
    if (option->value_name.empty()) {
      if (inline_value) Fail(name + " takes no value");
      Line().options[name] = "";
      return;
    }
    if (auto value = TakeValue(name, inline_value, option->value_name)) {
      Line().options[name] = std::move(*value);
    }
  }

  void GlobalValue(const std::string& name, std::optional<std::string> inline_value) {
    const std::string_view value_name =
        name == "--model" ? "DEVICE_TYPE" : std::string_view("FILE");
    const auto value = TakeValue(name, std::move(inline_value), value_name);
    if (!value) return;
    if (name == "--model") {
      const auto device_type = ParseDecimal(*value, 0xFFFF);
      if (!device_type) {
        Fail("--model needs a device type number, not " + Quoted(*value));
        return;
      }
      Line().global.model = *device_type;
    } else if (value->empty()) {
      Fail(name + " needs a file name");
    } else if (name == "--sim-state") {
      Line().global.sim_state = *value;
    } else {
      Line().global.trace_hid = *value;
    }
  }

  void Positional(const std::string& token) {
    CommandLine& line = Line();
    if (line.command != nullptr || !unknown_.empty()) {
      line.arguments.push_back(token);
      return;
    }
    line.words.push_back(token);
    bool prefix = false;
    for (const CommandSpec& command : commands_) {
      const auto path = SplitWords(command.path);
      if (!StartsWith(path, line.words)) continue;
      if (path.size() == line.words.size()) {
        line.command = &command;
        return;
      }
      prefix = true;
    }
    if (!prefix) {
      unknown_ = token;
      line.words.pop_back();
      line.arguments.push_back(token);
    }
  }

  void Finish() {
    CommandLine& line = Line();
    if (!unknown_.empty()) {
      std::string known;
      for (const CommandSpec* command : CommandsUnder(line.words, commands_)) {
        const auto path = SplitWords(command->path);
        const std::string word(path[line.words.size()]);
        if (known.find(" " + word + ",") == std::string::npos) known += " " + word + ",";
      }
      if (!known.empty()) known.pop_back();
      std::string where = line.words.empty() ? "" : " after '" + Joined(line.words) + "'";
      Fail("unknown command " + Quoted(unknown_) + where + " (known:" + known + ")");
      return;
    }
    if (line.command == nullptr) {
      if (line.words.empty()) {
        Fail("no command given");
      } else {
        Fail("'" + Joined(line.words) + "' needs a subcommand");
      }
      return;
    }
    const int count = static_cast<int>(line.arguments.size());
    const std::string path(line.command->path);
    if (count < line.command->min_arguments) {
      Fail(path + ": missing argument (usage: " + path + " " + std::string(line.command->synopsis) +
           ")");
    } else if (count > line.command->max_arguments) {
      Fail(path + ": unexpected argument " + Quoted(line.arguments[line.command->max_arguments]));
    }
    if (line.global.sim_state && !line.global.simulate) {
      Fail("--sim-state needs --simulate");
    }
  }

  static std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
  }

  const std::vector<std::string>& arguments_;
  std::span<const CommandSpec> commands_;
  std::size_t next_ = 0;
  std::string unknown_;
  ParsedCommandLine result_;
};

}  // namespace

const std::string* CommandLine::Value(std::string_view option) const {
  const auto found = options.find(option);
  return found == options.end() ? nullptr : &found->second;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                                   std::span<const CommandSpec> commands) {
  return Parser(arguments, commands).Run();
}

std::vector<const CommandSpec*> CommandsUnder(const std::vector<std::string>& words,
                                              std::span<const CommandSpec> commands) {
  std::vector<const CommandSpec*> found;
  for (const CommandSpec& command : commands) {
    const auto path = SplitWords(command.path);
    if (StartsWith(path, words) && path.size() > words.size()) found.push_back(&command);
  }
  return found;
}

}  // namespace quorvex::cli
