#pragma once
// The progress dialog of the firmware upgrade and the application update: a text
// "<text 539>: <n>%" over a bar. Progress comes from any thread; the worker ends the
// dialog with OK when its task is done. It ignores control events.

#include <functional>
#include <mutex>
#include <string>

#include "ui/widgets/m_dialog.h"

namespace quorvex {

class MProgress;
class MText;

class UpdateProcessDlg : public MDialog {
 public:
  static constexpr wchar_t kWindowName[] = L"UpdateProcessDlg";
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 100;

  UpdateProcessDlg();
  ~UpdateProcessDlg() override;

  // Sets the bar and the text; percentages are kept within 0..100. Nothing once the
  // dialog is destroyed. Any thread.
  void SetProgress(int percent);
  int GetProgress() const;
  std::wstring GetProgressText() const;

  bool OnInitDialog() override;
  void InitUI() override;
  void OnDestroyMessage() override;

  // Opens the dialog over `parent`, makes it the open progress dialog, calls
  // `start_work` (which queues the worker's task) and runs the dialog modally until it
  // is ended; returns its result. Opening the dialog before the task is queued means a
  // task that ends at once still finds the dialog to close. GUI thread.
  static int Run(MWindow* parent, const std::function<void()>& start_work);

 private:
  mutable std::mutex mutex_;
  MProgress* bar_ = nullptr;  // under mutex_; null once destroyed
  MText* text_ = nullptr;     // under mutex_
  int percent_ = 0;
};

// The open progress dialog, as the worker and the main window reach it. Nothing
// happens when no dialog is open. Any thread.
void SetUpdateProgress(int percent);
void EndUpdateProgress(int result = kResultOk);
bool UpdateProgressOpen();

}  // namespace quorvex
