#pragma once
// Recording the PC's keys and mouse buttons into a macro's event list: every press and
// release is appended after the events the macro already has, with the wait after it
// measured, fixed or left at the default, until the recording is stopped or the
// macro memory's event capacity is reached.
//
// The recorder keeps no clock: each input event carries its time, so that tests can
// feed synthetic events. It neither stores nor shows anything; the macro editor saves
// the list when a recording ends.

#include <chrono>
#include <optional>
#include <set>
#include <string>

#include "macro/macro_event_list.h"

namespace quorvex {

// Events that may be stored over all macros together (the recorder's capacity).
inline constexpr int kMacroEventCapacity = 761;
// The longest wait a measured delay records.
inline constexpr int kLongestMeasuredDelay = 31000;

// How the waits between recorded events are set (t_macro_data.delay_type).
enum class DelayMode { kDefault = 0, kMeasured = 1, kFixed = 2 };

enum class RecordedInputKind {
  kRepeat = 0,  // a key press that auto-repeat produced
  kMouse = 1,
  kKeyboard = 2,
};

// One event of the PC's keyboard or mouse, as the input layer hands it over.
struct RecordedInput {
  RecordedInputKind kind = RecordedInputKind::kKeyboard;
  bool released = false;
  int code = 0;       // Windows virtual-key code, or mouse-button mask (1, 2, 4, 8, 16)
  std::wstring name;  // the key's name; empty: the recorder names it
  std::chrono::milliseconds time{0};  // monotonic
  int x = 0, y = 0;                   // mouse events: the pointer on the screen
};

struct ScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

class MacroRecorder {
 public:
  bool Recording() const { return recording_; }
  DelayMode Mode() const { return mode_; }

  // `remaining_capacity`: the events that may still be stored, 761 minus those stored
  // over all macros. `fixed_delay` is used in kFixed mode.
  void Start(DelayMode mode, int fixed_delay, int remaining_capacity);
  void Stop();

  // Mouse events on the record button are not recorded, so the click that stops a
  // recording does not end up in it.
  void SetRecordButtonArea(ScreenRect area) { record_button_ = area; }

  struct AddResult {
    bool added = false;
    bool stopped = false;  // the capacity is reached; the caller ends the recording
  };
  // Appends the event to `list` while recording. Auto-repeat (kRepeat, or a second
  // press of a key already held) is not recorded.
  [[nodiscard]] AddResult Add(const RecordedInput& input, MacroEventList& list);

 private:
  bool recording_ = false;
  DelayMode mode_ = DelayMode::kDefault;
  int fixed_delay_ = 0;
  std::optional<std::chrono::milliseconds> previous_time_;
  int remaining_capacity_ = 0;
  std::optional<ScreenRect> record_button_;
  std::set<int> keys_down_;
};

}  // namespace quorvex
