#pragma once
// An event of the input monitor's recording mode as the macro recorder takes it.

#include <optional>

#include "input/input_monitor.h"
#include "macro/macro_recorder.h"

namespace quorvex {

// Nothing for an event that was not decoded for recording, or that is neither a key
// nor a mouse button.
std::optional<RecordedInput> RecordedInputOf(const PcInputEvent& event);

}  // namespace quorvex
