// The `keys` commands: a profile's key assignments, stored as the key page stores them.
#include <json/value.h>

#include <algorithm>
#include <cstdio>

#include "app/utf8.h"
#include "cli/commands.h"
#include "cli/key_argument.h"
#include "controller/task_codes.h"
#include "db/profile_database.h"
#include "model/key_code_table.h"
#include "protocol/key_tables.h"
#include "remap/key_assignment.h"
#include "remap/key_function_category.h"
#include "remap/macro_display_name.h"

namespace quorvex::cli {

namespace {

Parsed<int> LayerOption(Invocation& run) {
  const std::string* text = run.Line().Value("--layer");
  return text == nullptr ? Parsed<int>(0) : ParseLayer(*text);
}

// Nothing when the database cannot give them.
std::optional<std::vector<MacroChoice>> MacroChoices(ProfileDatabase& db) {
  std::vector<MacroRecord> macros;
  if (db.ReadAllMacros(macros) < 0) return std::nullopt;
  std::vector<MacroChoice> choices;
  choices.reserve(macros.size());
  for (const MacroRecord& macro : macros) {
    const int events = db.CountMacroEvents(macro.id);
    if (events < 0) return std::nullopt;
    choices.push_back({macro.id, macro.name, events});
  }
  return choices;
}

int ReadFailed(Invocation& run, const std::string& what) {
  return run.Out().Fail(kExitNotUsable,
                        "could not read " + what + ": " + run.Database().LastError());
}

// Values as listings show them: codes and masks in hexadecimal, counts in decimal.
std::string ValueColumn(int category, int value) {
  const bool hex = category == kFunctionKey || category == kFunctionMouse ||
                   category == kFunctionMultimedia || category == kFunctionShortcut;
  return hex ? HexText(value) : std::to_string(value);
}

std::string KeyNameOf(const KeyMappingRecord& record) {
  return ToUtf8(record.layout_text.empty() ? KeyCodeTable::KeyName(record.key_code)
                                           : record.layout_text);
}

Json::Value RecordDocument(const KeyMappingRecord& record) {
  Json::Value entry(Json::objectValue);
  entry["code"] = record.key_code;
  entry["name"] = KeyNameOf(record);
  entry["layer"] = record.fn_layer;
  entry["category"] = record.function_type;
  entry["value"] = record.function_value;
  entry["value2"] = record.function_value2;
  entry["value3"] = record.function_value3;
  entry["description"] = ToUtf8(record.function_text);
  const std::string function = FunctionArgumentText(record);
  entry["function"] = function.empty() ? Json::Value() : Json::Value(function);
  return entry;
}

std::string RecordLine(const KeyMappingRecord& record) {
  char line[160];
  std::snprintf(
      line, sizeof line, "%-6s %-12s %-9s %-6s %-6s %-4d ", HexText(record.key_code).c_str(),
      KeyNameOf(record).c_str(), CategoryWord(record.function_type).c_str(),
      ValueColumn(record.function_type, record.function_value).c_str(),
      ValueColumn(record.function_type == kFunctionKey ? kFunctionKey : 0, record.function_value2)
          .c_str(),
      record.function_value3);
  return line + ToUtf8(record.function_text);
}

int AssignFailed(Invocation& run, AssignResult result, int key, int layer, int profile) {
  const std::string where = "key " + HexText(key) + " on layer " + std::to_string(layer) +
                            " of profile " + std::to_string(profile);
  switch (result) {
    case AssignResult::kStored:
      return kExitSuccess;
    case AssignResult::kWriteFailed:
      return run.StoreFailed(where);
    case AssignResult::kNoRecord:
      return run.Out().Fail(kExitNotUsable, "the profile database has no record for " + where);
    case AssignResult::kMacroWithoutEvents:
      return run.Out().Fail(kExitNotUsable, "the macro records nothing and cannot be assigned");
    case AssignResult::kNoKeyIndex:
      return run.Out().Fail(kExitNotUsable, where + " has no place in the keyboard's key table");
    case AssignResult::kNoKey:
    case AssignResult::kNoChoice:
      break;
  }
  return run.Out().Fail(kExitNotUsable, "nothing was stored for " + where);
}

// Stores the function as the key page does for the kind of argument.
AssignResult Store(ProfileDatabase& db, int profile, int layer, int key,
                   const FunctionArgument& function) {
  switch (function.kind) {
    case FunctionKind::kListChoice:
      return AssignListFunction(db, profile, layer, key, function.choice);
    case FunctionKind::kCombination:
      return AssignCombination(db, profile, layer, key, function.modifiers, function.combined_key,
                               function.key_text);
    case FunctionKind::kMacro: {
      const AssignResult listed = AssignListFunction(db, profile, layer, key, function.choice);
      if (listed != AssignResult::kStored || function.play_mode < 0) return listed;
      return ApplyMacroPlayMode(db, profile, layer, key, function.choice, function.play_mode,
                                function.repeat_count);
    }
  }
  return AssignResult::kNoChoice;
}

std::optional<InputProblem> PrepareKeys(Invocation& run) {
  const Parsed<int> layer = LayerOption(run);
  if (!layer.ok()) return layer.problem();
  if (auto problem = run.PrepareModel()) return problem;
  return run.RequireLayout();
}

// The keyboard reports default key tables for its first two layers only.
constexpr int kLayersWithDefaults = 2;

// Task 9 for the key (kAllKeys: the keyboard restores its own key functions).
int SendKey(Invocation& run, int key, int layer) {
  KeyboardSession& session = run.Session();
  session.RunTask(kTaskSendKeyFunctions, {.layer = layer, .key_code = key});
  const auto sent = session.LastKeyWrite();
  if (!session.State().IsConnected() || (sent && *sent == ExchangeResult::kNoDevice)) {
    return run.Out().Fail(kExitNotUsable,
                          "stored, but the keyboard went away before it took the change");
  }
  if (!sent) {
    return run.Out().Fail(kExitNotUsable, "stored, but key " + HexText(key) +
                                              " has no place in the keyboard's key table");
  }
  return kExitSuccess;
}

}  // namespace

int RunKeysGet(Invocation& run) {
  if (auto problem = PrepareKeys(run)) return run.Fail(*problem);
  const int layer = *LayerOption(run);
  const Parsed<ProfileListItem> profile = run.TargetProfile();
  if (!profile.ok()) return run.Fail(profile.problem());
  // The active profile is read back from the keyboard first; another one is listed as
  // stored.
  if (profile->active) {
    if (auto problem = run.Connect()) return run.Fail(*problem);
  }
  ProfileDatabase& db = run.Database();
  if (db.CreateInitialKeyMappings(profile->id, run.KeyLabels()) < 0) {
    return run.StoreFailed("the key assignments of profile " + std::to_string(profile->id));
  }
  std::vector<KeyMappingRecord> records;
  if (db.ReadLayerMappings(profile->id, layer, records) < 0) {
    return ReadFailed(run, "the key assignments of profile " + std::to_string(profile->id));
  }
  Json::Value document(Json::arrayValue);
  for (const KeyMappingRecord& record : records) {
    run.Out().Line(RecordLine(record));
    document.append(RecordDocument(record));
  }
  run.Out().Document(document);
  return kExitSuccess;
}

int RunKeysSet(Invocation& run) {
  if (auto problem = PrepareKeys(run)) return run.Fail(*problem);
  const int layer = *LayerOption(run);
  const Parsed<int> key = ParseLayoutKey(run.Line().arguments.at(0), run.Layout());
  if (!key.ok()) return run.Fail(key.problem());
  const std::optional<std::vector<MacroChoice>> macros = MacroChoices(run.Database());
  if (!macros) return ReadFailed(run, "the macros");
  const FunctionContext context{run.Functions(), run.Layout(), *macros};
  const Parsed<FunctionArgument> function =
      ParseFunctionArgument(run.Line().arguments.at(1), context);
  if (!function.ok()) return run.Fail(function.problem());
  const Parsed<ProfileListItem> target = run.TargetProfile();
  if (!target.ok()) return run.Fail(target.problem());
  const int profile = target->id;
  // The keyboard holds the active profile's keys: it must take the change too.
  const bool send = target->active;
  if (send) {
    if (auto problem = run.Connect()) return run.Fail(*problem);
  }

  ProfileDatabase& db = run.Database();
  if (db.CreateInitialKeyMappings(profile, run.KeyLabels()) < 0) {
    return run.StoreFailed("the key assignments of profile " + std::to_string(profile));
  }
  const AssignResult stored = Store(db, profile, layer, *key, *function);
  if (stored != AssignResult::kStored) return AssignFailed(run, stored, *key, layer, profile);
  if (send) {
    if (int status = SendKey(run, *key, layer); status != kExitSuccess) return status;
  }
  KeyMappingRecord record;
  if (!db.ReadKeyMapping(profile, layer, *key, record)) {
    return AssignFailed(run, AssignResult::kNoRecord, *key, layer, profile);
  }
  run.Out().Line(RecordLine(record));
  run.Out().Document(RecordDocument(record));
  return kExitSuccess;
}

int RunKeysReset(Invocation& run) {
  const bool all = run.Line().Has("--all");
  if (all == !run.Line().arguments.empty()) {
    return run.Out().Fail(kExitUsage, "keys reset takes either KEY or --all");
  }
  if (auto problem = PrepareKeys(run)) return run.Fail(*problem);
  const int layer = *LayerOption(run);
  int key = kAllKeys;
  if (!all) {
    const Parsed<int> parsed = ParseLayoutKey(run.Line().arguments.at(0), run.Layout());
    if (!parsed.ok()) return run.Fail(parsed.problem());
    key = *parsed;
  }
  // The restore buttons work on the active profile with the default tables the
  // keyboard reported when it connected.
  if (auto problem = run.Connect()) return run.Fail(*problem);
  // Without the default table of the layer a restore would clear the keys instead.
  const auto sync = run.Session().LastSynchronisation();
  if (!sync || !sync->device.information_read) {
    return run.Out().Fail(kExitNotUsable, run.Session().NoAnswerReason());
  }
  const KeyboardSyncState sync_state = run.Session().SyncState();
  const int with_defaults = std::min({sync_state.information.LayerCount(), kLayersWithDefaults});
  if (layer >= with_defaults) {
    const std::string which = with_defaults == 0   ? "no layer"
                              : with_defaults == 1 ? "layer 0 only"
                                                   : "layers 0 and 1 only";
    return run.Out().Fail(kExitNotUsable, "the keyboard keeps default key functions for " + which);
  }
  ProfileDatabase& db = run.Database();
  const int profile = run.Session().State().CurrentProfile();
  const auto& table = sync_state.reference_tables.at(static_cast<std::size_t>(layer));
  std::vector<KeyMappingRecord> restored;
  if (all) {
    std::vector<MacroRecord> macros;
    if (db.ReadAllMacros(macros) < 0) return ReadFailed(run, "the macros");
    restored = MergeKeyTable(db, profile, layer, table, run.Layout().keyCodeByIndex, macros);
    if (!restored.empty() && !db.UpdateKeyMappings(restored)) {
      return run.StoreFailed("the keys of layer " + std::to_string(layer) + " of profile " +
                             std::to_string(profile));
    }
  } else {
    const AssignResult result =
        RestoreKeyFunction(db, profile, layer, key, table, run.Layout().keyIndexByCode);
    if (result != AssignResult::kStored) return AssignFailed(run, result, key, layer, profile);
    KeyMappingRecord record;
    if (db.ReadKeyMapping(profile, layer, key, record)) restored.push_back(record);
  }
  if (int status = SendKey(run, key, layer); status != kExitSuccess) return status;
  Json::Value document(Json::arrayValue);
  for (const KeyMappingRecord& record : restored) {
    run.Out().Line(RecordLine(record));
    document.append(RecordDocument(record));
  }
  if (all && !run.Out().IsJson()) {
    run.Out().Line("restored " + std::to_string(restored.size()) + " keys of layer " +
                   std::to_string(layer) + "; the keyboard restored all its key functions");
  }
  run.Out().Document(document);
  return kExitSuccess;
}

int RunKeysFunctions(Invocation& run) {
  if (auto problem = run.PrepareModel()) return run.Fail(*problem);
  const std::optional<std::vector<MacroChoice>> macros = MacroChoices(run.Database());
  if (!macros) return ReadFailed(run, "the macros");
  Json::Value document(Json::arrayValue);
  const auto add = [&](int category, int value, const std::wstring& label) {
    KeyMappingRecord record;
    record.function_type = category;
    record.function_value = value;
    const std::string function = FunctionArgumentText(record);
    char line[64];
    std::snprintf(line, sizeof line, "%-16s ", function.c_str());
    run.Out().Line(line + ToUtf8(label));
    Json::Value entry(Json::objectValue);
    entry["function"] = function;
    entry["category"] = category;
    entry["value"] = value;
    entry["label"] = ToUtf8(label);
    document.append(entry);
  };
  for (const CatalogueEntry& entry : run.Functions().Entries()) {
    add(entry.category, entry.value, entry.label);
  }
  for (const MacroChoice& macro : *macros) {
    if (macro.event_count > 0) add(kFunctionMacro, macro.id, KeyPageMacroName(macro.stored_name));
  }
  run.Out().Document(document);
  return kExitSuccess;
}

}  // namespace quorvex::cli
