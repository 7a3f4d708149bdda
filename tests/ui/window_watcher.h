#pragma once
// Acts on the windows the code under test opens, from whichever event loop runs at the
// time (a modal dialog's own included). It polls instead of waiting inside a zero-delay
// timer, so it works whether the window opens at once or after the worker answered, and
// it ends with its owner: an action never reaches the next test, and an expected window
// that never opened fails the test that expected it.

#include <gtest/gtest.h>

#include <QTimer>
#include <deque>
#include <functional>
#include <string>

#include "support/gui_support.h"
#include "ui/widgets/m_dialog.h"

namespace quorvex::testing {

class WindowWatcher {
 public:
  WindowWatcher() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  }
  ~WindowWatcher() {
    for (const Pending& pending : pending_) {
      ADD_FAILURE() << "no window \"" << std::string(pending.name.begin(), pending.name.end())
                    << "\" opened";
    }
  }
  WindowWatcher(const WindowWatcher&) = delete;
  WindowWatcher& operator=(const WindowWatcher&) = delete;

  // Runs `action` once on the next window named `name` to open; actions wait in the
  // order they were given.
  void When(const wchar_t* name, std::function<void(MDialog&)> action) {
    pending_.push_back({name, std::move(action)});
    timer_.start();
  }

 private:
  struct Pending {
    std::wstring name;
    std::function<void(MDialog&)> action;
  };

  void Poll() {
    if (acting_ || pending_.empty()) return;
    auto* dialog = dynamic_cast<MDialog*>(MWindow::FindWindow(pending_.front().name));
    if (dialog == nullptr || dialog->IsDestroyed()) return;
    const Pending next = pending_.front();
    pending_.pop_front();
    if (pending_.empty()) timer_.stop();
    acting_ = true;
    PumpEvents();  // lets the window finish showing
    next.action(*dialog);
    acting_ = false;
  }

  QTimer timer_;
  std::deque<Pending> pending_;
  bool acting_ = false;
};

}  // namespace quorvex::testing
