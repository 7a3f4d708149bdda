#pragma once
// A listener that queues what an input monitor reports, for a thread that waits for it
// (quorvexctl, tests). A window posts to its GUI thread instead.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "input/input_monitor.h"

namespace quorvex {

struct InputLost {
  std::string reason;
};

using InputNotice = std::variant<PcInputEvent, InputModeOutcome, InputLost>;

class InputQueue final : public InputListener {
 public:
  void OnInputEvent(const PcInputEvent& event) override { Push(event); }
  void OnModeApplied(const InputModeOutcome& outcome) override { Push(outcome); }
  void OnInputLost(const std::string& reason) override { Push(InputLost{reason}); }

  // The oldest notice, waiting up to `timeout` for one; nothing when none came.
  std::optional<InputNotice> Next(std::chrono::milliseconds timeout);

 private:
  void Push(InputNotice notice);

  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<InputNotice> notices_;
};

}  // namespace quorvex
