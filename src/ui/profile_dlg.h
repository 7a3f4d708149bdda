#pragma once
// The profile dialog: a header, the profile list with an add button, and OK and cancel
// buttons. The close and cancel buttons end it with 2; OK ends it with 1 and takes the
// list's current item as the chosen profile. What adding, clicking, renaming and
// deleting do is handed to the event handler the profile page installs.

#include <functional>

#include "ui/widgets/m_dialog.h"

namespace quorvex {

class ProfileDlg : public MDialog {
 public:
  static constexpr wchar_t kWindowName[] = L"UpdateTipDlg";
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;

  // Gets the events of the add button (34) and the list (35); returns OnMessage's result.
  using EventHandler =
      std::function<LResult(ProfileDlg& dialog, unsigned id, int code, LParam param)>;

  void SetEventHandler(EventHandler handler);
  // Runs once the dialog's controls exist, before it is shown (fills the list).
  void SetOpenHandler(std::function<void(ProfileDlg& dialog)> handler);
  // The profile the dialog ends with (the list's current item on OK); 0 when none.
  int GetChosenProfile() const;
  void SetChosenProfile(int profile);

  bool OnInitDialog() override;
  void InitUI() override;
  void UISize(int width, int height) override;
  LResult OnMessage(unsigned id, int code, LParam param, LParam extra) override;

  // Creates the dialog over `parent`, centred and topmost, and runs it modally; returns
  // its result (1 OK, 2 cancel). GUI thread.
  int Run(MWindow* parent);

 private:
  EventHandler handler_;
  std::function<void(ProfileDlg& dialog)> open_handler_;
  std::atomic<int> chosen_profile_{0};
};

}  // namespace quorvex
