#pragma once
// The wait indicator: a small animated window over the main window while the worker
// runs a device task. It blocks input to the other windows while it is open but runs no
// modal loop of its own, so the handler that opens it returns at once; the worker
// closes it when its task is done. Opening a new one first destroys one that is still
// open, so quick repeated requests leave exactly one. It ignores control events.

#include "ui/widgets/m_dialog.h"

namespace quorvex {

class WaitDlg : public MDialog {
 public:
  static constexpr wchar_t kWindowName[] = L"WaitDlg";
  static constexpr int kSize = 102;

  bool OnInitDialog() override;
  void InitUI() override;
  void OnDestroyMessage() override;
};

// Opens a new wait indicator centred on `parent`, destroying one that is open. Open it
// before queueing the task that ends it, so a task that ends at once still finds it.
// GUI thread.
void OpenWaitDialog(MWindow* parent);
// Closes the open wait indicator with OK; nothing when none is open. Any thread.
void CloseWaitDialog();
bool WaitDialogOpen();

}  // namespace quorvex
