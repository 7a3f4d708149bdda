#pragma once
// The profile section of the main window's left column and the profile dialog it
// opens: glue between their controls and the profile service (ProfileJobs).
//
//   52 profile list   click: the profile becomes active (wait indicator, task 6);
//                     item button: the menu (delete, export, rename, message 1825);
//                     rename ended: the name is stored, an empty one brings the old back
//   53 add, 54 import, 49 and 60 the profile dialog
//
// It has no tab: it is added as a page for its routes only, and has none in a window
// without keyboards (KeyboardDlg::Devices is null there). The
// list is filled by the model reload on the worker thread (the list control can be
// filled from any thread). Every failure is a message box.

#include <filesystem>
#include <memory>

#include "ui/main_window_page.h"
#include "ui/profile_file_dialogs.h"

namespace quorvex {

class MenuWnd;
class ProfileDlg;
class ProfileJobs;
class ProfileList;
struct ProfileListItem;

class ProfileSection : public MainWindowPage {
 public:
  explicit ProfileSection(ProfileFileDialogs dialogs = StandardProfileFileDialogs());
  ~ProfileSection() override;

  int PageId() const override;
  void RegisterRoutes(KeyboardDlg& window) override;

 private:
  void OnListEvent(KeyboardDlg& window, int code);
  void OnMenuCommand(KeyboardDlg& window, long command);
  void Add(KeyboardDlg& window);
  void Import(KeyboardDlg& window);
  void Export(KeyboardDlg& window);
  void Delete(KeyboardDlg& window);
  void OpenDialog(KeyboardDlg& window);

  ProfileFileDialogs dialogs_;
  std::unique_ptr<MenuWnd> menu_;
};

}  // namespace quorvex
