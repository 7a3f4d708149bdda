#pragma once
// The workflow of the macro page without its widgets: the macro list and its selection,
// the selected macro's delay settings and event list, the event editor, recording, and
// the add-event and event context menus. The page (and quorvexctl) call these and show
// what they give; every change to a macro's events is saved at once and makes the
// macro memory due for rewriting (task 11), which the caller queues.
//
// Not thread-safe: one thread (the window's) calls it. Other programs may change the
// same database meanwhile; an edit of a macro that they deleted is refused, not stored
// under a dead id.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/text_ids.h"
#include "input/key_capture.h"
#include "macro/macro_deletion.h"
#include "macro/macro_event_list.h"
#include "macro/macro_library.h"
#include "macro/macro_recorder.h"

namespace quorvex {

class ProfileDatabase;

// A message box: text and caption numbers.
struct MacroNotice {
  int text = 0;
  int caption = 0;
  friend bool operator==(const MacroNotice&, const MacroNotice&) = default;
};

// What an action did, and what the caller does next.
struct MacroOutcome {
  MacroStatus status = MacroStatus::kUnchanged;
  std::vector<MacroNotice> notices;      // shown in order
  bool send_macros = false;              // queue task 11
  std::vector<KeyOnLayer> keys_to_send;  // after task 11: keys to write again (task 9's work)
};

// ---- Event editor (kind combo 196, value edit 197, mouse-button chooser 198)

// The kind combo's item data.
enum class EventKind { kNone = 0, kMouse = 1, kKey = 2, kPause = 3 };

struct EventEditorView {
  bool visible = false;
  EventKind kind = EventKind::kNone;
  int kind_text = 0;                // 393, 394 or 395
  bool value_edit_visible = false;  // pause and key events
  std::wstring
      value_text;        // pause: its length; key: the event text without its first two characters
  bool numeric = false;  // pause: digits only, at most 5
  int max_chars = 0;
  int tip_text = 0;              // key: 385
  bool captures_key = false;     // key: the edit shows the key pressed, nothing typed
  bool chooser_visible = false;  // mouse events
  int chooser_data = 0;          // the chooser item showing the event's button
};

// ---- Menus

inline constexpr int kAddEventMenuMessage = 1710;
inline constexpr int kEventContextMenuMessage = 1711;

enum class MenuAction { kInsertKeyPair, kInsertMouseClick, kInsertPause, kDelete, kCopy, kPaste };

struct MacroMenuItem {
  int id;
  int text;
  MenuAction action;
};

// The add button's menu: insert after the selection (at the end without one).
inline constexpr MacroMenuItem kAddEventMenu[] = {
    {105, kTextInsertKeyPair, MenuAction::kInsertKeyPair},
    {101, kTextInsertMouseClick, MenuAction::kInsertMouseClick},
    {107, kTextInsertPause, MenuAction::kInsertPause},
};
// The event list's context menu.
inline constexpr MacroMenuItem kEventContextMenu[] = {
    {102, kTextEventDelete, MenuAction::kDelete},
    {104, kTextCopyEvent, MenuAction::kCopy},
    {105, kTextPasteEvent, MenuAction::kPaste},
};

// What an inserted pair or pause holds until the user edits it.
inline constexpr int kInsertedKey = 0x41;       // 'A'
inline constexpr int kInsertedMouseButton = 1;  // left
inline constexpr int kInsertedPause = kDefaultEventDelay;

// ---- Recording

// The delay radios (189, 190, 191) and the fixed-delay edit (193) when recording starts.
struct DelayControls {
  DelayMode mode = DelayMode::kDefault;
  std::wstring fixed_delay_text;
};

struct RecordingToggle {
  MacroOutcome outcome;
  bool recording = false;  // afterwards
  bool stopped = false;    // a recording ended (and was saved as `outcome` says)
  // The fixed-delay edit must show this (an empty edit becomes "10").
  std::optional<std::wstring> fixed_delay_text;
};

struct RecordedEventResult {
  bool added = false;
  bool stopped = false;  // the capacity was reached: recording ended, the list was saved
  MacroOutcome outcome;  // of that save
};

class MacroEditor {
 public:
  explicit MacroEditor(ProfileDatabase& db);

  // ---- Macro list (control 170)

  // Clears both lists, loads the library (creating the 16 default macros in a database
  // without any), selects the first macro and shows it. A running recording is stopped
  // and saved first.
  [[nodiscard]] MacroOutcome LoadMacroLibrary();
  const std::vector<MacroListItem>& Items() const { return items_; }
  std::optional<std::size_t> SelectedItem() const { return selected_; }
  std::optional<int> SelectedMacroId() const;
  // Selection event: shows the macro at `index` (nothing past the end).
  [[nodiscard]] MacroOutcome SelectMacro(std::optional<std::size_t> index);
  [[nodiscard]] MacroOutcome SelectMacroById(int macro_id);
  [[nodiscard]] MacroOutcome NewMacro();
  [[nodiscard]] MacroOutcome DeleteSelectedMacro(const KeyRepairContext& context);
  // In-place rename finished with `item_text`; the item then shows Items()[i].name.
  [[nodiscard]] MacroOutcome RenameSelectedMacro(std::wstring_view item_text);

  // ---- Delay settings of the selected macro

  DelayMode Delay() const { return delay_mode_; }
  bool FixedDelayEditEnabled() const { return delay_mode_ == DelayMode::kFixed; }
  const std::wstring& FixedDelayText() const { return fixed_delay_text_; }
  // A radio was clicked; the fixed delay starts at "10".
  [[nodiscard]] MacroOutcome OnDelayTypeChanged(DelayMode mode);
  // The fixed-delay edit lost the focus holding `text`; FixedDelayText() is what it
  // shows afterwards (limited to 1..10000).
  [[nodiscard]] MacroOutcome OnDelayEditFinished(std::wstring_view text);

  // ---- Recording (record button 187)

  bool Recording() const { return recorder_.Recording(); }
  void SetRecordButtonArea(ScreenRect area) { recorder_.SetRecordButtonArea(area); }
  [[nodiscard]] RecordingToggle ToggleRecording(const DelayControls& controls);
  [[nodiscard]] RecordedEventResult AddRecordedEvent(const RecordedInput& input);

  // ---- Event list (control 181) and its editor

  const MacroEventList& Events() const { return events_; }
  // Selection event: the event editor for the event.
  EventEditorView SelectEvent(std::optional<std::size_t> index);
  EventEditorView EditorView() const;
  [[nodiscard]] MacroOutcome DeleteEvent();
  [[nodiscard]] MacroOutcome ClearEvents();
  [[nodiscard]] MacroOutcome MoveEventUp();
  [[nodiscard]] MacroOutcome MoveEventDown();
  // The value edit lost the focus on a pause, holding `text` (limited to 1..10000).
  [[nodiscard]] MacroOutcome OnPauseEditFinished(std::wstring_view text);
  // The event and its partner become the press and release of `virtual_key`.
  [[nodiscard]] MacroOutcome RewriteKeyEvent(int virtual_key, std::wstring_view name = {});
  // A button was chosen in the chooser (item data 0x5A, 0x5C, 0x5B, 0x5E or 0x5F).
  [[nodiscard]] MacroOutcome ChooseMouseButton(int chooser_data);

  // ---- Capturing the key of a key event (value edit 197)
  //
  // While the value edit has the focus on a key event, the keys pressed are captured
  // (the input layer's capture mode) and the edit shows the captured key's name; when it
  // loses the focus, that key rewrites the event and its partner. A key captured for one
  // event never lands on another: selecting an event or changing the list drops what was
  // captured, and capturing goes on for the event then selected.

  // The value edit gained the focus: nothing captured yet.
  void StartKeyCapture();
  // True while keys pressed are captured: the value edit has the focus, a key event is
  // selected and no recording runs. The caller keeps the input in capture mode meanwhile.
  bool CapturingKey() const;
  // A keyboard event of capture mode: the text the edit shows, when it changed.
  std::optional<std::wstring> CaptureKey(const InputEvent& event);
  // The value edit lost the focus: the captured key, if any, rewrites the event and its
  // partner, which are saved. Nothing captured leaves the event as it was.
  [[nodiscard]] MacroOutcome FinishKeyCapture();

  // ---- Menus

  // kDone when the add-event menu may open; otherwise the notice to show instead.
  [[nodiscard]] MacroOutcome ShowAddEventMenu();
  [[nodiscard]] MacroOutcome OnAddEventMenu(int item_id);
  [[nodiscard]] MacroOutcome OnEventContextMenu(int item_id);
  const std::optional<MacroEvent>& Clipboard() const { return clipboard_; }

 private:
  [[nodiscard]] MacroOutcome LoadLibrary();
  [[nodiscard]] MacroOutcome ShowMacro(int macro_id);
  // Saves the event list of the selected macro (SaveMacroEvents).
  [[nodiscard]] MacroOutcome Save();
  [[nodiscard]] MacroOutcome Insert(std::span<const MacroEvent> events);
  [[nodiscard]] MacroOutcome Run(MenuAction action);
  // True when editing is possible now: a macro is shown and no recording runs.
  bool Editable() const;
  // The macro shown is gone: reload the list, say so.
  void MacroGone(MacroOutcome& outcome);

  // The event a captured key is for: the macro, the selection and the event there.
  struct CaptureTarget {
    std::optional<int> macro;
    std::optional<std::size_t> index;
    std::optional<MacroEvent> event;
    friend bool operator==(const CaptureTarget&, const CaptureTarget&) = default;
  };
  CaptureTarget CurrentCaptureTarget() const;
  // The shown event changed: what was captured is dropped.
  void RetargetKeyCapture();

  ProfileDatabase& db_;
  std::vector<MacroListItem> items_;
  std::optional<std::size_t> selected_;
  std::optional<int> shown_macro_;
  DelayMode delay_mode_ = DelayMode::kDefault;
  std::wstring fixed_delay_text_;
  MacroEventList events_;
  MacroRecorder recorder_;
  std::optional<MacroEvent> clipboard_;
  struct KeyCaptureState {
    CaptureTarget target;
    KeyCapture keys;
  };
  std::optional<KeyCaptureState> key_capture_;  // while the value edit has the focus
};

}  // namespace quorvex
