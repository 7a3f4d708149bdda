// The `profile` commands: the profile list of the selected model as the main window
// keeps it, and profile files.
#include <json/value.h>

#include <algorithm>
#include <cstdio>

#include "app/utf8.h"
#include "cli/commands.h"
#include "cli/numbers.h"
#include "controller/task_codes.h"
#include "db/profile_database.h"
#include "lighting/lighting_result.h"
#include "profile/profile_export.h"
#include "profile/profile_file_name.h"
#include "profile/profile_import.h"
#include "profile/profile_list.h"
#include "profile/profile_manager.h"
#include "profile/profile_name_rules.h"

namespace quorvex::cli {

namespace {

constexpr ProfileListView kView = ProfileListView::kMainWindow;

Parsed<int> ProfileIdArgument(const std::string& text) {
  const auto id = ParseNumber(text);
  if (!id) return BadUsage("a profile id is a number, not '" + text + "'");
  return *id;
}

std::string DisplayNameOf(Invocation& run, int id) {
  const Parsed<std::vector<ProfileListItem>> list = run.ProfileList();
  if (!list.ok()) return {};
  for (const ProfileListItem& item : *list) {
    if (item.id == id) return ToUtf8(item.display_name);
  }
  return {};
}

int ChangeFailed(Invocation& run, ProfileChange change, int id) {
  switch (change) {
    case ProfileChange::kDone:
      return kExitSuccess;
    case ProfileChange::kLimitReached:
      return run.Out().Fail(kExitNotUsable, "there are " + std::to_string(kProfileLimit) +
                                                " profiles already, the most a keyboard can have");
    case ProfileChange::kNoSuchProfile:
      return run.Out().Fail(kExitNotUsable,
                            "no profile " + std::to_string(id) + " (see 'profile list')");
    case ProfileChange::kLastProfile:
      return run.Out().Fail(kExitNotUsable, "profile " + std::to_string(id) +
                                                " is the only one and cannot be deleted");
    case ProfileChange::kEmptyName:
      return run.Out().Fail(kExitNotUsable, "a profile name cannot be empty");
    case ProfileChange::kNoFreeName:
      return run.Out().Fail(kExitNotUsable, "no free profile name; give one");
    case ProfileChange::kBadName:
      break;  // told by the caller, which knows the name
    case ProfileChange::kFailed:
      break;
  }
  return run.StoreFailed("the change of the profile list");
}

// Task 6 for the profile that became active: the keyboard gets its keys (and what other
// services add to the activation). Nothing when no keyboard is connected: it gets them
// when it next connects. Otherwise why the keyboard did not take them.
std::optional<std::string> ApplyActiveProfile(Invocation& run, int profile_id) {
  KeyboardSession& session = run.Session();
  // A database that never met the keyboard does not know whose keys it holds: the
  // synchronisation must give it the new profile's rather than read them into it.
  if (run.Database().ReadKeyboardProfile() == 0 &&
      !run.Database().StoreKeyboardProfile(ProfileDatabase::kKeyboardProfileStale)) {
    return "could not note it for the keyboard: " + run.Database().LastError();
  }
  session.RunTask(kTaskStartup);
  if (!session.State().IsConnected()) return std::nullopt;
  session.State().SetCurrentProfile(profile_id);
  session.RunTask(kTaskApplyProfile);
  const std::optional<KeyPush> push = session.LastKeyPush();
  if (push && push->result == KeyPush::Result::kStoreFailed) {
    return "could not read its keys: " + run.Database().LastError();
  }
  if (!push || push->result != KeyPush::Result::kDone) {
    return std::string(
        "the keyboard did not answer; it gets the profile's keys at the next synchronisation");
  }
  const std::optional<LightingResult> lighting = session.Lighting().LastProfileLighting();
  if (lighting && *lighting == LightingResult::kNotStored) {
    return "could not read its lighting: " + run.Database().LastError();
  }
  if (lighting && Failed(*lighting)) {
    return std::string("the keyboard did not take its lighting");
  }
  return std::nullopt;
}

// Prints the line (and the document) of a change that made `profile_id` active; exit 1
// when the keyboard did not take the profile.
int ReportActivation(Invocation& run, int profile_id, const std::string& line,
                     const Json::Value& document) {
  const std::optional<std::string> problem = ApplyActiveProfile(run, profile_id);
  run.Out().Line(line);
  run.Out().Document(document);
  if (problem) {
    return run.Out().Fail(kExitNotUsable,
                          "profile " + std::to_string(profile_id) + " is active, but " + *problem);
  }
  return kExitSuccess;
}

// What a change of the list needs: the model, and the list filled as the window's list
// always is before its buttons work.
std::optional<InputProblem> PrepareList(Invocation& run) {
  if (auto problem = run.PrepareModel()) return problem;
  const Parsed<std::vector<ProfileListItem>> list = run.ProfileList();
  if (!list.ok()) return list.problem();
  return std::nullopt;
}

bool ProfileExists(Invocation& run, int id) {
  const Parsed<std::vector<ProfileListItem>> list = run.ProfileList();
  return list.ok() && std::any_of(list->begin(), list->end(),
                                  [id](const ProfileListItem& item) { return item.id == id; });
}

// "<file>: <reason>", the reason in the language the window would show it in.
std::string FileFailure(const ProfileFileResult& result, const std::filesystem::path& file) {
  return file.string() + ": " + ToUtf8(ProfileFileProblemText(result));
}

}  // namespace

int RunProfileList(Invocation& run) {
  if (auto problem = run.PrepareModel()) return run.Fail(*problem);
  const Parsed<std::vector<ProfileListItem>> list = run.ProfileList();
  if (!list.ok()) return run.Fail(list.problem());
  const std::vector<ProfileListItem>& items = *list;
  if (items.empty()) return run.Out().Fail(kExitNotUsable, "the profile database has no profiles");
  Json::Value document(Json::arrayValue);
  for (const ProfileListItem& item : items) {
    const std::string name = ToUtf8(item.display_name);
    char line[64];
    std::snprintf(line, sizeof line, "%c %3d  ", item.active ? '*' : ' ', item.id);
    run.Out().Line(line + name);
    Json::Value entry(Json::objectValue);
    entry["id"] = item.id;
    entry["name"] = name;
    entry["active"] = item.active;
    document.append(entry);
  }
  run.Out().Document(document);
  return kExitSuccess;
}

int RunProfileAdd(Invocation& run) {
  if (auto problem = run.PrepareModel()) return run.Fail(*problem);
  const std::wstring name =
      run.Line().arguments.empty() ? std::wstring() : FromUtf8(run.Line().arguments[0]);
  if (!run.Line().arguments.empty()) {
    const CheckedProfileName checked = CheckProfileName(name);
    if (checked.problem == ProfileNameProblem::kEmpty) {
      return run.Out().Fail(kExitNotUsable, "a profile name cannot be empty");
    }
    if (checked.problem != ProfileNameProblem::kNone) {
      return run.Out().Fail(kExitNotUsable, ToUtf8(ProfileNameProblemText(checked.problem)));
    }
  }
  // The list is filled first, as the window's list always is before its add button works.
  if (auto problem = PrepareList(run)) return run.Fail(*problem);
  const AddedProfile added = ProfileManager(run.Database()).Add(kView, run.KeyLabels(), name);
  if (added.result != ProfileChange::kDone) return ChangeFailed(run, added.result, 0);
  const std::string shown = DisplayNameOf(run, added.id);
  Json::Value document(Json::objectValue);
  document["id"] = added.id;
  document["name"] = shown;
  document["active"] = true;
  return ReportActivation(
      run, added.id,
      "added profile " + std::to_string(added.id) + " \"" + shown + "\"; it is active", document);
}

int RunProfileRename(Invocation& run) {
  const Parsed<int> id = ProfileIdArgument(run.Line().arguments.at(0));
  if (!id.ok()) return run.Fail(id.problem());
  if (auto problem = PrepareList(run)) return run.Fail(*problem);
  const RenamedProfile renamed =
      ProfileManager(run.Database()).Rename(*id, FromUtf8(run.Line().arguments.at(1)));
  switch (renamed.outcome) {
    case RenameOutcome::kRenamed:
      break;
    case RenameOutcome::kRestored:
      return run.Out().Fail(kExitNotUsable, "a profile name cannot be empty");
    case RenameOutcome::kRefused:
      return run.Out().Fail(kExitNotUsable, ToUtf8(ProfileNameProblemText(renamed.name_problem)));
    case RenameOutcome::kNoSuchProfile:
      return ChangeFailed(run, ProfileChange::kNoSuchProfile, *id);
    case RenameOutcome::kFailed:
      return ChangeFailed(run, ProfileChange::kFailed, *id);
  }
  const std::string shown = DisplayNameOf(run, *id);
  run.Out().Line("renamed profile " + std::to_string(*id) + " to \"" + shown + "\"");
  Json::Value document(Json::objectValue);
  document["id"] = *id;
  document["name"] = shown;
  run.Out().Document(document);
  return kExitSuccess;
}

int RunProfileDelete(Invocation& run) {
  const Parsed<int> id = ProfileIdArgument(run.Line().arguments.at(0));
  if (!id.ok()) return run.Fail(id.problem());
  if (auto problem = PrepareList(run)) return run.Fail(*problem);
  const DeletedProfile deleted = ProfileManager(run.Database()).Delete(*id);
  if (deleted.result != ProfileChange::kDone) return ChangeFailed(run, deleted.result, *id);
  Json::Value document(Json::objectValue);
  document["deleted"] = *id;
  document["active"] = deleted.active_id;
  return ReportActivation(run, deleted.active_id,
                          "deleted profile " + std::to_string(*id) + "; profile " +
                              std::to_string(deleted.active_id) + " \"" +
                              DisplayNameOf(run, deleted.active_id) + "\" is active",
                          document);
}

int RunProfileActivate(Invocation& run) {
  const Parsed<int> id = ProfileIdArgument(run.Line().arguments.at(0));
  if (!id.ok()) return run.Fail(id.problem());
  if (auto problem = PrepareList(run)) return run.Fail(*problem);
  const ProfileChange change = ProfileManager(run.Database()).Activate(*id);
  if (change != ProfileChange::kDone) return ChangeFailed(run, change, *id);
  Json::Value document(Json::objectValue);
  document["active"] = *id;
  return ReportActivation(
      run, *id, "profile " + std::to_string(*id) + " \"" + DisplayNameOf(run, *id) + "\" is active",
      document);
}

int RunProfileExport(Invocation& run) {
  const Parsed<int> id = ProfileIdArgument(run.Line().arguments.at(0));
  if (!id.ok()) return run.Fail(id.problem());
  if (auto problem = PrepareList(run)) return run.Fail(*problem);
  const std::string shown = DisplayNameOf(run, *id);
  if (shown.empty() && !ProfileExists(run, *id)) {
    return ChangeFailed(run, ProfileChange::kNoSuchProfile, *id);
  }
  const std::filesystem::path file = WithProfileFileExtension(run.Line().arguments.at(1));
  const ProfileFileResult result = ExportProfileFile(run.Database(), *id, kView, file);
  if (!result.ok()) return run.Out().Fail(kExitNotUsable, FileFailure(result, file));
  run.Out().Line("exported profile " + std::to_string(*id) + " \"" + shown + "\" to " +
                 file.string());
  Json::Value document(Json::objectValue);
  document["id"] = *id;
  document["name"] = shown;
  document["file"] = file.string();
  run.Out().Document(document);
  return kExitSuccess;
}

int RunProfileImport(Invocation& run) {
  if (auto problem = PrepareList(run)) return run.Fail(*problem);
  const std::filesystem::path file = ProfileFileToOpen(run.Line().arguments.at(0));
  const ImportedProfile imported = ImportProfileFile(run.Database(), file, run.KeyLabels());
  if (!imported.result.ok())
    return run.Out().Fail(kExitNotUsable, FileFailure(imported.result, file));
  const std::string shown = DisplayNameOf(run, imported.id);
  Json::Value document(Json::objectValue);
  document["id"] = imported.id;
  document["name"] = shown;
  document["active"] = true;
  return ReportActivation(
      run, imported.id,
      "imported profile " + std::to_string(imported.id) + " \"" + shown + "\"; it is active",
      document);
}

}  // namespace quorvex::cli
