// The `light` commands: a profile's light modes and the keyboard's per-key colours,
// changed as the lighting page changes them. Every value is checked before anything is
// stored or sent.
#include <json/value.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/language_text.h"
#include "app/utf8.h"
#include "cli/commands.h"
#include "cli/key_argument.h"
#include "cli/light_argument.h"
#include "cli/numbers.h"
#include "db/profile_database.h"
#include "lighting/lighting_service.h"
#include "model/key_code_table.h"

namespace quorvex::cli {

namespace {

constexpr std::array<std::string_view, 4> kDirectionWords = {"right", "left", "up", "down"};

Parsed<int> ZoneOption(Invocation& run) {
  const std::string* text = run.Line().Value("--zone");
  if (text == nullptr) return kBacklightZone;
  if (*text == "0") return kBacklightZone;
  if (*text == "1") return kSecondaryZone;
  return BadUsage("--zone is 0 (key backlight) or 1 (secondary zone), not " + Quoted(*text));
}

int ChangeFailed(Invocation& run, LightingResult result, const std::string& what) {
  switch (result) {
    case LightingResult::kNotStored:
      return run.StoreFailed(what);
    case LightingResult::kNoRow:
      return run.Out().Fail(kExitNotUsable, "the profile has no lighting row for " + what);
    default:
      break;
  }
  return run.Out().Fail(kExitNotUsable, "nothing was stored for " + what);
}

// Why a job's result means the keyboard did not take what was stored.
int NotSent(Invocation& run, std::optional<LightingResult> result) {
  if (!run.Session().State().IsConnected() || result == LightingResult::kNoKeyboard) {
    return run.Out().Fail(kExitNotUsable,
                          "stored, but the keyboard went away before it took the change");
  }
  if (result == LightingResult::kNoReply) {
    return run.Out().Fail(kExitNotUsable, "stored, but the keyboard did not answer");
  }
  if (result == LightingResult::kNoRow) {
    return run.Out().Fail(kExitNotUsable, "stored, but the profile has no row of that mode");
  }
  return kExitSuccess;
}

// Runs what a change queued and tells whether the keyboard took the modes it sent.
int SendQueued(Invocation& run) {
  KeyboardSession& session = run.Session();
  session.RunQueuedTasks();
  if (int status = NotSent(run, session.Lighting().LastModeSend()); status != kExitSuccess) {
    return status;
  }
  if (const auto read = session.Lighting().LastKeyColoursRead(); read && Failed(read->result)) {
    if (read->result == LightingResult::kNotStored) return run.StoreFailed("the key colours");
    return NotSent(run, read->result);
  }
  return kExitSuccess;
}

struct LightingProfile {
  int profile = 0;
  int zone = 0;
  bool active = false;
};

// The model, the zone and the profile; the active profile is connected, as the window
// is when the page is shown, so that its changes reach the keyboard.
Parsed<LightingProfile> PrepareLighting(Invocation& run, bool connect_active) {
  const Parsed<int> zone = ZoneOption(run);
  if (!zone.ok()) return zone.problem();
  if (auto problem = run.PrepareModel()) return *problem;
  if (auto problem = run.RequireLayout()) return *problem;
  const Parsed<ProfileListItem> profile = run.TargetProfile();
  if (!profile.ok()) return profile.problem();
  // A profile's first look at its lighting gives it the default modes, as on the page.
  if (run.Session().Lighting().Modes(profile->id, *zone).result != LightingResult::kDone) {
    return NotUsable("could not store the default light modes of profile " +
                     std::to_string(profile->id) + ": " + run.Database().LastError());
  }
  if (profile->active && connect_active) {
    if (auto problem = run.Connect()) return *problem;
  }
  return LightingProfile{profile->id, *zone, profile->active};
}

Json::Value ModeDocument(const LightRecord& row) {
  Json::Value mode(Json::objectValue);
  mode["mode"] = row.mode;
  mode["name"] = ToUtf8(ModeName(row));
  mode["brightness"] = row.brightness;
  mode["speed"] = row.speed;
  const auto direction = static_cast<std::size_t>(row.direction);
  mode["direction"] = direction < kDirectionWords.size()
                          ? Json::Value(std::string(kDirectionWords[direction]))
                          : Json::Value(row.direction);
  mode["colorful"] = row.colorful == 1;
  mode["color_index"] = row.color_index;
  mode["color"] = ColourText(row.color_value);
  mode["config"] = row.config_function;
  return mode;
}

std::string ModeLine(const LightRecord& row, int active_mode) {
  const Json::Value mode = ModeDocument(row);
  char line[200];
  std::snprintf(line, sizeof line,
                "%s %3d %-16s brightness %d speed %d direction %-5s colorful %-3s color %s "
                "preset %d",
                row.mode == active_mode ? "*" : " ", row.mode, mode["name"].asCString(),
                row.brightness, row.speed, mode["direction"].asString().c_str(),
                row.colorful == 1 ? "on" : "off", mode["color"].asCString(), row.color_index);
  return line;
}

int ShowModes(Invocation& run, const LightingProfile& target) {
  const ModeList modes = run.Session().Lighting().Modes(target.profile, target.zone);
  if (modes.result != LightingResult::kDone) {
    return run.StoreFailed("the default light modes of profile " + std::to_string(target.profile));
  }
  run.Out().Line("zone " + std::to_string(target.zone) + ", lighting " +
                 (modes.enabled ? "on" : "off") + ", active mode " +
                 std::to_string(modes.active_mode));
  Json::Value document(Json::objectValue);
  document["zone"] = target.zone;
  document["enabled"] = modes.enabled;
  document["active_mode"] = modes.active_mode;
  Json::Value list(Json::arrayValue);
  for (const LightRecord& row : modes.rows) {
    run.Out().Line(ModeLine(row, modes.active_mode));
    list.append(ModeDocument(row));
  }
  document["modes"] = list;
  run.Out().Document(document);
  return kExitSuccess;
}

// The values of `light set`, each checked before anything is stored.
struct LightSettings {
  std::optional<int> mode;
  std::optional<int> brightness;
  std::optional<int> speed;
  std::optional<LightDirection> direction;
  std::optional<ColourValue> colour;
  std::optional<bool> colourful;
  std::optional<int> preset;
};

Parsed<LightSettings> ParseSettings(Invocation& run) {
  LightSettings settings;
  const CommandLine& line = run.Line();
  if (const std::string* text = line.Value("--brightness")) {
    const Parsed<int> value =
        RangeOption("--brightness", *text, kLowestBrightness, kHighestBrightness);
    if (!value.ok()) return value.problem();
    settings.brightness = *value;
  }
  if (const std::string* text = line.Value("--speed")) {
    const Parsed<int> value = RangeOption("--speed", *text, kLowestSpeed, kHighestSpeed);
    if (!value.ok()) return value.problem();
    settings.speed = *value;
  }
  if (const std::string* text = line.Value("--direction")) {
    const auto word = std::ranges::find(kDirectionWords, std::string_view(*text));
    if (word == kDirectionWords.end()) {
      return BadUsage("--direction is right, left, up or down, not '" + *text + "'");
    }
    settings.direction = static_cast<LightDirection>(word - kDirectionWords.begin());
  }
  if (const std::string* text = line.Value("--color")) {
    const Parsed<ColourValue> colour = ParseColour(*text);
    if (!colour.ok()) return colour.problem();
    settings.colour = *colour;
  }
  if (const std::string* text = line.Value("--colorful")) {
    if (*text != "on" && *text != "off") {
      return BadUsage("--colorful is on or off, not '" + *text + "'");
    }
    settings.colourful = *text == "on";
  }
  if (const std::string* text = line.Value("--preset")) {
    const Parsed<int> value =
        RangeOption("--preset", *text, 0, static_cast<int>(kPresetColours.size()) - 1);
    if (!value.ok()) return value.problem();
    settings.preset = *value;
  }
  if (!settings.brightness && !settings.speed && !settings.direction && !settings.colour &&
      !settings.colourful && !settings.preset) {
    return BadUsage(
        "light set needs at least one of --brightness, --speed, --direction, --color, "
        "--colorful, --preset");
  }
  return settings;
}

std::string KeyName(int key_code) {
  return ToUtf8(KeyCodeTable::KeyName(key_code));
}

Json::Value KeyColoursDocument(Invocation& run, std::span<const KeyColour> keys) {
  Json::Value document(Json::arrayValue);
  for (const KeyColour& key : keys) {
    Json::Value entry(Json::objectValue);
    entry["code"] = key.key_code;
    entry["name"] = KeyName(key.key_code);
    entry["color"] = ColourText(static_cast<int>(key.colour));
    document.append(entry);
    char line[64];
    std::snprintf(line, sizeof line, "%-6s %-12s %s", HexText(key.key_code).c_str(),
                  KeyName(key.key_code).c_str(), ColourText(static_cast<int>(key.colour)).c_str());
    run.Out().Line(line);
  }
  return document;
}

// The keyboard's per-key colours, read into the view and the stored copy (task 14).
std::optional<std::vector<KeyColour>> ReadKeyboardColours(Invocation& run, int profile) {
  LightingService& lighting = run.Session().Lighting();
  if (!lighting.QueueReadKeyColours(profile)) return std::nullopt;
  run.Session().RunQueuedTasks();
  const auto read = lighting.LastKeyColoursRead();
  if (!read || read->result != LightingResult::kDone) return std::nullopt;
  return read->keys;
}

int KeyColoursNotRead(Invocation& run) {
  const auto read = run.Session().Lighting().LastKeyColoursRead();
  if (read && read->result == LightingResult::kNotStored) {
    return run.StoreFailed("the key colours read from the keyboard");
  }
  const std::optional<LightingResult> result =
      read ? std::optional<LightingResult>(read->result) : std::nullopt;
  if (int status = NotSent(run, result); status != kExitSuccess) return status;
  return run.Out().Fail(kExitNotUsable, "the keyboard's key colours could not be read");
}

}  // namespace

int RunLightShow(Invocation& run) {
  const Parsed<LightingProfile> target = PrepareLighting(run, false);
  if (!target.ok()) return run.Fail(target.problem());
  return ShowModes(run, *target);
}

int RunLightMode(Invocation& run) {
  const Parsed<int> zone = ZoneOption(run);
  if (!zone.ok()) return run.Fail(zone.problem());
  if (auto problem = run.PrepareModel()) return run.Fail(*problem);
  const Parsed<ProfileListItem> profile = run.TargetProfile();
  if (!profile.ok()) return run.Fail(profile.problem());
  LightingService& lighting = run.Session().Lighting();
  const ModeList modes = lighting.Modes(profile->id, *zone);
  if (modes.result != LightingResult::kDone) {
    return run.StoreFailed("the default light modes of profile " + std::to_string(profile->id));
  }
  const Parsed<int> mode = ParseMode(run.Line().arguments.at(0), modes, *zone);
  if (!mode.ok()) return run.Fail(mode.problem());
  const Parsed<LightingProfile> target = PrepareLighting(run, true);
  if (!target.ok()) return run.Fail(target.problem());
  const LightingChange change = lighting.ChooseMode(target->profile, target->zone, *mode);
  if (change.result != LightingResult::kDone) {
    return ChangeFailed(run, change.result, "mode " + std::to_string(*mode));
  }
  if (change.queued) {
    if (int status = SendQueued(run); status != kExitSuccess) return status;
  }
  return ShowModes(run, *target);
}

int RunLightSet(Invocation& run) {
  const Parsed<LightSettings> settings = ParseSettings(run);
  if (!settings.ok()) return run.Fail(settings.problem());
  const Parsed<int> zone = ZoneOption(run);
  if (!zone.ok()) return run.Fail(zone.problem());
  if (auto problem = run.PrepareModel()) return run.Fail(*problem);
  const Parsed<ProfileListItem> profile = run.TargetProfile();
  if (!profile.ok()) return run.Fail(profile.problem());
  LightingService& lighting = run.Session().Lighting();
  const ModeList modes = lighting.Modes(profile->id, *zone);
  if (modes.result != LightingResult::kDone) {
    return run.StoreFailed("the default light modes of profile " + std::to_string(profile->id));
  }
  int mode = modes.active_mode;
  if (const std::string* text = run.Line().Value("--mode")) {
    const Parsed<int> named = ParseMode(*text, modes, *zone);
    if (!named.ok()) return run.Fail(named.problem());
    mode = *named;
  }
  const Parsed<LightingProfile> target = PrepareLighting(run, true);
  if (!target.ok()) return run.Fail(target.problem());
  const LightTarget row{target->profile, target->zone, mode};
  const std::string what = "mode " + std::to_string(mode) + " of zone " +
                           std::to_string(target->zone) + " of profile " +
                           std::to_string(target->profile);
  // In the page's order: a preset gives its colour, an explicit colour replaces it, and
  // an explicit --colorful decides last.
  std::vector<LightingChange> changes;
  if (settings->brightness) changes.push_back(lighting.SetBrightness(row, *settings->brightness));
  if (settings->speed) changes.push_back(lighting.SetSpeed(row, *settings->speed));
  if (settings->direction) changes.push_back(lighting.SetDirection(row, *settings->direction));
  if (settings->preset) changes.push_back(lighting.ChoosePreset(row, *settings->preset));
  if (settings->colour) changes.push_back(lighting.SetColour(row, *settings->colour));
  if (settings->colourful) changes.push_back(lighting.SetColourful(row, *settings->colourful));
  bool queued = false;
  for (const LightingChange& change : changes) {
    if (Failed(change.result)) {
      // What came before was stored: send it before saying what failed.
      run.Session().RunQueuedTasks();
      return ChangeFailed(run, change.result, what);
    }
    queued = queued || change.queued;
  }
  if (queued) {
    if (int status = SendQueued(run); status != kExitSuccess) return status;
  }
  return ShowModes(run, *target);
}

int RunLightSwitch(Invocation& run, bool on) {
  const Parsed<LightingProfile> target = PrepareLighting(run, true);
  if (!target.ok()) return run.Fail(target.problem());
  const LightingChange change =
      run.Session().Lighting().SetLightingSwitch(target->profile, target->zone, on);
  if (change.result != LightingResult::kDone) {
    return ChangeFailed(run, change.result, "the lighting switch");
  }
  if (change.queued) {
    if (int status = SendQueued(run); status != kExitSuccess) return status;
  }
  return ShowModes(run, *target);
}

int RunLightOff(Invocation& run) {
  return RunLightSwitch(run, false);
}

int RunLightOn(Invocation& run) {
  return RunLightSwitch(run, true);
}

int RunLightKeysGet(Invocation& run) {
  if (auto problem = run.PrepareModel()) return run.Fail(*problem);
  if (auto problem = run.RequireLayout()) return run.Fail(*problem);
  if (auto problem = run.Connect()) return run.Fail(*problem);
  const int profile = run.Session().State().CurrentProfile();
  const auto keys = ReadKeyboardColours(run, profile);
  if (!keys) return KeyColoursNotRead(run);
  run.Out().Document(KeyColoursDocument(run, *keys));
  return kExitSuccess;
}

int RunLightKeysSet(Invocation& run) {
  if (auto problem = run.PrepareModel()) return run.Fail(*problem);
  if (auto problem = run.RequireLayout()) return run.Fail(*problem);
  std::vector<KeyColour> changes;
  for (const std::string& argument : run.Line().arguments) {
    const Parsed<KeyColour> key = ParseKeyColour(argument, run.Layout());
    if (!key.ok()) return run.Fail(key.problem());
    changes.push_back(*key);
  }
  if (auto problem = run.Connect()) return run.Fail(*problem);
  const int profile = run.Session().State().CurrentProfile();
  LightingService& lighting = run.Session().Lighting();
  const ModeList modes = lighting.Modes(profile, kBacklightZone);
  if (modes.result != LightingResult::kDone) {
    return run.StoreFailed("the default light modes of profile " + std::to_string(profile));
  }
  std::vector<KeyColour> keyboard;
  if (modes.current_mode != kPerKeyLightingMode) {
    // Entering the per-key mode sends it and reads the keyboard's colours (12, 14).
    const LightingChange entered =
        lighting.ChooseMode(profile, kBacklightZone, kPerKeyLightingMode);
    if (entered.result != LightingResult::kDone) {
      return ChangeFailed(run, entered.result, "the per-key mode");
    }
    if (int status = SendQueued(run); status != kExitSuccess) return status;
    const auto read = lighting.LastKeyColoursRead();
    if (!read || read->result != LightingResult::kDone) return KeyColoursNotRead(run);
    keyboard = read->keys;
  } else {
    const auto read = ReadKeyboardColours(run, profile);
    if (!read) return KeyColoursNotRead(run);
    keyboard = *read;
  }
  std::vector<ViewKey> view;
  view.reserve(keyboard.size());
  for (const KeyColour& key : keyboard) view.push_back({key.key_code, key.colour, false});
  const KeyColouring colouring = lighting.ColourKeys(profile, view, changes);
  if (colouring.result != LightingResult::kDone) {
    return ChangeFailed(run, colouring.result, "the key colours");
  }
  run.Session().RunQueuedTasks();
  const auto sent = lighting.LastKeyColoursSent();
  if (!sent || sent->result != LightingResult::kDone) {
    // No task ran: nothing the keyboard said to tell apart.
    const LightingResult result = sent ? sent->result : LightingResult::kNothingToDo;
    if (int status = NotSent(run, result); status != kExitSuccess) return status;
    return run.Out().Fail(kExitNotUsable, "stored, but the keyboard took no key colour");
  }
  run.Out().Document(KeyColoursDocument(run, changes));
  return kExitSuccess;
}

}  // namespace quorvex::cli
