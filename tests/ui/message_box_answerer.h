#pragma once
// Answers every message box the window opens with one answer, and keeps the messages
// in the order they came: for flows that ask and then report.

#include <QTimer>
#include <string>
#include <vector>

#include "ui/message_box.h"
#include "ui/widgets/m_dialog.h"
#include "ui/window_ids.h"

namespace quorvex::testing {

class MessageBoxAnswerer {
 public:
  explicit MessageBoxAnswerer(int answer) : answer_(answer) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = dynamic_cast<MDialog*>(MWindow::FindWindow(CUIMessageBox::kWindowName));
      if (box == nullptr || box->IsDestroyed()) return;
      if (MControl* message = box->GetControl(dialog_ids::kBoxMessage)) {
        messages_.push_back(message->GetTitle());
      }
      box->EndModal(answer_);
    });
    timer_.start();
  }
  const std::vector<std::wstring>& Messages() const { return messages_; }

 private:
  int answer_;
  QTimer timer_;
  std::vector<std::wstring> messages_;
};

}  // namespace quorvex::testing
