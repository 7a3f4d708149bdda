#include "ui/wait_dlg.h"

#include <QCoreApplication>
#include <mutex>

#include "ui/theme_colors.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"

namespace quorvex {

using namespace dialog_ids;

namespace {

// Recursive: closing on the GUI thread runs the destroy operation, which forgets the
// dialog under the same lock.
std::recursive_mutex g_wait_mutex;
WaitDlg* g_open = nullptr;

}  // namespace

bool WaitDlg::OnInitDialog() {
  const ThemeColorPair theme = CurrentThemeColors();
  SetThemeColors(theme.background, theme.accent);
  SetLayeredWindow(true);
  LoadBKImage(L"loading.png");
  SetBackMode(1, 12);
  EnableWndDrag(true);
  SetMTimer(10);
  return MDialog::OnInitDialog();
}

void WaitDlg::InitUI() {
  auto* animation = CreateControl<CGifPicture>(kWaitAnimation, MRect{1, 1, 101, 101});
  animation->SetImage(L"loading.gif");
  animation->Start();
}

void WaitDlg::OnDestroyMessage() {
  {
    std::lock_guard lock(g_wait_mutex);
    if (g_open == this) g_open = nullptr;
  }
  MDialog::OnDestroyMessage();
  // The indicator owns itself; it goes once its destroy operation has unwound.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [this] { delete this; }, Qt::QueuedConnection);
}

void OpenWaitDialog(MWindow* parent) {
  WaitDlg* previous = nullptr;
  {
    std::lock_guard lock(g_wait_mutex);
    previous = g_open;
    g_open = nullptr;
  }
  if (previous != nullptr) previous->DestroyWindow();

  auto* dialog = new WaitDlg;
  MRect rect{0, 0, WaitDlg::kSize, WaitDlg::kSize};
  if (!dialog->Create(parent, WaitDlg::kWindowName, kStyleApplicationWindow,
                      kExStyleToolWindow | kExStyleTopMost, rect)) {
    delete dialog;
    return;
  }
  dialog->CenterWindow(parent);
  dialog->SetWindowModal(true);
  {
    std::lock_guard lock(g_wait_mutex);
    g_open = dialog;
  }
  dialog->ShowWindow(kShowWindow);
}

void CloseWaitDialog() {
  std::lock_guard lock(g_wait_mutex);
  if (g_open != nullptr) g_open->DoOK();
}

bool WaitDialogOpen() {
  std::lock_guard lock(g_wait_mutex);
  return g_open != nullptr;
}

}  // namespace quorvex
