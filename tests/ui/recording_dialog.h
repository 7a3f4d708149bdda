#pragma once
// A dialog for widget tests: records every control event and window message it gets.

#include <QThread>
#include <vector>

#include "ui/widgets/widgets.h"

namespace quorvex::testing {

struct ControlEvent {
  unsigned id = 0;
  int code = 0;
  LParam param = 0;
  bool operator==(const ControlEvent&) const = default;
};

struct WindowMessage {
  unsigned message = 0;
  WParam wparam = 0;
  LParam lparam = 0;
  bool on_gui_thread = false;
};

class RecordingDialog : public MDialog {
 public:
  // Creates and shows a 900 x 600 window.
  RecordingDialog() {
    Create(nullptr, L"RecordingDialog", kStyleApplicationWindow, 0, MRect{0, 0, 900, 600});
    ShowWindow(kShowWindow);
  }
  LResult OnMessage(unsigned id, int code, LParam param, LParam) override {
    events.push_back(ControlEvent{id, code, param});
    return 1;
  }
  LResult OnWindowMessage(unsigned message, WParam wparam, LParam lparam) override {
    messages.push_back(
        WindowMessage{message, wparam, lparam,
                      QThread::currentThread() == QCoreApplication::instance()->thread()});
    return MDialog::OnWindowMessage(message, wparam, lparam);
  }
  std::vector<ControlEvent> events;
  std::vector<WindowMessage> messages;
};

}  // namespace quorvex::testing
