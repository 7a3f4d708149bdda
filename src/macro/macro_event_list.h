#pragma once
// The event list of the selected macro with its selection, and every edit the macro
// page makes to it. Pure: the caller saves the list after an edit that changed it.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "macro/macro_event.h"

namespace quorvex {

class MacroEventList {
 public:
  MacroEventList() = default;
  explicit MacroEventList(std::vector<MacroEvent> events) : events_(std::move(events)) {}

  const std::vector<MacroEvent>& Events() const { return events_; }
  std::size_t Size() const { return events_.size(); }
  bool Empty() const { return events_.empty(); }

  // ---- Selection (none after a load)
  std::optional<std::size_t> Selection() const { return selection_; }
  // Past the end selects nothing.
  void Select(std::optional<std::size_t> index);
  const MacroEvent* Selected() const;

  // ---- What recording does
  void Append(MacroEvent event);
  // The delay of the last event; nothing without one.
  void SetLastDelay(int delay);

  // ---- Edits; each gives true when the list changed

  // Removes the selected event and selects the one before it (nothing after removing
  // the first).
  bool DeleteSelected();
  bool Clear();
  // Swap the selected event with its neighbour and keep it selected; the first cannot
  // move up, the last cannot move down.
  bool MoveSelectedUp();
  bool MoveSelectedDown();
  // The selected pause gets the length (limited to 1..10000), its text and delay kept.
  bool SetSelectedPause(int milliseconds);
  // The selected key event and its partner (the release that follows a press, or the
  // press that comes before a release, of the same key) become a press and a release
  // of `virtual_key`; delays stay.
  bool RewriteSelectedKey(int virtual_key, std::wstring_view name = {});
  // The selected mouse event and its partner get the button mask; delays stay.
  bool SetSelectedMouseButton(int button_mask);
  // Inserts `events` after the selection (at the end without one) and selects the first.
  bool InsertAfterSelection(std::span<const MacroEvent> events);

 private:
  // The other half of the press or release at `index`, if the list has one.
  std::optional<std::size_t> PartnerOf(std::size_t index) const;

  std::vector<MacroEvent> events_;
  std::optional<std::size_t> selection_;
};

}  // namespace quorvex
