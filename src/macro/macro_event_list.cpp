#include "macro/macro_event_list.h"

#include <utility>

namespace quorvex {

namespace {

// The release type of a press type and the other way round.
int PartnerType(int type) {
  switch (type) {
    case kMacroEventKeyDown:
      return kMacroEventKeyUp;
    case kMacroEventKeyUp:
      return kMacroEventKeyDown;
    case kMacroEventMouseDown:
      return kMacroEventMouseUp;
    case kMacroEventMouseUp:
      return kMacroEventMouseDown;
    default:
      return 0;
  }
}

}  // namespace

void MacroEventList::Select(std::optional<std::size_t> index) {
  selection_ = index && *index < events_.size() ? index : std::nullopt;
}

const MacroEvent* MacroEventList::Selected() const {
  return selection_ ? &events_[*selection_] : nullptr;
}

void MacroEventList::Append(MacroEvent event) {
  events_.push_back(std::move(event));
}

void MacroEventList::SetLastDelay(int delay) {
  if (!events_.empty()) events_.back().delay = delay;
}

bool MacroEventList::DeleteSelected() {
  if (!selection_) return false;
  const std::size_t index = *selection_;
  events_.erase(events_.begin() + static_cast<std::ptrdiff_t>(index));
  Select(index > 0 ? std::optional<std::size_t>(index - 1) : std::nullopt);
  return true;
}

bool MacroEventList::Clear() {
  const bool had_events = !events_.empty();
  events_.clear();
  selection_.reset();
  return had_events;
}

bool MacroEventList::MoveSelectedUp() {
  if (!selection_ || *selection_ == 0) return false;
  std::swap(events_[*selection_], events_[*selection_ - 1]);
  --*selection_;
  return true;
}

bool MacroEventList::MoveSelectedDown() {
  if (!selection_ || *selection_ + 1 >= events_.size()) return false;
  std::swap(events_[*selection_], events_[*selection_ + 1]);
  ++*selection_;
  return true;
}

bool MacroEventList::SetSelectedPause(int milliseconds) {
  if (!selection_ || events_[*selection_].type != kMacroEventPause) return false;
  MacroEvent& event = events_[*selection_];
  const MacroEvent changed = PauseEvent(milliseconds);
  event.value = changed.value;
  event.text = changed.text;
  return true;
}

bool MacroEventList::RewriteSelectedKey(int virtual_key, std::wstring_view name) {
  if (!selection_ || !IsKeyEvent(events_[*selection_]) || virtual_key <= 0) return false;
  const auto partner = PartnerOf(*selection_);
  for (const auto index : {std::optional<std::size_t>(*selection_), partner}) {
    if (!index) continue;
    MacroEvent& event = events_[*index];
    const MacroEvent changed = KeyEvent(virtual_key, !IsPressEvent(event), name);
    event.value = changed.value;
    event.text = changed.text;
  }
  return true;
}

bool MacroEventList::SetSelectedMouseButton(int button_mask) {
  if (!selection_ || !IsMouseEvent(events_[*selection_])) return false;
  const auto partner = PartnerOf(*selection_);
  for (const auto index : {std::optional<std::size_t>(*selection_), partner}) {
    if (!index) continue;
    MacroEvent& event = events_[*index];
    const MacroEvent changed = MouseEvent(button_mask, !IsPressEvent(event));
    event.value = changed.value;
    event.text = changed.text;
  }
  return true;
}

bool MacroEventList::InsertAfterSelection(std::span<const MacroEvent> events) {
  if (events.empty()) return false;
  const std::size_t at = selection_ ? *selection_ + 1 : events_.size();
  events_.insert(events_.begin() + static_cast<std::ptrdiff_t>(at), events.begin(), events.end());
  selection_ = at;
  return true;
}

std::optional<std::size_t> MacroEventList::PartnerOf(std::size_t index) const {
  const MacroEvent& event = events_[index];
  const int partner_type = PartnerType(event.type);
  if (partner_type == 0) return std::nullopt;
  const auto matches = [&](std::size_t i) {
    return events_[i].type == partner_type && events_[i].value == event.value;
  };
  if (IsPressEvent(event)) {
    for (std::size_t i = index + 1; i < events_.size(); ++i) {
      if (matches(i)) return i;
    }
  } else {
    for (std::size_t i = index; i-- > 0;) {
      if (matches(i)) return i;
    }
  }
  return std::nullopt;
}

}  // namespace quorvex
