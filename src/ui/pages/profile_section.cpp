#include "ui/pages/profile_section.h"

#include <QCursor>
#include <QPoint>

#include "app/language_text.h"
#include "app/text_ids.h"
#include "db/profile_database.h"
#include "profile/profile_export.h"
#include "profile/profile_file_name.h"
#include "profile/profile_jobs.h"
#include "profile/profile_name_rules.h"
#include "ui/keyboard_dlg.h"
#include "ui/main_window_devices.h"
#include "ui/message_box.h"
#include "ui/profile_dlg.h"
#include "ui/wait_dlg.h"
#include "ui/widgets/menu_wnd.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"

namespace quorvex {

namespace {

constexpr wchar_t kProfileIcon[] = L"icon\\icon_profile.png";

ProfileJobs* ProfilesOf(KeyboardDlg& window) {
  MainWindowDevices* devices = window.Devices();
  return devices != nullptr ? &devices->Profiles() : nullptr;
}

void FillList(ProfileList& list, const std::vector<ProfileListItem>& items) {
  list.ClearList();
  for (const ProfileListItem& item : items) list.AddItem(item.display_name, item.id, kProfileIcon);
  for (const ProfileListItem& item : items) {
    if (item.active) list.SetCurData(item.id);
  }
  list.ScrollToTop();
}

void ShowLine(MWindow& owner, int title, const std::wstring& line) {
  ShowMessageBox(GetText(title), line, &owner, kMessageBoxOk);
}

void ShowLimit(MWindow& owner) {
  ShowLine(owner, kTextAddProfile, GetText(kTextProfileLimit));
}

void ShowDatabaseRefusal(MWindow& owner, ProfileManager& manager) {
  ShowDatabaseFailure(owner, kTextProfileDatabaseFailed, manager.Database().LastError());
}

// What a change that was not made means for the user; kDone and kLastProfile (delete
// does nothing then) say nothing.
void ShowChangeRefused(MWindow& owner, ProfileManager& manager, ProfileChange change) {
  switch (change) {
    case ProfileChange::kLimitReached:
      ShowLimit(owner);
      break;
    case ProfileChange::kNoSuchProfile:
      ShowLine(owner, kTextProfiles, GetText(kTextProfileGone));
      break;
    case ProfileChange::kFailed:
      ShowDatabaseRefusal(owner, manager);
      break;
    default:
      break;
  }
}

// Renaming ended on the list's current item: the typed text is stored, or the stored
// name comes back into the item.
void FinishRename(MWindow& owner, ProfileManager& manager, ProfileList& list,
                  ProfileListView view) {
  const int index = list.GetCurSel();
  if (index < 0) return;
  const int id = static_cast<int>(list.GetItemData(index));
  const RenamedProfile renamed = manager.Rename(id, list.GetItemText(index));
  switch (renamed.outcome) {
    case RenameOutcome::kRenamed:
      list.SetItemText(index, renamed.name);
      break;
    case RenameOutcome::kRestored:
      list.SetItemText(index, ProfileDisplayName(renamed.name, view));
      break;
    case RenameOutcome::kRefused:
      list.SetItemText(index, ProfileDisplayName(renamed.name, view));
      ShowLine(owner, kTextProfiles, ProfileNameProblemText(renamed.name_problem));
      break;
    case RenameOutcome::kNoSuchProfile:
      ShowLine(owner, kTextProfiles, GetText(kTextProfileGone));
      break;
    case RenameOutcome::kFailed: {
      const std::string reason = manager.Database().LastError();
      if (std::wstring stored; manager.Database().ReadProfileName(id, stored)) {
        list.SetItemText(index, ProfileDisplayName(stored, view));
      }
      ShowDatabaseFailure(owner, kTextProfileDatabaseFailed, reason);
      break;
    }
  }
}

// The profile dialog's own list: it changes the database at once, and ends with the
// profile chosen last.
LResult OnDialogEvent(ProfileDlg& dialog, ProfileJobs& profiles, unsigned id, int code,
                      LParam param) {
  constexpr ProfileListView kView = ProfileListView::kProfileDialog;
  auto* list = dialog.GetControl<ProfileList>(dialog_ids::kProfileList);
  if (list == nullptr) return 0;
  ProfileManager& manager = profiles.Manager();
  if (id == dialog_ids::kProfileAdd && code == kNotifyClick) {
    if (list->GetItemCount() >= kProfileLimit) {
      ShowLine(dialog, kTextAddProfile, GetText(kTextProfileLimit));
      return 1;
    }
    const AddedProfile added = manager.Add(kView, profiles.KeyLabels());
    if (added.result != ProfileChange::kDone) {
      if (added.result == ProfileChange::kLimitReached) {
        ShowLine(dialog, kTextAddProfile, GetText(kTextProfileLimit));
      } else {
        ShowChangeRefused(dialog, manager, added.result);
      }
      return 1;
    }
    list->SetSelectItem(
        list->AddItem(ProfileDisplayName(added.name, kView), added.id, kProfileIcon));
    dialog.SetChosenProfile(added.id);
    return 1;
  }
  if (id != dialog_ids::kProfileList) return 0;
  if (code == kNotifyClick) {
    const int profile = static_cast<int>(param);
    const ProfileChange change = manager.Activate(profile);
    if (change == ProfileChange::kDone) {
      dialog.SetChosenProfile(profile);
    } else {
      ShowChangeRefused(dialog, manager, change);
    }
    return 1;
  }
  if (code == kNotifyItemButton) {
    const int index = list->GetCurSel();
    if (list->GetItemCount() < 2 || index < 0) return 1;
    const DeletedProfile deleted = manager.Delete(static_cast<int>(list->GetItemData(index)));
    if (deleted.result != ProfileChange::kDone) {
      ShowChangeRefused(dialog, manager, deleted.result);
      return 1;
    }
    list->DeleteItem(index);
    list->SetCurData(deleted.active_id);
    dialog.SetChosenProfile(deleted.active_id);
    return 1;
  }
  if (code == kNotifyEditFinished) {
    FinishRename(dialog, manager, *list, kView);
    return 1;
  }
  return 0;
}

}  // namespace

ProfileSection::ProfileSection(ProfileFileDialogs dialogs) : dialogs_(std::move(dialogs)) {}

ProfileSection::~ProfileSection() = default;

int ProfileSection::PageId() const {
  return kSectionProfiles;
}

void ProfileSection::RegisterRoutes(KeyboardDlg& window) {
  // A window without keyboards has no profiles to show.
  if (ProfilesOf(window) == nullptr) return;
  window.RouteClick(kIdAddProfile, [this, &window](unsigned, int, LParam) {
    Add(window);
    return 1;
  });
  window.RouteClick(kIdImportProfile, [this, &window](unsigned, int, LParam) {
    Import(window);
    return 1;
  });
  window.RouteControl(kIdProfileList, [this, &window](unsigned, int code, LParam) {
    OnListEvent(window, code);
    return 1;
  });
  for (const unsigned button : {kIdProfileButton, kIdProfileButton2}) {
    window.RouteClick(button, [this, &window](unsigned, int, LParam) {
      OpenDialog(window);
      return 1;
    });
  }
  window.RouteWindowMessage(kMsgProfileMenu,
                            [this, &window](WParam, LParam command) -> std::optional<LResult> {
                              OnMenuCommand(window, static_cast<long>(command));
                              return 1;
                            });
  ProfilesOf(window)->SetListListener([&window](const std::vector<ProfileListItem>& items) {
    if (auto* list = window.GetControl<ProfileList>(kIdProfileList)) FillList(*list, items);
  });
}

void ProfileSection::OnListEvent(KeyboardDlg& window, int code) {
  ProfileJobs* profiles = ProfilesOf(window);
  auto* list = window.GetControl<ProfileList>(kIdProfileList);
  if (profiles == nullptr || list == nullptr) return;
  if (code == kNotifyClick) {
    const int index = list->GetCurSel();
    if (index < 0) return;
    // Open before the task is queued: a task that ends at once still finds it.
    OpenWaitDialog(&window);
    const ProfileChange change = profiles->Activate(static_cast<int>(list->GetItemData(index)));
    if (change != ProfileChange::kDone) {
      CloseWaitDialog();
      ShowChangeRefused(window, profiles->Manager(), change);
    }
  } else if (code == kNotifyItemButton) {
    const QPoint at = QCursor::pos();
    menu_ = std::make_unique<MenuWnd>();
    if (!menu_->Create(&window, at.x(), at.y(), kMsgProfileMenu, L"img_menu.png")) return;
    menu_->AddMenu(GetText(kTextProfileMenuDelete), kProfileMenuDelete);
    menu_->AddMenu(GetText(kTextProfileMenuExport), kProfileMenuExport);
    menu_->AddMenu(GetText(kTextProfileMenuRename), kProfileMenuRename);
    menu_->Show();
  } else if (code == kNotifyEditFinished) {
    FinishRename(window, profiles->Manager(), *list, ProfileListView::kMainWindow);
  }
}

void ProfileSection::OnMenuCommand(KeyboardDlg& window, long command) {
  if (command == kProfileMenuDelete) {
    Delete(window);
  } else if (command == kProfileMenuExport) {
    Export(window);
  } else if (command == kProfileMenuRename) {
    if (auto* list = window.GetControl<ProfileList>(kIdProfileList);
        list && list->GetCurSel() >= 0) {
      list->ShowEdit(-1);
    }
  }
}

void ProfileSection::Add(KeyboardDlg& window) {
  ProfileJobs* profiles = ProfilesOf(window);
  auto* list = window.GetControl<ProfileList>(kIdProfileList);
  if (profiles == nullptr || list == nullptr) return;
  if (list->GetItemCount() >= kProfileLimit) {
    ShowLimit(window);
    return;
  }
  const AddedProfile added = profiles->Add();
  if (added.result != ProfileChange::kDone) {
    ShowChangeRefused(window, profiles->Manager(), added.result);
    return;
  }
  list->SetSelectItem(list->AddItem(ProfileDisplayName(added.name, ProfileListView::kMainWindow),
                                    added.id, kProfileIcon));
}

void ProfileSection::Delete(KeyboardDlg& window) {
  ProfileJobs* profiles = ProfilesOf(window);
  auto* list = window.GetControl<ProfileList>(kIdProfileList);
  if (profiles == nullptr || list == nullptr) return;
  const int index = list->GetCurSel();
  if (list->GetItemCount() < 2 || index < 0) return;
  const DeletedProfile deleted = profiles->Delete(static_cast<int>(list->GetItemData(index)));
  if (deleted.result != ProfileChange::kDone) {
    ShowChangeRefused(window, profiles->Manager(), deleted.result);
    return;
  }
  list->DeleteItem(index);
  list->SetCurData(deleted.active_id);
}

void ProfileSection::Export(KeyboardDlg& window) {
  ProfileJobs* profiles = ProfilesOf(window);
  auto* list = window.GetControl<ProfileList>(kIdProfileList);
  if (profiles == nullptr || list == nullptr || list->GetCurSel() < 0) return;
  const int id = static_cast<int>(list->GetCurData());
  if (!dialogs_.choose_export_file) return;
  const std::optional<std::filesystem::path> chosen = dialogs_.choose_export_file(window);
  if (!chosen) return;
  const ProfileFileResult result =
      ExportProfileFile(profiles->Manager().Database(), id, ProfileListView::kMainWindow,
                        WithProfileFileExtension(*chosen));
  if (!result.ok()) ShowLine(window, kTextExportProfileTitle, ProfileFileProblemText(result));
}

void ProfileSection::Import(KeyboardDlg& window) {
  ProfileJobs* profiles = ProfilesOf(window);
  auto* list = window.GetControl<ProfileList>(kIdProfileList);
  if (profiles == nullptr || list == nullptr) return;
  if (list->GetItemCount() >= kProfileLimit) {
    ShowLimit(window);
    return;
  }
  if (!dialogs_.choose_import_file) return;
  const std::optional<std::filesystem::path> chosen = dialogs_.choose_import_file(window);
  if (!chosen) return;
  const ImportedProfile imported = profiles->Import(ProfileFileToOpen(*chosen));
  if (!imported.result.ok()) {
    if (imported.result.problem == ProfileFileProblem::kLimitReached) {
      ShowLimit(window);
    } else {
      ShowLine(window, kTextImportProfileTitle, ProfileFileProblemText(imported.result));
    }
    return;
  }
  list->SetSelectItem(list->AddItem(ProfileDisplayName(imported.name, ProfileListView::kMainWindow),
                                    imported.id, kProfileIcon));
}

void ProfileSection::OpenDialog(KeyboardDlg& window) {
  ProfileJobs* profiles = ProfilesOf(window);
  auto* list = window.GetControl<ProfileList>(kIdProfileList);
  if (profiles == nullptr || list == nullptr || window.Runtime() == nullptr) return;
  ControllerState& state = window.Runtime()->State();
  ProfileManager& manager = profiles->Manager();
  window.ShowOverlay(true);
  ProfileDlg dialog;
  dialog.SetOpenHandler([&](ProfileDlg& opened) {
    auto* own_list = opened.GetControl<ProfileList>(dialog_ids::kProfileList);
    const auto items = manager.Load(ProfileListView::kProfileDialog, profiles->KeyLabels());
    if (own_list == nullptr || !items) return;
    FillList(*own_list, *items);
    if (const int active = static_cast<int>(own_list->GetCurData()); active > 0) {
      opened.SetChosenProfile(active);
    }
  });
  dialog.SetEventHandler([profiles](ProfileDlg& opened, unsigned id, int code, LParam param) {
    return OnDialogEvent(opened, *profiles, id, code, param);
  });
  const int result = dialog.Run(&window);
  const int chosen = dialog.GetChosenProfile();
  if (result == 1 && chosen > 0 && chosen != state.CurrentProfile()) {
    const ProfileChange change = profiles->Activate(chosen);
    if (change != ProfileChange::kDone) ShowChangeRefused(window, manager, change);
  }
  // What the dialog added, renamed or deleted shows in the main list too; the current
  // profile stays selected.
  if (const auto items = manager.Load(ProfileListView::kMainWindow, profiles->KeyLabels())) {
    FillList(*list, *items);
    list->SetCurData(state.CurrentProfile());
  }
  window.ShowOverlay(false);
}

}  // namespace quorvex
