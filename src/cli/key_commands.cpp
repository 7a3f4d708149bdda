// The `keys` commands: a profile's key assignments, stored as the key page stores them.
#include <json/value.h>

#include <algorithm>
#include <cstdio>

#include "app/utf8.h"
#include "cli/commands.h"
#include "cli/key_argument.h"
#include "db/profile_database.h"
#include "model/key_code_table.h"
#include "protocol/key_tables.h"
#include "remap/key_assignment.h"
#include "remap/key_function_category.h"
#include "remap/key_functions.h"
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
    case AssignResult::kNoSuchMacro:
      return run.Out().Fail(kExitNotUsable, "there is no such macro");
    case AssignResult::kMacroNotInMemory:
      return run.Out().Fail(kExitNotUsable,
                            "the macro does not fit in the keyboard's macro memory (32 macros, "
                            "984 events) and cannot be assigned");
    case AssignResult::kNoKeyIndex:
      return run.Out().Fail(kExitNotUsable, where + " has no place in the keyboard's key table");
    case AssignResult::kNoKey:
    case AssignResult::kNoChoice:
    case AssignResult::kNoReferenceTable:
      break;
  }
  return run.Out().Fail(kExitNotUsable, "nothing was stored for " + where);
}

std::optional<InputProblem> PrepareKeys(Invocation& run) {
  const Parsed<int> layer = LayerOption(run);
  if (!layer.ok()) return layer.problem();
  if (auto problem = run.PrepareModel()) return problem;
  return run.RequireLayout();
}

// Runs the task 9 a change queued (kAllKeys: the keyboard restores its own key
// functions) and tells whether the keyboard took it.
int SendQueued(Invocation& run, int key) {
  KeyboardSession& session = run.Session();
  session.RunQueuedTasks();
  const auto sent = session.Keys().LastKeyWrite();
  if (!session.State().IsConnected() || (sent && *sent == ExchangeResult::kNoDevice)) {
    return run.Out().Fail(kExitNotUsable,
                          "stored, but the keyboard went away before it took the change");
  }
  if (!sent) {
    return run.Out().Fail(kExitNotUsable, "stored, but key " + HexText(key) +
                                              " has no place in the keyboard's key table");
  }
  if (*sent != ExchangeResult::kReplied) {
    return run.Out().Fail(kExitNotUsable,
                          "stored, but the keyboard did not answer; it gets the change at the "
                          "next synchronisation");
  }
  return kExitSuccess;
}

// Keys live on the layers the keyboard reports (when it reported any).
std::optional<InputProblem> LayerOnKeyboard(Invocation& run, int layer) {
  const int count = run.Session().State().SyncState().information.LayerCount();
  if (count <= 0 || layer < count) return std::nullopt;
  return NotUsable("the keyboard has no layer " + std::to_string(layer) +
                   (count == 1 ? " (it has layer 0 only)"
                               : " (it has layers 0 to " + std::to_string(count - 1) + ")"));
}

// Why a restore found no default table for the layer.
int NoReferenceTable(Invocation& run) {
  const std::optional<int> layers = run.Session().Keys().LayersWithReferenceTable();
  if (!layers) return run.Out().Fail(kExitNotUsable, run.Session().NoAnswerReason());
  if (*layers == 0 && run.Session().State().SyncState().information.LayerCount() > 0) {
    return run.Out().Fail(kExitNotUsable,
                          "the keyboard did not answer every request for its default key "
                          "functions; nothing was restored");
  }
  const std::string which = *layers == 0   ? "no layer"
                            : *layers == 1 ? "layer 0 only"
                                           : "layers 0 and 1 only";
  return run.Out().Fail(kExitNotUsable, "the keyboard keeps default key functions for " + which);
}

}  // namespace

int RunKeysGet(Invocation& run) {
  if (auto problem = PrepareKeys(run)) return run.Fail(*problem);
  const int layer = *LayerOption(run);
  const Parsed<ProfileListItem> profile = run.TargetProfile();
  if (!profile.ok()) return run.Fail(profile.problem());
  // The active profile is read back from the keyboard first; another one is listed as
  // stored. Without the keyboard's answer the stored functions are listed all the same,
  // with the reason on standard error.
  std::optional<InputProblem> unanswered;
  if (profile->active) {
    unanswered = run.Connect();
    const std::optional<SynchronisationResult> sync = run.Session().LastSynchronisation();
    if (!unanswered && (!sync || !sync->device.information_read || !sync->keys.complete)) {
      unanswered = NotUsable(
          "the keyboard did not answer every request; these are the stored "
          "key functions");
    }
  }
  const std::optional<std::vector<KeyMappingRecord>> records =
      run.Session().Keys().LayerAssignments(profile->id, layer);
  if (!records) {
    return run.Out().Fail(kExitNotUsable, "could not load the key assignments of profile " +
                                              std::to_string(profile->id) + ": " +
                                              run.Database().LastError());
  }
  Json::Value document(Json::arrayValue);
  for (const KeyMappingRecord& record : *records) {
    run.Out().Line(RecordLine(record));
    document.append(RecordDocument(record));
  }
  run.Out().Document(document);
  if (unanswered) {
    return run.Out().Fail(kExitNotUsable, "warning: " + unanswered->message);
  }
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
  // The keyboard holds the active profile's keys: it is read first and takes the change.
  if (target->active) {
    if (auto problem = run.Connect()) return run.Fail(*problem);
  }
  if (auto problem = LayerOnKeyboard(run, layer)) return run.Fail(*problem);
  const KeyChange change = run.Session().Keys().Assign({profile, layer, *key}, *function);
  if (change.result != AssignResult::kStored) {
    return AssignFailed(run, change.result, *key, layer, profile);
  }
  if (change.queued) {
    if (int status = SendQueued(run, *key); status != kExitSuccess) return status;
  }
  if (change.stored.empty())
    return AssignFailed(run, AssignResult::kNoRecord, *key, layer, profile);
  run.Out().Line(RecordLine(change.stored.front()));
  run.Out().Document(RecordDocument(change.stored.front()));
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
  if (auto problem = LayerOnKeyboard(run, layer)) return run.Fail(*problem);
  const int profile = run.Session().State().CurrentProfile();
  KeyFunctions& keys = run.Session().Keys();
  const KeyChange change =
      all ? keys.RestoreLayer(profile, layer) : keys.RestoreKey({profile, layer, key});
  if (change.result == AssignResult::kNoReferenceTable) return NoReferenceTable(run);
  if (change.result == AssignResult::kWriteFailed && all) {
    return run.StoreFailed("the keys of layer " + std::to_string(layer) + " of profile " +
                           std::to_string(profile));
  }
  if (change.result != AssignResult::kStored) {
    return AssignFailed(run, change.result, key, layer, profile);
  }
  if (change.queued) {
    if (int status = SendQueued(run, key); status != kExitSuccess) return status;
  }
  Json::Value document(Json::arrayValue);
  for (const KeyMappingRecord& record : change.stored) {
    run.Out().Line(RecordLine(record));
    document.append(RecordDocument(record));
  }
  if (all && !run.Out().IsJson()) {
    run.Out().Line("restored " + std::to_string(change.stored.size()) +
                   " key functions on every layer; the keyboard restored all its key functions");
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
