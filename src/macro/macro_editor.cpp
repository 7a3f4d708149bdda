#include "macro/macro_editor.h"

#include <algorithm>
#include <array>

#include "db/profile_database.h"

namespace quorvex {

namespace {

constexpr int kPauseEditChars = 5;
constexpr int kKeyEditChars = 10;
// The key editor shows the event text without its arrow and first space.
constexpr std::size_t kKeyTextSkip = 2;

MacroOutcome Done() {
  MacroOutcome outcome;
  outcome.status = MacroStatus::kDone;
  return outcome;
}

MacroOutcome Refused(MacroStatus status, int text, int caption) {
  MacroOutcome outcome;
  outcome.status = status;
  outcome.notices.push_back({text, caption});
  return outcome;
}

void Merge(MacroOutcome& into, MacroOutcome&& from) {
  into.status = from.status;
  into.send_macros = into.send_macros || from.send_macros;
  for (MacroNotice& notice : from.notices) into.notices.push_back(notice);
  for (const KeyOnLayer& key : from.keys_to_send) into.keys_to_send.push_back(key);
}

const MacroMenuItem* FindItem(std::span<const MacroMenuItem> menu, int item_id) {
  const auto found = std::ranges::find(menu, item_id, &MacroMenuItem::id);
  return found == menu.end() ? nullptr : &*found;
}

}  // namespace

MacroEditor::MacroEditor(ProfileDatabase& db) : db_(db) {}

std::optional<int> MacroEditor::SelectedMacroId() const {
  if (!selected_) return std::nullopt;
  return items_[*selected_].id;
}

bool MacroEditor::Editable() const {
  return shown_macro_.has_value() && !recorder_.Recording();
}

// ---- Macro list

MacroOutcome MacroEditor::LoadMacroLibrary() {
  // A profile change reloads the library; what a running recording took is kept.
  MacroOutcome stopped;
  if (recorder_.Recording()) {
    recorder_.Stop();
    stopped = Save();
  }
  MacroOutcome loaded = LoadLibrary();
  Merge(stopped, std::move(loaded));
  return stopped;
}

MacroOutcome MacroEditor::LoadLibrary() {
  items_.clear();
  selected_.reset();
  shown_macro_.reset();
  events_ = MacroEventList();
  MacroLibraryLoad load = quorvex::LoadMacroLibrary(db_);
  if (load.status != MacroStatus::kDone) {
    return Refused(load.status, kTextMacroCreateFailed, kTextMacroNameWord);
  }
  items_ = std::move(load.items);
  if (items_.empty()) return Done();
  return SelectMacro(0);
}

MacroOutcome MacroEditor::SelectMacro(std::optional<std::size_t> index) {
  if (recorder_.Recording()) return {};
  selected_ = index && *index < items_.size() ? index : std::nullopt;
  if (!selected_) {
    shown_macro_.reset();
    events_ = MacroEventList();
    return {};
  }
  return ShowMacro(items_[*selected_].id);
}

MacroOutcome MacroEditor::SelectMacroById(int macro_id) {
  const auto found = std::ranges::find(items_, macro_id, &MacroListItem::id);
  if (found == items_.end()) {
    return Refused(MacroStatus::kNoSuchMacro, kTextMacroGone, kTextMacroNameWord);
  }
  return SelectMacro(static_cast<std::size_t>(found - items_.begin()));
}

MacroOutcome MacroEditor::ShowMacro(int macro_id) {
  shown_macro_.reset();
  events_ = MacroEventList();
  const auto settings = ReadDelaySettings(db_, macro_id);
  auto events = settings ? ReadMacroEvents(db_, macro_id) : std::nullopt;
  if (!events) {
    MacroOutcome outcome;
    MacroGone(outcome);
    return outcome;
  }
  delay_mode_ = settings->mode;
  fixed_delay_text_ =
      settings->mode == DelayMode::kFixed ? std::to_wstring(settings->fixed_delay) : L"";
  events_ = MacroEventList(std::move(*events));
  shown_macro_ = macro_id;
  return Done();
}

void MacroEditor::MacroGone(MacroOutcome& outcome) {
  outcome.status = MacroStatus::kNoSuchMacro;
  outcome.notices.push_back({kTextMacroGone, kTextMacroNameWord});
  // Another program deleted it: show the library as it is now.
  MacroLibraryLoad load = quorvex::LoadMacroLibrary(db_);
  items_ = std::move(load.items);
  selected_.reset();
  shown_macro_.reset();
  events_ = MacroEventList();
}

MacroOutcome MacroEditor::NewMacro() {
  if (recorder_.Recording()) return {};
  std::vector<std::wstring> names;
  for (const MacroListItem& item : items_) names.push_back(item.name);
  const NewMacroResult created = quorvex::NewMacro(db_, names);
  if (created.status == MacroStatus::kLibraryFull) {
    return Refused(created.status, kTextMacroLimit, kTextMacroNameWord);
  }
  if (created.status != MacroStatus::kDone || created.id <= 0) {
    return Refused(MacroStatus::kStoreFailed, kTextMacroCreateFailed, kTextMacroNameWord);
  }
  items_.push_back({created.id, created.name, created.name, 0});
  return SelectMacro(items_.size() - 1);
}

MacroOutcome MacroEditor::DeleteSelectedMacro(const KeyRepairContext& context) {
  if (recorder_.Recording() || !selected_) return {};
  const std::size_t index = *selected_;
  DeleteMacroResult deleted = DeleteMacro(db_, items_[index].id, context);
  if (deleted.status == MacroStatus::kUnchanged) return {};
  if (deleted.status == MacroStatus::kNoSuchMacro) {
    MacroOutcome outcome;
    MacroGone(outcome);
    return outcome;
  }
  if (deleted.status != MacroStatus::kDone) {
    return Refused(deleted.status, kTextMacroDeleteFailed, kTextMacroNameWord);
  }
  MacroOutcome outcome = Done();
  outcome.send_macros = deleted.send_macros;
  outcome.keys_to_send = std::move(deleted.keys_to_send);

  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  shown_macro_.reset();
  events_ = MacroEventList();
  selected_.reset();
  if (index > 0) Merge(outcome, SelectMacro(index - 1));
  outcome.status = MacroStatus::kDone;
  return outcome;
}

MacroOutcome MacroEditor::RenameSelectedMacro(std::wstring_view item_text) {
  if (!selected_) return {};
  MacroListItem& item = items_[*selected_];
  const RenameResult renamed = RenameMacro(db_, item.id, item_text);
  switch (renamed.status) {
    case MacroStatus::kDone:
      item.name = renamed.shown_name;
      item.stored_name = renamed.shown_name;
      return Done();
    case MacroStatus::kNoSuchMacro: {
      MacroOutcome outcome;
      MacroGone(outcome);
      return outcome;
    }
    case MacroStatus::kUnchanged:
      item.name = renamed.shown_name;
      return {};
    default:
      item.name = renamed.shown_name;
      return Refused(renamed.status, kTextMacroRenameFailed, kTextMacroNameWord);
  }
}

// ---- Delay settings

MacroOutcome MacroEditor::OnDelayTypeChanged(DelayMode mode) {
  if (!Editable()) return {};
  delay_mode_ = mode;
  fixed_delay_text_ = mode == DelayMode::kFixed ? std::to_wstring(kDefaultEventDelay) : L"";
  return OnDelayEditFinished(fixed_delay_text_);
}

MacroOutcome MacroEditor::OnDelayEditFinished(std::wstring_view text) {
  if (!Editable()) return {};
  DelaySettings settings{delay_mode_, 0};
  if (delay_mode_ == DelayMode::kFixed) {
    const FixedDelayEdit fixed = ReadFixedDelayText(text);
    fixed_delay_text_ = fixed.text;
    settings.fixed_delay = fixed.delay;
  }
  const MacroStatus saved = SaveDelaySettings(db_, *shown_macro_, settings);
  if (saved == MacroStatus::kNoSuchMacro) {
    MacroOutcome outcome;
    MacroGone(outcome);
    return outcome;
  }
  if (saved != MacroStatus::kDone) {
    return Refused(saved, kTextMacroSettingsSaveFailed, kTextMacroNameWord);
  }
  return Done();
}

// ---- Recording

RecordingToggle MacroEditor::ToggleRecording(const DelayControls& controls) {
  RecordingToggle toggle;
  if (!shown_macro_) {
    toggle.outcome = Refused(MacroStatus::kUnchanged, kTextSelectMacroFirst, kTextRecord);
    toggle.recording = recorder_.Recording();
    return toggle;
  }
  const int stored = db_.CountAllMacroEvents();
  if (stored >= kMacroEventCapacity || recorder_.Recording()) {
    if (recorder_.Recording()) {
      recorder_.Stop();
      toggle.stopped = true;
      toggle.outcome = Save();
    }
    if (stored >= kMacroEventCapacity) {
      toggle.outcome.notices.push_back({kTextMacroMemoryFull, kTextRecord});
      if (!toggle.stopped) toggle.outcome.status = MacroStatus::kMemoryFull;
    }
    return toggle;
  }
  delay_mode_ = controls.mode;
  int fixed_delay = 0;
  if (controls.mode == DelayMode::kFixed) {
    const FixedDelayEdit fixed = ReadFixedDelayText(controls.fixed_delay_text);
    fixed_delay = fixed.delay;
    fixed_delay_text_ = fixed.text;
    if (fixed.changed) toggle.fixed_delay_text = fixed.text;
  }
  events_.Select(std::nullopt);
  recorder_.Start(controls.mode, fixed_delay, kMacroEventCapacity - stored);
  toggle.recording = true;
  toggle.outcome = Done();
  return toggle;
}

RecordedEventResult MacroEditor::AddRecordedEvent(const RecordedInput& input) {
  RecordedEventResult result;
  const MacroRecorder::AddResult added = recorder_.Add(input, events_);
  result.added = added.added;
  if (added.stopped) {
    recorder_.Stop();
    result.stopped = true;
    result.outcome = Save();
  }
  return result;
}

// ---- Event list

EventEditorView MacroEditor::SelectEvent(std::optional<std::size_t> index) {
  events_.Select(index);
  RetargetKeyCapture();
  return EditorView();
}

EventEditorView MacroEditor::EditorView() const {
  EventEditorView view;
  const MacroEvent* event = events_.Selected();
  if (event == nullptr) return view;
  if (event->type == kMacroEventPause) {
    view.kind = EventKind::kPause;
    view.kind_text = kTextEventKindDelay;
    view.value_edit_visible = true;
    view.value_text = std::to_wstring(event->value);
    view.numeric = true;
    view.max_chars = kPauseEditChars;
  } else if (IsKeyEvent(*event)) {
    view.kind = EventKind::kKey;
    view.kind_text = kTextEventKindKey;
    view.value_edit_visible = true;
    view.value_text = event->text.size() > kKeyTextSkip ? event->text.substr(kKeyTextSkip) : L"";
    view.max_chars = kKeyEditChars;
    view.tip_text = kTextPressKeyTip;
    view.captures_key = true;
  } else if (IsMouseEvent(*event)) {
    view.kind = EventKind::kMouse;
    view.kind_text = kTextEventKindMouse;
    view.chooser_visible = true;
    view.chooser_data = ChoiceForMouseMask(event->value);
  } else {
    return view;  // a type the editor does not offer
  }
  view.visible = true;
  return view;
}

MacroOutcome MacroEditor::Save() {
  if (!shown_macro_) return {};
  RetargetKeyCapture();
  const SaveEventsResult saved = SaveMacroEvents(db_, *shown_macro_, events_.Events());
  MacroOutcome outcome;
  outcome.status = saved.status;
  outcome.send_macros = saved.send_macros;
  if (saved.status == MacroStatus::kNoSuchMacro) {
    MacroGone(outcome);
  } else if (saved.status != MacroStatus::kDone) {
    outcome.notices.push_back({kTextMacroSaveFailed, kTextMacroNameWord});
  }
  return outcome;
}

MacroOutcome MacroEditor::DeleteEvent() {
  if (!Editable() || !events_.DeleteSelected()) return {};
  return Save();
}

MacroOutcome MacroEditor::ClearEvents() {
  if (!Editable()) return {};
  events_.Clear();
  // Saved also when the list was empty already: the stored events go either way.
  return Save();
}

MacroOutcome MacroEditor::MoveEventUp() {
  if (!Editable() || !events_.MoveSelectedUp()) return {};
  return Save();
}

MacroOutcome MacroEditor::MoveEventDown() {
  if (!Editable() || !events_.MoveSelectedDown()) return {};
  return Save();
}

MacroOutcome MacroEditor::OnPauseEditFinished(std::wstring_view text) {
  if (!Editable() || !events_.SetSelectedPause(NumberInText(text))) return {};
  return Save();
}

MacroOutcome MacroEditor::RewriteKeyEvent(int virtual_key, std::wstring_view name) {
  if (!Editable() || !events_.RewriteSelectedKey(virtual_key, name)) return {};
  return Save();
}

MacroOutcome MacroEditor::ChooseMouseButton(int chooser_data) {
  const std::optional<int> mask = MouseMaskForChoice(chooser_data);
  if (!Editable() || !mask || !events_.SetSelectedMouseButton(*mask)) return {};
  return Save();
}

// ---- Capturing the key of a key event

MacroEditor::CaptureTarget MacroEditor::CurrentCaptureTarget() const {
  const MacroEvent* selected = events_.Selected();
  return {shown_macro_, events_.Selection(),
          selected != nullptr ? std::optional<MacroEvent>(*selected) : std::nullopt};
}

void MacroEditor::RetargetKeyCapture() {
  if (!key_capture_) return;
  key_capture_->target = CurrentCaptureTarget();
  key_capture_->keys.Clear();
}

void MacroEditor::StartKeyCapture() {
  key_capture_.emplace(KeyCaptureState{CurrentCaptureTarget(), KeyCapture()});
}

bool MacroEditor::CapturingKey() const {
  const MacroEvent* selected = events_.Selected();
  return key_capture_ && Editable() && selected != nullptr && IsKeyEvent(*selected);
}

std::optional<std::wstring> MacroEditor::CaptureKey(const InputEvent& event) {
  if (!CapturingKey()) return std::nullopt;
  // Another macro was shown, or the library loaded again, since: start over.
  if (key_capture_->target != CurrentCaptureTarget()) RetargetKeyCapture();
  if (!key_capture_->keys.Apply(event)) return std::nullopt;
  return key_capture_->keys.Text();
}

MacroOutcome MacroEditor::FinishKeyCapture() {
  if (!CapturingKey()) {
    key_capture_.reset();
    return {};
  }
  const KeyCaptureState captured = std::move(*key_capture_);
  key_capture_.reset();
  if (captured.target != CurrentCaptureTarget() || captured.keys.VirtualKey() == 0) return {};
  return RewriteKeyEvent(captured.keys.VirtualKey(), captured.keys.Text());
}

// ---- Menus

MacroOutcome MacroEditor::ShowAddEventMenu() {
  if (!Editable()) return {};
  if (static_cast<long long>(events_.Size()) >= RemainingEventCapacity(db_)) {
    return Refused(MacroStatus::kMemoryFull, kTextMacroMemoryFull, kTextAddEvent);
  }
  return Done();
}

MacroOutcome MacroEditor::OnAddEventMenu(int item_id) {
  const MacroMenuItem* item = FindItem(kAddEventMenu, item_id);
  return item == nullptr ? MacroOutcome{} : Run(item->action);
}

MacroOutcome MacroEditor::OnEventContextMenu(int item_id) {
  const MacroMenuItem* item = FindItem(kEventContextMenu, item_id);
  return item == nullptr ? MacroOutcome{} : Run(item->action);
}

MacroOutcome MacroEditor::Run(MenuAction action) {
  if (!Editable()) return {};
  switch (action) {
    case MenuAction::kInsertKeyPair: {
      const std::array pair = {KeyEvent(kInsertedKey, false), KeyEvent(kInsertedKey, true)};
      return Insert(pair);
    }
    case MenuAction::kInsertMouseClick: {
      const std::array pair = {MouseEvent(kInsertedMouseButton, false),
                               MouseEvent(kInsertedMouseButton, true)};
      return Insert(pair);
    }
    case MenuAction::kInsertPause: {
      const std::array pause = {PauseEvent(kInsertedPause)};
      return Insert(pause);
    }
    case MenuAction::kDelete:
      return DeleteEvent();
    case MenuAction::kCopy:
      if (const MacroEvent* selected = events_.Selected()) clipboard_ = *selected;
      return {};
    case MenuAction::kPaste:
      if (!clipboard_) return {};
      return Insert(std::span(&*clipboard_, 1));
  }
  return {};
}

MacroOutcome MacroEditor::Insert(std::span<const MacroEvent> events) {
  // The same room the add-event menu asks for, for each event inserted.
  const long long after = static_cast<long long>(events_.Size() + events.size()) - 1;
  if (after >= RemainingEventCapacity(db_)) {
    return Refused(MacroStatus::kMemoryFull, kTextMacroMemoryFull, kTextAddEvent);
  }
  if (!events_.InsertAfterSelection(events)) return {};
  return Save();
}

}  // namespace quorvex
