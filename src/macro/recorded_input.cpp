#include "macro/recorded_input.h"

namespace quorvex {

std::optional<RecordedInput> RecordedInputOf(const PcInputEvent& event) {
  if (event.mode != InputMode::kRecording) return std::nullopt;
  RecordedInput input;
  switch (event.event.source) {
    case InputSource::kKeyboard:
      input.kind = event.repeat ? RecordedInputKind::kRepeat : RecordedInputKind::kKeyboard;
      break;
    case InputSource::kMouse:
      input.kind = RecordedInputKind::kMouse;
      break;
    case InputSource::kOther:
      return std::nullopt;
  }
  input.released = event.event.up;
  input.code = event.event.code;
  input.name = event.event.name;
  input.time = std::chrono::milliseconds(event.time_ms);
  if (event.pointer) {
    input.x = event.pointer->x;
    input.y = event.pointer->y;
  }
  return input;
}

}  // namespace quorvex
