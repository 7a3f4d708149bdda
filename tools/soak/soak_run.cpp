#include "soak_run.h"

#include <json/reader.h>
#include <json/value.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "app/text_file.h"
#include "child.h"
#include "invariants.h"
#include "ledger.h"
#include "model/keyboard_layout.h"
#include "remap/key_function_codec.h"
#include "sim/sim_state_file.h"

namespace quorvex::soak {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kKeyLayers = 4;
constexpr int kKeysPerProcess = 5;
constexpr int kHighestProfileTried = 8;
constexpr int kHighestMacroTried = 40;
constexpr uid_t kUnprivilegedId = 65534;  // nobody / nogroup
constexpr milliseconds kSimCommandBound{15000};

class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  int Between(int low, int high) {  // both included
    return std::uniform_int_distribution<int>(low, high)(engine_);
  }
  bool Chance(int percent) { return Between(1, 100) <= percent; }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items.at(static_cast<std::size_t>(Between(0, static_cast<int>(items.size()) - 1)));
  }
  template <typename T>
  void Shuffle(std::vector<T>& items) {
    std::shuffle(items.begin(), items.end(), engine_);
  }

 private:
  std::mt19937_64 engine_;
};

enum class Kind {
  kKeysSet,
  kKeysGet,
  kKeysReset,
  kKeysResetAll,
  kProfileAdd,
  kProfileActivate,
  kProfileRename,
  kProfileDelete,
  kProfileList,
  kProfileExport,
  kProfileImport,
  kDevices,
  kInfo,
  kMacroNew,
  kMacroRename,
  kMacroDelete,
  kMacroSet,
  kMacroUpload,
  kLightShow,
  kLightMode,
  kLightSet,
  kLightSwitch,
  kLightKeysSet,
  kFirmwareFlash,
};

struct Weighted {
  Kind kind;
  int weight;
};

constexpr Weighted kCommandMix[] = {
    {Kind::kKeysSet, 45},      {Kind::kKeysGet, 8},       {Kind::kKeysReset, 7},
    {Kind::kKeysResetAll, 3},  {Kind::kProfileAdd, 5},    {Kind::kProfileActivate, 8},
    {Kind::kProfileRename, 3}, {Kind::kProfileDelete, 3}, {Kind::kProfileList, 3},
    {Kind::kProfileExport, 2}, {Kind::kProfileImport, 2}, {Kind::kDevices, 3},
    {Kind::kInfo, 3},          {Kind::kLightShow, 2},     {Kind::kLightMode, 5},
    {Kind::kLightSet, 6},      {Kind::kLightSwitch, 2},   {Kind::kLightKeysSet, 3},
    {Kind::kMacroNew, 3},      {Kind::kMacroRename, 2},   {Kind::kMacroDelete, 2},
    {Kind::kMacroSet, 5},      {Kind::kMacroUpload, 2},   {Kind::kFirmwareFlash, 1},
};

// Profile files the processes export to and import from: few, so that an import often
// reads a file another process is replacing.
constexpr int kProfileFiles = 3;

// The modes each lighting zone lists (the default mode table).
const std::vector<int> kZoneModes[] = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 128},
                                       {0, 1, 2, 3, 4}};

std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) text += (text.empty() ? "" : " ") + arg;
  return text;
}

struct Command {
  Kind kind = Kind::kKeysGet;
  std::vector<std::string> args;
  int layer = 0;
  int key = 0;
  std::optional<int> profile;  // given with --profile, or the profile a command names

  std::string Text() const { return Joined(args); }
};

struct Lane {
  std::vector<int> keys;
  std::unique_ptr<Child> running;
  Command command;
  std::optional<Clock::time_point> kill_at;
  bool killed = false;
};

struct Revert {
  Clock::time_point due;
  std::function<void()> action;
};

std::string ColourArgument(int red, int green, int blue) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", red, green, blue);
  return text;
}

std::string Hex(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02x", value);
  return text;
}

std::optional<Json::Value> ParseJson(const std::string& text) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value value;
  std::string errors;
  if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) return std::nullopt;
  return value;
}

std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

class SoakRun {
 public:
  explicit SoakRun(const RunSettings& settings) : settings_(settings), random_(settings.seed) {}

  RunResult Run() {
    if (Prepare()) {
      Drive();
      EndFaults();
      Check();
    }
    if (!result_.violations.empty() && settings_.keep_home) {
      result_.home = home_;
    } else if (!home_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(home_, ignored);
    }
    return result_;
  }

 private:
  // ---- Set-up

  bool Prepare() {
    char pattern[] = "/tmp/quorvex-soak-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return Violation("cannot make a temporary home");
    home_ = pattern;
    for (const char* folder : {"config", "data", "runtime", "files"}) {
      std::filesystem::create_directories(home_ / folder);
    }
    chmod((home_ / "runtime").c_str(), 0700);
    // As root a read-only file is writable all the same: the commands run as nobody.
    if (geteuid() == 0) {
      identity_ = {kUnprivilegedId, kUnprivilegedId, true};
      for (const auto& entry : std::filesystem::recursive_directory_iterator(home_)) {
        if (chown(entry.path().c_str(), kUnprivilegedId, kUnprivilegedId) != 0) {
          return Violation("cannot hand the home to an unprivileged user");
        }
      }
      if (chown(home_.c_str(), kUnprivilegedId, kUnprivilegedId) != 0) {
        return Violation("cannot hand the home to an unprivileged user");
      }
    }
    environment_ = {"HOME=" + home_.string(),
                    "XDG_CONFIG_HOME=" + (home_ / "config").string(),
                    "XDG_DATA_HOME=" + (home_ / "data").string(),
                    "XDG_RUNTIME_DIR=" + (home_ / "runtime").string(),
                    "LANG=en_US.UTF-8",
                    "PATH=/usr/local/bin:/usr/bin:/bin"};
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
      if (const char* value = std::getenv(name))
        environment_.push_back(std::string(name) + "=" + value);
    }

    const KeyboardLayout layout =
        LoadKeyboardLayout(settings_.bin_dir / "layouts" / "1209_0001.json");
    if (!layout.usable) return Violation("the shipped layout cannot be read");
    key_index_by_code_ = layout.keyIndexByCode;
    std::vector<int> keys;
    for (const auto& [code, index] : key_index_by_code_) {
      if (code > 0 && code < 0xE0 && index < 128) keys.push_back(code);
    }
    random_.Shuffle(keys);
    const int processes = random_.Between(2, 3);
    lanes_.resize(static_cast<std::size_t>(processes));
    for (std::size_t lane = 0; lane < lanes_.size(); ++lane) {
      for (int k = 0; k < kKeysPerProcess; ++k) {
        lanes_[lane].keys.push_back(keys.at(lane * kKeysPerProcess + static_cast<std::size_t>(k)));
      }
    }

    const int layers = random_.Pick(std::vector<int>{2, 2, 3, 4});
    if (!Sim({"reset"}) || !Sim({"layers", std::to_string(layers)})) return false;
    if (!Expect0({"profile", "list"}) || !Expect0({"keys", "get"})) return false;
    const auto listed = Expect0({"keys", "functions"});
    if (!listed) return false;
    for (const Json::Value& entry : *listed) {
      const std::string function = entry["function"].asString();
      if (function.rfind("macro:", 0) == 0) continue;
      functions_.push_back(function);
      if (function.rfind("key:", 0) == 0) key_names_.push_back(function.substr(4));
    }
    if (functions_.empty() || key_names_.empty()) return Violation("keys functions listed nothing");
    return true;
  }

  // ---- Commands

  std::vector<std::string> Argv(const std::vector<std::string>& args) const {
    std::vector<std::string> argv{(settings_.bin_dir / "quorvexctl").string(), "--simulate",
                                  "--json"};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
  }

  // A set-up or check command that must succeed; its JSON document.
  std::optional<Json::Value> Expect0(const std::vector<std::string>& args) {
    const auto finished = RunToEnd(Argv(args), environment_, identity_, settings_.bound);
    std::string what = "'" + Joined(args) + "'";
    if (!finished) {
      Violation(what + " did not end within its bound");
      return std::nullopt;
    }
    if (finished->status != 0) {
      Violation(what + " exited " + std::to_string(finished->status) + ": " +
                FirstLine(finished->err));
      return std::nullopt;
    }
    auto document = ParseJson(finished->out);
    if (!document) Violation(what + " printed no JSON document");
    return document;
  }

  bool Sim(const std::vector<std::string>& args) {
    std::vector<std::string> full{"sim"};
    full.insert(full.end(), args.begin(), args.end());
    const auto finished = RunToEnd(Argv(full), environment_, identity_, kSimCommandBound);
    if (finished && finished->status == 0) return true;
    return Violation("'" + Joined(full) + "' failed" +
                     (finished ? ": " + FirstLine(finished->err) : std::string(" to end")));
  }

  Kind PickKind() {
    int total = 0;
    for (const Weighted& entry : kCommandMix) total += entry.weight;
    int roll = random_.Between(1, total);
    for (const Weighted& entry : kCommandMix) {
      if ((roll -= entry.weight) <= 0) return entry.kind;
    }
    return Kind::kKeysGet;
  }

  std::string PickFunction() {
    switch (random_.Between(0, 5)) {
      case 0:
        return "combo:LCtrl+" + random_.Pick(key_names_);
      case 1:
        return "combo:LShift+RAlt+" + random_.Pick(key_names_);
      case 2:
        return "combo:LCtrl+LAlt";
      default:
        return random_.Pick(functions_);
    }
  }

  std::string PickProfileFile() { return ProfileFile(random_.Between(1, kProfileFiles)).string(); }
  std::filesystem::path ProfileFile(int n) const {
    return home_ / "files" / ("profile-" + std::to_string(n) + ".xml");
  }

  int PickLayer() { return random_.Pick(std::vector<int>{0, 0, 0, 1, 1, 2, 3}); }

  Command NextCommand(const Lane& lane) {
    Command command;
    command.kind = PickKind();
    const auto maybe_profile = [&] {
      if (random_.Chance(25)) {
        command.profile = random_.Between(1, kHighestProfileTried);
        command.args.push_back("--profile");
        command.args.push_back(std::to_string(*command.profile));
      }
    };
    const auto layer_option = [&](int layer) {
      command.layer = layer;
      command.args.push_back("--layer");
      command.args.push_back(std::to_string(layer));
    };
    switch (command.kind) {
      case Kind::kKeysSet:
        command.key = random_.Pick(lane.keys);
        command.args = {"keys", "set", Hex(command.key), PickFunction()};
        layer_option(PickLayer());
        maybe_profile();
        break;
      case Kind::kKeysGet:
        command.args = {"keys", "get"};
        layer_option(PickLayer());
        maybe_profile();
        break;
      case Kind::kKeysReset:
        command.key = random_.Pick(lane.keys);
        command.args = {"keys", "reset", Hex(command.key)};
        layer_option(random_.Between(0, 1));
        break;
      case Kind::kKeysResetAll:
        command.args = {"keys", "reset", "--all"};
        layer_option(random_.Between(0, 1));
        break;
      case Kind::kProfileAdd:
        command.args = {"profile", "add"};
        break;
      case Kind::kProfileActivate:
      case Kind::kProfileDelete:
      case Kind::kProfileRename:
        command.profile = random_.Between(1, kHighestProfileTried);
        command.args = {"profile",
                        command.kind == Kind::kProfileActivate ? "activate"
                        : command.kind == Kind::kProfileDelete ? "delete"
                                                               : "rename",
                        std::to_string(*command.profile)};
        if (command.kind == Kind::kProfileRename) {
          command.args.push_back("Soak " + std::to_string(random_.Between(1, 99)));
        }
        break;
      case Kind::kProfileList:
        command.args = {"profile", "list"};
        break;
      case Kind::kProfileExport:
        command.profile = random_.Between(1, kHighestProfileTried);
        command.args = {"profile", "export", std::to_string(*command.profile), PickProfileFile()};
        break;
      case Kind::kProfileImport:
        command.args = {"profile", "import", PickProfileFile()};
        break;
      case Kind::kDevices:
        command.args = {"devices"};
        break;
      case Kind::kInfo:
        command.args = {"info"};
        break;
      case Kind::kFirmwareFlash:
        command.args = {"firmware", "flash"};
        break;
      case Kind::kMacroNew:
        command.args = {"macro", "new"};
        break;
      case Kind::kMacroRename:
        command.args = {"macro", "rename", PickMacro(),
                        "Soak macro " + std::to_string(random_.Between(1, 99))};
        break;
      case Kind::kMacroDelete:
        command.args = {"macro", "delete", PickMacro()};
        break;
      case Kind::kMacroSet:
        command.args = {"macro", "set", PickMacro()};
        for (int n = random_.Between(1, 4); n > 0; --n) {
          for (std::string& event : PickMacroEvents()) command.args.push_back(std::move(event));
        }
        break;
      case Kind::kMacroUpload:
        command.args = {"macro", "upload"};
        break;
      case Kind::kLightShow:
      case Kind::kLightMode:
      case Kind::kLightSet:
      case Kind::kLightSwitch:
        LightCommand(command);
        maybe_profile();
        break;
      case Kind::kLightKeysSet:
        command.args = {"light", "keys", "set"};
        for (int keys = random_.Between(1, 3); keys > 0; --keys) {
          command.args.push_back(Hex(random_.Pick(lane.keys)) + "=" + RandomColour());
        }
        break;
    }
    return command;
  }

  std::string PickMacro() { return std::to_string(random_.Between(1, kHighestMacroTried)); }

  // A press and release of a key or a mouse button, or a pause.
  std::vector<std::string> PickMacroEvents() {
    const std::string delay = "@" + std::to_string(random_.Pick(std::vector<int>{0, 10, 35, 300}));
    switch (random_.Between(0, 3)) {
      case 0: {
        const std::string button =
            random_.Pick(std::vector<std::string>{"left", "right", "middle", "back", "forward"});
        return {"mdown:" + button + delay, "mup:" + button};
      }
      case 1:
        return {"pause:" + std::to_string(random_.Between(1, 10000))};
      default: {
        const std::string key = Hex(random_.Pick(lanes_.front().keys));
        return {"down:" + key + delay, "up:" + key};
      }
    }
  }

  std::string RandomColour() {
    const auto byte = [this] { return random_.Pick(std::vector<int>{0, 0x40, 0x80, 0xFF}); };
    return ColourArgument(byte(), byte(), byte());
  }

  void LightCommand(Command& command) {
    const int zone = random_.Chance(70) ? 0 : 1;
    const std::string zone_text = std::to_string(zone);
    switch (command.kind) {
      case Kind::kLightShow:
        command.args = {"light", "show", "--zone", zone_text};
        break;
      case Kind::kLightMode:
        command.args = {"light", "mode", std::to_string(random_.Pick(kZoneModes[zone])), "--zone",
                        zone_text};
        break;
      case Kind::kLightSwitch:
        command.args = {"light", random_.Chance(60) ? "on" : "off", "--zone", zone_text};
        break;
      default: {
        command.args = {"light", "set", "--zone", zone_text};
        const auto option = [&](const char* name, const std::string& value) {
          command.args.push_back(name);
          command.args.push_back(value);
        };
        if (random_.Chance(20)) option("--mode", std::to_string(random_.Pick(kZoneModes[zone])));
        if (random_.Chance(50)) option("--brightness", std::to_string(random_.Between(0, 4)));
        if (random_.Chance(40)) option("--speed", std::to_string(random_.Between(1, 4)));
        if (random_.Chance(30)) {
          option("--direction",
                 random_.Pick(std::vector<std::string>{"right", "left", "up", "down"}));
        }
        if (random_.Chance(30)) option("--preset", std::to_string(random_.Between(0, 8)));
        if (random_.Chance(40)) option("--color", RandomColour());
        if (random_.Chance(20)) option("--colorful", random_.Chance(50) ? "on" : "off");
        // --mode only says which mode's values change: one value at least.
        const bool only_mode = command.args.size() == 6 && command.args[4] == "--mode";
        if (command.args.size() == 4 || only_mode) {
          option("--brightness", std::to_string(random_.Between(0, 4)));
        }
        break;
      }
    }
  }

  void Start(Lane& lane) {
    lane.command = NextCommand(lane);
    lane.killed = false;
    lane.kill_at.reset();
    if (kill_next_) {
      kill_next_ = false;
      lane.kill_at = Clock::now() + milliseconds(random_.Between(20, 400));
    }
    lane.running = std::make_unique<Child>(Argv(lane.command.args), environment_, identity_);
    ++result_.commands;
  }

  void Finish(Lane& lane, int status) {
    const Child& child = *lane.running;
    const Command& command = lane.command;
    const TimePoint start = child.StartedAt();
    const TimePoint end = Clock::now();
    const std::string text = command.Text();
    if (settings_.verbose) {
      const auto elapsed = std::chrono::duration_cast<milliseconds>(end - start).count();
      std::fprintf(stderr, "  [%lld ms] %s -> %d%s %s\n", static_cast<long long>(elapsed),
                   text.c_str(), status, lane.killed ? " (killed)" : "",
                   FirstLine(child.Stderr()).c_str());
    }
    bool succeeded = false;
    std::optional<Json::Value> document;
    if (lane.killed) {
      ++result_.kills;
    } else if (status == 0) {
      document = ParseJson(child.Stdout());
      if (!document) {
        Violation("'" + text + "' exited 0 without a JSON document");
      } else {
        succeeded = true;
      }
    } else if (status == 1) {
      if (child.Stderr().empty()) Violation("'" + text + "' exited 1 without saying why");
    } else {
      Violation("'" + text + "' exited " + std::to_string(status) + ": " +
                FirstLine(child.Stderr()));
    }
    Account(command, start, end, succeeded, document);
    lane.running.reset();
  }

  // What the command means for the ledger.
  void Account(const Command& command, TimePoint start, TimePoint end, bool succeeded,
               const std::optional<Json::Value>& document) {
    const std::string text = command.Text();
    const int profile = command.profile.value_or(kAnyProfile);
    switch (command.kind) {
      case Kind::kKeysSet:
      case Kind::kKeysReset:
      case Kind::kKeysResetAll: {
        if (succeeded) {
          Json::Value records = *document;
          if (!records.isArray()) {
            records = Json::Value(Json::arrayValue);
            records.append(*document);
          }
          for (const Json::Value& record : records) {
            RecordStored(record, command, start, end);
          }
          if (command.kind != Kind::kKeysResetAll) break;
        }
        // A command that failed may have stored its change, or part of it.
        std::vector<Cell> cells;
        if (command.kind == Kind::kKeysResetAll) {
          for (int layer = 0; layer < kKeyLayers; ++layer) {
            for (const Lane& lane : lanes_) {
              for (int key : lane.keys) cells.push_back({kAnyProfile, layer, key});
            }
          }
          if (succeeded) break;  // its records say what it stored
        } else {
          cells.push_back({profile, command.layer, command.key});
        }
        for (const Cell& cell : cells) ledger_.Record(cell, Write{start, end, false, {}, text});
        break;
      }
      case Kind::kProfileDelete:
        // Even a failed delete may have removed the profile.
        ledger_.ForgetProfile(*command.profile, end);
        break;
      case Kind::kMacroSet:
      case Kind::kMacroDelete:
      case Kind::kMacroUpload:
        // A failed one may have stored its change, or left part of a macro memory on the
        // keyboard; a successful one that started after it ended sends the library whole.
        if (succeeded) {
          last_macros_sent_ = std::max(last_macros_sent_.value_or(start), start);
        } else {
          last_macros_unsent_ = std::max(last_macros_unsent_.value_or(end), end);
        }
        break;
      case Kind::kProfileImport:
        // A profile file carries only assigned keys, so the new profile has no record of
        // the others. A failed or killed import may have stored one all the same, whose
        // id is not known.
        if (!succeeded) {
          import_uncertain_ = true;
        } else if (!(*document)["active"].asBool()) {
          Violation("'" + text + "' did not say the new profile is active");
        } else {
          imported_.insert((*document)["id"].asInt());
        }
        break;
      default:
        break;
    }
  }

  void RecordStored(const Json::Value& record, const Command& command, TimePoint start,
                    TimePoint end) {
    KeyMappingRecord stored;
    stored.key_code = record["code"].asInt();
    stored.fn_layer = record["layer"].asInt();
    stored.function_type = record["category"].asInt();
    stored.function_value = record["value"].asInt();
    stored.function_value2 = record["value2"].asInt();
    stored.function_value3 = record["value3"].asInt();
    int profile = command.profile.value_or(kAnyProfile);
    if (record.isMember("profile")) profile = record["profile"].asInt();
    const Cell cell{profile, stored.fn_layer, stored.key_code};
    // Which profile took it is unknown: the change is only a possibility then.
    const bool known = profile != kAnyProfile;
    ledger_.Record(cell, Write{start, end, known, Normalised(EncodeKeyFunction(stored, {}).Bytes()),
                               command.Text()});
  }

  // ---- Faults

  void MaybeFault() {
    if (!random_.Chance(25)) return;
    const auto after = [&](int low, int high) {
      return Clock::now() + milliseconds(random_.Between(low, high));
    };
    switch (random_.Between(0, 6)) {
      case 0:
        if (latency_) return;
        latency_ = true;
        Fault({"latency", std::to_string(random_.Pick(std::vector<int>{40, 90, 160}))});
        reverts_.push_back({after(1000, 3000), [this] {
                              Sim({"latency", "0"});
                              latency_ = false;
                            }});
        break;
      case 1:
        Fault({"late", std::to_string(random_.Pick(std::vector<int>{120, 200, 400})),
               std::to_string(random_.Between(1, 2))});
        break;
      case 2:
        Fault({"drop", std::to_string(random_.Pick(std::vector<int>{1, 2, 4}))});
        break;
      case 3:
        if (unplugged_) return;
        unplugged_ = true;
        Fault({"unplug", "wired"});
        reverts_.push_back({after(300, 2000), [this] {
                              Sim({"plug", "wired"});
                              unplugged_ = false;
                            }});
        break;
      case 4:
        if (unplugged_) return;
        unplugged_ = true;
        // Only the receiver, and then its link goes.
        Fault({"plug", "receiver"});
        Sim({"unplug", "wired"});
        Sim({"link", "off"});
        reverts_.push_back({after(500, 2000), [this] {
                              Sim({"link", "on"});
                              Sim({"plug", "wired"});
                              Sim({"unplug", "receiver"});
                              unplugged_ = false;
                            }});
        break;
      case 5:
        kill_next_ = true;
        ++result_.faults;
        break;
      case 6: {
        const std::optional<std::filesystem::path> database = DatabaseFile();
        if (read_only_ || !database) return;
        read_only_ = true;
        ++result_.faults;
        chmod(database->c_str(), 0444);
        reverts_.push_back({after(500, 2500), [this, file = *database] {
                              chmod(file.c_str(), 0644);
                              read_only_ = false;
                            }});
        break;
      }
    }
  }

  void Fault(const std::vector<std::string>& args) {
    ++result_.faults;
    Sim(args);
  }

  void RunReverts(bool all) {
    const Clock::time_point now = Clock::now();
    std::vector<Revert> due;
    std::erase_if(reverts_, [&](Revert& revert) {
      if (!all && revert.due > now) return false;
      due.push_back(std::move(revert));
      return true;
    });
    for (Revert& revert : due) revert.action();
  }

  void EndFaults() {
    RunReverts(true);
    Sim({"latency", "0"});
    Sim({"late", "0", "0"});
    Sim({"drop", "0"});
    Sim({"link", "on"});
    Sim({"plug", "wired"});
  }

  // ---- The run

  void Drive() {
    int issued = 0;
    for (;;) {
      bool running = false;
      for (Lane& lane : lanes_) {
        if (!lane.running) continue;
        if (const std::optional<int> status = lane.running->Poll()) {
          Finish(lane, *status);
          continue;
        }
        running = true;
        const Clock::time_point now = Clock::now();
        if (lane.kill_at && now >= *lane.kill_at) {
          lane.kill_at.reset();
          lane.killed = true;
          lane.running->Kill();
        } else if (!lane.killed && now - lane.running->StartedAt() > settings_.bound) {
          Violation(std::string("'") + lane.command.Text() + "' did not end within " +
                    std::to_string(settings_.bound.count()) + " ms");
          lane.killed = true;
          lane.running->Kill();
        }
      }
      RunReverts(false);
      for (Lane& lane : lanes_) {
        if (lane.running || issued >= settings_.commands) continue;
        MaybeFault();
        Start(lane);
        ++issued;
        running = true;
      }
      if (!running && issued >= settings_.commands) return;
      std::this_thread::sleep_for(milliseconds(3));
    }
  }

  std::optional<std::filesystem::path> DatabaseFile() const {
    std::error_code error;
    const std::filesystem::path folder = home_ / "data" / "Quorvex Files" / "db";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      if (entry.path().extension() == ".db") return entry.path();
    }
    return std::nullopt;
  }

  void Check() {
    // An upgrade that was cut off (killed, or its cable pulled) leaves the keyboard in its
    // bootloader, where it keeps its memory; running the upgrade again brings it back.
    if (const std::optional<std::string> state =
            ReadTextFile(home_ / "data" / "Quorvex Files" / "simulated-keyboard.json")) {
      const std::optional<sim::SimState> keyboard = sim::ReadSimState(*state, sim::SimState{});
      if (keyboard && keyboard->in_bootloader && !Expect0({"firmware", "flash"})) return;
    }
    // A clean synchronisation: the keyboard's tables into the active profile, and each
    // lighting zone sent again as the lighting switch sends it.
    if (!Expect0({"keys", "get"})) return;
    // The macro memory is only ever written, never read back: after a macro command that
    // failed and no successful one since, it is written once more.
    if (last_macros_unsent_ && (!last_macros_sent_ || *last_macros_sent_ < *last_macros_unsent_)) {
      if (!Expect0({"macro", "upload"})) return;
    }
    for (const char* zone : {"0", "1"}) {
      const auto shown = Expect0({"light", "show", "--zone", zone});
      if (!shown) return;
      if (!Expect0({"light", (*shown)["enabled"].asBool() ? "on" : "off", "--zone", zone})) return;
    }
    const std::optional<std::filesystem::path> database = DatabaseFile();
    if (!database) {
      Violation("no profile database");
      return;
    }
    const std::optional<std::string> text =
        ReadTextFile(home_ / "data" / "Quorvex Files" / "simulated-keyboard.json");
    if (!text) {
      Violation("the simulated keyboard's state file cannot be read");
      return;
    }
    const std::optional<sim::SimState> keyboard = sim::ReadSimState(*text, sim::SimState{});
    if (!keyboard) {
      Violation("the simulated keyboard's state file is damaged");
      return;
    }
    CheckInput input{
        *database,         *keyboard, key_index_by_code_, ledger_.Expectations(), imported_,
        import_uncertain_, {}};
    for (int n = 1; n <= kProfileFiles; ++n) input.profile_files.push_back(ProfileFile(n));
    for (std::string& violation : CheckInvariants(input)) Violation(std::move(violation));
  }

  bool Violation(std::string text) {
    result_.violations.push_back(std::move(text));
    return false;
  }

  const RunSettings& settings_;
  Random random_;
  RunResult result_;
  std::filesystem::path home_;
  std::vector<std::string> environment_;
  ChildIdentity identity_;
  std::map<int, int> key_index_by_code_;
  std::vector<std::string> functions_;
  std::vector<std::string> key_names_;
  std::vector<Lane> lanes_;
  Ledger ledger_;
  std::set<int> imported_;         // profiles made by imports that exited 0
  bool import_uncertain_ = false;  // an import failed or was killed
  std::vector<Revert> reverts_;
  bool kill_next_ = false;
  bool latency_ = false;
  bool unplugged_ = false;
  bool read_only_ = false;
  std::optional<TimePoint> last_macros_sent_;    // the start of the latest that succeeded
  std::optional<TimePoint> last_macros_unsent_;  // the end of the latest that failed
};

}  // namespace

RunResult RunSoak(const RunSettings& settings) {
  return SoakRun(settings).Run();
}

}  // namespace quorvex::soak
