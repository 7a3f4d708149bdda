#include "macro/macro_recorder.h"

#include <algorithm>

namespace quorvex {

void MacroRecorder::Start(DelayMode mode, int fixed_delay, int remaining_capacity) {
  recording_ = true;
  mode_ = mode;
  fixed_delay_ = mode == DelayMode::kFixed ? fixed_delay : 0;
  previous_time_.reset();
  remaining_capacity_ = remaining_capacity;
  keys_down_.clear();
}

void MacroRecorder::Stop() {
  recording_ = false;
  keys_down_.clear();
}

MacroRecorder::AddResult MacroRecorder::Add(const RecordedInput& input, MacroEventList& list) {
  AddResult result;
  if (!recording_ || input.kind == RecordedInputKind::kRepeat) return result;
  const bool keyboard = input.kind == RecordedInputKind::kKeyboard;
  // The X server may hand auto-repeat over as more presses of a key that is held.
  if (keyboard && !input.released && keys_down_.contains(input.code)) return result;
  if (keyboard) {
    if (input.released) {
      keys_down_.erase(input.code);
    } else {
      keys_down_.insert(input.code);
    }
  }

  int pause = 0;
  if (mode_ == DelayMode::kMeasured) {
    if (previous_time_) {
      const auto waited = (input.time - *previous_time_).count();
      pause = static_cast<int>(std::clamp<long long>(waited, 0, kLongestMeasuredDelay));
    }
    previous_time_ = input.time;
  } else if (mode_ == DelayMode::kFixed) {
    pause = fixed_delay_;
  }

  if (!keyboard && record_button_ && record_button_->Contains(input.x, input.y)) return result;

  if (pause != 0) list.SetLastDelay(pause);
  const auto full = [&] { return static_cast<long long>(list.Size()) >= remaining_capacity_; };
  if (mode_ != DelayMode::kDefault && pause != 0 && !list.Empty() && full()) {
    result.stopped = true;
    return result;
  }
  list.Append(keyboard ? KeyEvent(input.code, input.released, input.name)
                       : MouseEvent(input.code, input.released));
  result.added = true;
  result.stopped = full();
  return result;
}

}  // namespace quorvex
