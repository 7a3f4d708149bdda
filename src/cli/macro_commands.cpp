// The `macro` commands: the macro library of the selected model, changed as the macro
// page changes it, and the keyboard's macro memory (task 11).
#include <json/value.h>

#include <algorithm>
#include <cstdio>

#include "app/utf8.h"
#include "cli/commands.h"
#include "cli/macro_argument.h"
#include "cli/numbers.h"
#include "controller/task_codes.h"
#include "db/profile_database.h"
#include "macro/macro_deletion.h"
#include "macro/macro_jobs.h"
#include "macro/macro_library.h"

namespace quorvex::cli {

namespace {

Parsed<int> MacroIdArgument(const std::string& text) {
  const auto id = ParseNumber(text);
  if (!id) return BadUsage("a macro id is a number, not '" + text + "'");
  return *id;
}

// The library as the macro page loads it (a new database gets M1 to M16).
Parsed<std::vector<MacroListItem>> Library(Invocation& run) {
  if (auto problem = run.PrepareModel()) return *problem;
  MacroLibraryLoad load = LoadMacroLibrary(run.Database());
  if (load.status != MacroStatus::kDone) {
    return NotUsable("could not load the macros: " + run.Database().LastError());
  }
  return std::move(load.items);
}

Parsed<MacroListItem> FindMacro(const std::vector<MacroListItem>& items, int id) {
  const auto found = std::ranges::find(items, id, &MacroListItem::id);
  if (found == items.end()) {
    return NotUsable("no macro " + std::to_string(id) + " (see 'macro list')");
  }
  return *found;
}

// The library and the macro named by the first argument.
Parsed<MacroListItem> TargetMacro(Invocation& run) {
  const Parsed<int> id = MacroIdArgument(run.Line().arguments.at(0));
  if (!id.ok()) return id.problem();
  const Parsed<std::vector<MacroListItem>> items = Library(run);
  if (!items.ok()) return items.problem();
  return FindMacro(*items, *id);
}

int MacroFailed(Invocation& run, MacroStatus status, const std::string& what) {
  switch (status) {
    case MacroStatus::kDone:
    case MacroStatus::kUnchanged:
      return kExitSuccess;
    case MacroStatus::kNoSuchMacro:
      return run.Out().Fail(kExitNotUsable, "the macro no longer exists (see 'macro list')");
    case MacroStatus::kLibraryFull:
      return run.Out().Fail(kExitNotUsable, "there are " + std::to_string(kMacroLimit) +
                                                " macros already, the most the keyboard holds");
    case MacroStatus::kMemoryFull:
      return run.Out().Fail(kExitNotUsable, "the macros would hold more than " +
                                                std::to_string(kMacroEventCapacity) +
                                                " events together");
    case MacroStatus::kStoreFailed:
      break;
  }
  return run.StoreFailed(what);
}

std::string DelayWord(int delay_type) {
  switch (delay_type) {
    case static_cast<int>(DelayMode::kDefault):
      return "default";
    case static_cast<int>(DelayMode::kFixed):
      return "fixed";
    default:
      return "measured";
  }
}

}  // namespace

// Runs what a change queued (task 11, then task 9 for keys it moved) and tells whether
// the keyboard took it.
int SendQueuedMacros(Invocation& run) {
  KeyboardSession& session = run.Session();
  session.RunQueuedTasks();
  const std::optional<MacroSendResult> sent = session.Macros().LastSend();
  if (!session.State().IsConnected() || !sent) {
    return run.Out().Fail(kExitNotUsable,
                          "stored, but the keyboard went away before it took "
                          "the macros");
  }
  if (const std::string problem = MacroSendProblem(*sent); !problem.empty()) {
    return run.Out().Fail(kExitNotUsable, "stored, but " + problem);
  }
  const auto key = session.Keys().LastKeyWrite();
  if (key && *key != ExchangeResult::kReplied) {
    return run.Out().Fail(kExitNotUsable,
                          "the macros were sent, but the keyboard did not take every key "
                          "that plays them");
  }
  return kExitSuccess;
}

int RunMacroList(Invocation& run) {
  const Parsed<std::vector<MacroListItem>> items = Library(run);
  if (!items.ok()) return run.Fail(items.problem());
  Json::Value document(Json::arrayValue);
  for (const MacroListItem& item : *items) {
    const std::string name = ToUtf8(item.name);
    char line[32];
    std::snprintf(line, sizeof line, "%4d %6d  ", item.id, item.events);
    run.Out().Line(line + name);
    Json::Value entry(Json::objectValue);
    entry["id"] = item.id;
    entry["name"] = name;
    entry["events"] = item.events;
    document.append(entry);
  }
  run.Out().Document(document);
  return kExitSuccess;
}

int RunMacroShow(Invocation& run) {
  const Parsed<MacroListItem> macro = TargetMacro(run);
  if (!macro.ok()) return run.Fail(macro.problem());
  MacroRecord record;
  const std::optional<std::vector<MacroEvent>> events = ReadMacroEvents(run.Database(), macro->id);
  if (!events || !run.Database().ReadMacro(macro->id, record)) {
    return run.Out().Fail(kExitNotUsable, "could not read macro " + std::to_string(macro->id) +
                                              ": " + run.Database().LastError());
  }
  const std::string name = ToUtf8(macro->name);
  run.Out().Line("macro " + std::to_string(macro->id) + " \"" + name + "\": play mode " +
                 std::to_string(record.play_type) + ", " + std::to_string(record.play_count) +
                 " times, delays " + DelayWord(record.delay_type) +
                 (record.delay_type == static_cast<int>(DelayMode::kFixed)
                      ? " " + std::to_string(record.delay_time) + " ms"
                      : std::string()));
  Json::Value list(Json::arrayValue);
  for (const MacroEvent& event : *events) {
    char line[64];
    std::snprintf(line, sizeof line, "  %-22s ", MacroEventArgument(event).c_str());
    run.Out().Line(line + ToUtf8(event.text));
    Json::Value entry(Json::objectValue);
    entry["type"] = event.type;
    entry["value"] = event.value;
    entry["text"] = ToUtf8(event.text);
    entry["delay"] = event.delay;
    list.append(entry);
  }
  Json::Value document(Json::objectValue);
  document["id"] = macro->id;
  document["name"] = name;
  document["play_type"] = record.play_type;
  document["play_times"] = record.play_count;
  document["delay_type"] = record.delay_type;
  document["delay_time"] = record.delay_time;
  document["events"] = list;
  run.Out().Document(document);
  return kExitSuccess;
}

int RunMacroNew(Invocation& run) {
  const std::wstring name =
      run.Line().arguments.empty() ? std::wstring() : FromUtf8(run.Line().arguments[0]);
  if (!run.Line().arguments.empty() && name.empty()) {
    return run.Out().Fail(kExitNotUsable, "a macro name cannot be empty");
  }
  const Parsed<std::vector<MacroListItem>> items = Library(run);
  if (!items.ok()) return run.Fail(items.problem());
  std::vector<std::wstring> names;
  for (const MacroListItem& item : *items) names.push_back(item.name);
  const NewMacroResult created = NewMacro(run.Database(), names, name);
  if (created.status != MacroStatus::kDone) {
    return MacroFailed(run, created.status, "the new macro");
  }
  run.Out().Line("added macro " + std::to_string(created.id) + " \"" + ToUtf8(created.name) + "\"");
  Json::Value document(Json::objectValue);
  document["id"] = created.id;
  document["name"] = ToUtf8(created.name);
  document["events"] = 0;
  run.Out().Document(document);
  return kExitSuccess;
}

int RunMacroRename(Invocation& run) {
  const std::wstring name = FromUtf8(run.Line().arguments.at(1));
  if (name.empty()) return run.Out().Fail(kExitNotUsable, "a macro name cannot be empty");
  const Parsed<MacroListItem> macro = TargetMacro(run);
  if (!macro.ok()) return run.Fail(macro.problem());
  const RenameResult renamed = RenameMacro(run.Database(), macro->id, name);
  if (renamed.status != MacroStatus::kDone) {
    return MacroFailed(run, renamed.status, "the name of macro " + std::to_string(macro->id));
  }
  run.Out().Line("renamed macro " + std::to_string(macro->id) + " to \"" +
                 ToUtf8(renamed.shown_name) + "\"");
  Json::Value document(Json::objectValue);
  document["id"] = macro->id;
  document["name"] = ToUtf8(renamed.shown_name);
  run.Out().Document(document);
  return kExitSuccess;
}

int RunMacroDelete(Invocation& run) {
  const Parsed<MacroListItem> macro = TargetMacro(run);
  if (!macro.ok()) return run.Fail(macro.problem());
  // Keys that play the macro take the keyboard's default functions, which the keyboard
  // reports when it connects; the macros after it move up under their keys.
  if (auto problem = run.Connect()) return run.Fail(*problem);
  MacroJobs& jobs = run.Session().Macros();
  const KeyRepairDefaults defaults = jobs.RepairDefaults();
  const DeleteMacroResult deleted = DeleteMacro(run.Database(), macro->id, defaults.Context());
  if (deleted.status != MacroStatus::kDone) {
    return MacroFailed(run, deleted.status, "the deletion of macro " + std::to_string(macro->id));
  }
  jobs.QueueSend(deleted.keys_to_send);
  if (int status = SendQueuedMacros(run); status != kExitSuccess) return status;
  run.Out().Line("deleted macro " + std::to_string(macro->id) + "; " +
                 std::to_string(deleted.keys_reset) + " keys took their default function");
  Json::Value document(Json::objectValue);
  document["deleted"] = macro->id;
  document["keys_reset"] = deleted.keys_reset;
  run.Out().Document(document);
  return kExitSuccess;
}

int RunMacroSet(Invocation& run) {
  const Parsed<int> id = MacroIdArgument(run.Line().arguments.at(0));
  if (!id.ok()) return run.Fail(id.problem());
  if (auto problem = run.PrepareModel()) return run.Fail(*problem);
  if (auto problem = run.RequireLayout()) return run.Fail(*problem);
  std::vector<MacroEvent> events;
  for (std::size_t i = 1; i < run.Line().arguments.size(); ++i) {
    const Parsed<MacroEvent> event =
        ParseMacroEvent(run.Line().arguments[i], run.Functions(), run.Layout());
    if (!event.ok()) return run.Fail(event.problem());
    events.push_back(*event);
  }
  const Parsed<std::vector<MacroListItem>> items = Library(run);
  if (!items.ok()) return run.Fail(items.problem());
  if (const Parsed<MacroListItem> macro = FindMacro(*items, *id); !macro.ok()) {
    return run.Fail(macro.problem());
  }
  if (auto problem = run.Connect()) return run.Fail(*problem);
  const SaveEventsResult saved = ReplaceMacroEvents(run.Database(), *id, events);
  if (saved.status != MacroStatus::kDone) {
    return MacroFailed(run, saved.status, "the events of macro " + std::to_string(*id));
  }
  run.Session().Macros().QueueSend();
  if (int status = SendQueuedMacros(run); status != kExitSuccess) return status;
  run.Out().Line("macro " + std::to_string(*id) + " holds " + std::to_string(events.size()) +
                 " events");
  Json::Value document(Json::objectValue);
  document["id"] = *id;
  document["events"] = static_cast<int>(events.size());
  run.Out().Document(document);
  return kExitSuccess;
}

int RunMacroUpload(Invocation& run) {
  const Parsed<std::vector<MacroListItem>> items = Library(run);
  if (!items.ok()) return run.Fail(items.problem());
  if (auto problem = run.Connect()) return run.Fail(*problem);
  run.Session().Macros().QueueSend();
  if (int status = SendQueuedMacros(run); status != kExitSuccess) return status;
  const MacroSendResult sent = *run.Session().Macros().LastSend();
  const std::size_t chunks = sent.download.chunks;
  run.Out().Line(sent.status == MacroSendStatus::kNothingToSend
                     ? "the library has no macros; the keyboard keeps its own"
                     : "sent " + std::to_string(items->size()) + " macros in " +
                           std::to_string(chunks) + " parts");
  Json::Value document(Json::objectValue);
  document["macros"] = static_cast<int>(items->size());
  document["chunks"] = static_cast<Json::UInt64>(chunks);
  run.Out().Document(document);
  return kExitSuccess;
}

}  // namespace quorvex::cli
