#include "ui/update_process_dlg.h"

#include <algorithm>

#include "app/language_text.h"
#include "app/text_ids.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"

namespace quorvex {

using namespace dialog_ids;

namespace {

// Recursive: ending the dialog on the GUI thread runs its destroy operation, which
// forgets it under the same lock.
std::recursive_mutex g_open_mutex;
UpdateProcessDlg* g_open = nullptr;

std::wstring ProgressText(int percent) {
  return GetText(kTextProgress) + L": " + std::to_wstring(percent) + L"%";
}

}  // namespace

UpdateProcessDlg::UpdateProcessDlg() = default;

UpdateProcessDlg::~UpdateProcessDlg() {
  std::lock_guard<std::recursive_mutex> lock(g_open_mutex);
  if (g_open == this) g_open = nullptr;
}

bool UpdateProcessDlg::OnInitDialog() {
  SetLayeredWindow(true);
  LoadBKImage(L"bk_msgbox.png");
  SetBackMode(1, 16);
  return MDialog::OnInitDialog();
}

void UpdateProcessDlg::InitUI() {
  const MRect client = GetClientRect();
  const int width = client.Width();
  auto* text = CreateControl<MText>(kProgressText, MRect{10, 30, width - 20, 50}, ProgressText(0));
  text->SetTextColor(0xFF191919);
  auto* bar = CreateControl<MProgress>(kProgressBar, MRect{10, 60, width - 20, 80});
  bar->SetRange(0, 100);
  std::lock_guard lock(mutex_);
  text_ = text;
  bar_ = bar;
}

void UpdateProcessDlg::SetProgress(int percent) {
  percent = std::clamp(percent, 0, 100);
  std::lock_guard lock(mutex_);
  if (bar_ == nullptr) return;
  percent_ = percent;
  bar_->SetProgress(percent);
  text_->SetTitle(ProgressText(percent));
}

int UpdateProcessDlg::GetProgress() const {
  std::lock_guard lock(mutex_);
  return percent_;
}

std::wstring UpdateProcessDlg::GetProgressText() const {
  std::lock_guard lock(mutex_);
  return text_ != nullptr ? text_->GetTitle() : std::wstring();
}

void UpdateProcessDlg::OnDestroyMessage() {
  {
    std::lock_guard<std::recursive_mutex> lock(g_open_mutex);
    if (g_open == this) g_open = nullptr;
  }
  {
    std::lock_guard lock(mutex_);
    bar_ = nullptr;
    text_ = nullptr;
  }
  MDialog::OnDestroyMessage();
}

int UpdateProcessDlg::Run(MWindow* parent, const std::function<void()>& start_work) {
  UpdateProcessDlg dialog;
  if (!dialog.Create(parent, kWindowName, kStyleApplicationWindow, kExStyleToolWindow,
                     MRect{0, 0, kWidth, kHeight})) {
    return 0;
  }
  dialog.CenterWindow(parent);
  {
    std::lock_guard<std::recursive_mutex> lock(g_open_mutex);
    g_open = &dialog;
  }
  if (start_work) start_work();
  return dialog.ShowModal(kShowWindow);
}

void SetUpdateProgress(int percent) {
  std::lock_guard<std::recursive_mutex> lock(g_open_mutex);
  if (g_open != nullptr) g_open->SetProgress(percent);
}

void EndUpdateProgress(int result) {
  std::lock_guard<std::recursive_mutex> lock(g_open_mutex);
  if (g_open != nullptr) g_open->EndModal(result);
}

bool UpdateProgressOpen() {
  std::lock_guard<std::recursive_mutex> lock(g_open_mutex);
  return g_open != nullptr;
}

}  // namespace quorvex
