#include "ui/pages/macros_page.h"

#include <QCursor>
#include <QPoint>
#include <QWidget>

#include "app/language_text.h"
#include "app/text_ids.h"
#include "macro/macro_jobs.h"
#include "macro/recorded_input.h"
#include "ui/keyboard_dlg.h"
#include "ui/main_frame.h"
#include "ui/main_window_devices.h"
#include "ui/message_box.h"
#include "ui/widgets/basic_controls.h"
#include "ui/widgets/check_controls.h"
#include "ui/widgets/input_controls.h"
#include "ui/widgets/list_controls.h"
#include "ui/widgets/menu_wnd.h"

namespace quorvex {

namespace {

constexpr wchar_t kDelayGroup[] = L"macro_delay";
constexpr wchar_t kButtonImage[] = L"img_button.png";
constexpr wchar_t kMenuImage[] = L"menu_bkg.png";

struct DelayRadio {
  unsigned id;
  DelayMode mode;
  int text;
};

constexpr DelayRadio kDelayRadios[] = {
    {kIdDelayTypeFirst, DelayMode::kDefault, kTextDelayDefault},
    {kIdDelayTypeFirst + 1, DelayMode::kMeasured, kTextDelayRecorded},
    {kIdDelayTypeLast, DelayMode::kFixed, kTextDelayFixed},
};
static_assert(kIdDelayTypeFirst + 2 == kIdDelayTypeLast);

struct EventKindItem {
  EventKind kind;
  int text;
};

constexpr EventKindItem kEventKinds[] = {
    {EventKind::kMouse, kTextEventKindMouse},
    {EventKind::kKey, kTextEventKindKey},
    {EventKind::kPause, kTextEventKindDelay},
};

struct ButtonText {
  unsigned id;
  int text;
};

constexpr ButtonText kButtonTexts[] = {
    {kIdNewMacro, kTextNewMacro},           {kIdDeleteMacro, kTextDeleteMacro},
    {kIdAddEvent, kTextAddEvent},           {kIdDeleteEvent, kTextDeleteEvent},
    {kIdDeleteAllEvents, kTextClearEvents}, {kIdMoveEventUp, kTextEventMoveUp},
    {kIdMoveEventDown, kTextEventMoveDown},
};

// What a recording disables: the library, the event list and its buttons, the delay
// settings (the fixed delay's edit by its own rule as well).
constexpr unsigned kEditingControls[] = {
    kIdMacroList,     kIdNewMacro,       kIdDeleteMacro,        kIdEventList,
    kIdAddEvent,      kIdDeleteEvent,    kIdDeleteAllEvents,    kIdMoveEventUp,
    kIdMoveEventDown, kIdDelayTypeFirst, kIdDelayTypeFirst + 1, kIdDelayTypeLast,
};

}  // namespace

MacrosPage::MacrosPage(std::shared_ptr<WindowInput> input, NoticeShower show_notice)
    : input_(std::move(input)), show_notice_(std::move(show_notice)) {}

MacrosPage::~MacrosPage() {
  input_->Release(this);
}

void MacrosPage::RegisterRoutes(KeyboardDlg& window) {
  window_ = &window;
  if (!show_notice_) {
    show_notice_ = [&window](const std::wstring& caption, const std::wstring& text) {
      ShowMessageBox(caption, text, &window, kMessageBoxOk);
    };
  }
  // Every route does nothing without the keyboard side (and its database).
  const auto on = [this, &window](unsigned id, auto action) {
    window.RouteClick(id, [this, &window, action](unsigned, int, LParam) -> LResult {
      if (editor_) Apply(window, action(*editor_));
      return 1;
    });
  };
  on(kIdNewMacro, [](MacroEditor& editor) { return editor.NewMacro(); });
  on(kIdDeleteMacro, [&window](MacroEditor& editor) {
    const KeyRepairDefaults defaults = window.Devices()->Macros().RepairDefaults();
    return editor.DeleteSelectedMacro(defaults.Context());
  });
  on(kIdDeleteEvent, [](MacroEditor& editor) { return editor.DeleteEvent(); });
  on(kIdDeleteAllEvents, [](MacroEditor& editor) { return editor.ClearEvents(); });
  on(kIdMoveEventUp, [](MacroEditor& editor) { return editor.MoveEventUp(); });
  on(kIdMoveEventDown, [](MacroEditor& editor) { return editor.MoveEventDown(); });
  for (const DelayRadio& radio : kDelayRadios) {
    on(radio.id,
       [mode = radio.mode](MacroEditor& editor) { return editor.OnDelayTypeChanged(mode); });
  }
  on(kIdRecord, [this, &window](MacroEditor& editor) {
    UpdateRecordButtonArea(window);
    DelayControls controls;
    for (const DelayRadio& radio : kDelayRadios) {
      auto* button = window.GetControl<CRadioButton>(radio.id);
      if (button != nullptr && button->GetCheck()) controls.mode = radio.mode;
    }
    if (auto* field = window.GetControl<MEdit>(kIdDelayField)) {
      controls.fixed_delay_text = field->GetEditText();
    }
    RecordingToggle toggle = editor.ToggleRecording(controls);
    if (toggle.fixed_delay_text) {
      if (auto* field = window.GetControl<MEdit>(kIdDelayField)) {
        field->SetEditText(*toggle.fixed_delay_text);
      }
    }
    return std::move(toggle.outcome);
  });
  // The kind selector offers the selected event's own kind only: choosing it changes
  // nothing.
  window.RouteClick(kIdEventKind, [](unsigned, int, LParam) -> LResult { return 1; });
  window.RouteClick(kIdAddEvent, [this, &window](unsigned, int, LParam) -> LResult {
    if (!editor_) return 1;
    MacroOutcome allowed = editor_->ShowAddEventMenu();
    if (allowed.status == MacroStatus::kDone && allowed.notices.empty()) {
      OpenMenu(window, kMsgAddEventMenu, kAddEventMenu);
    } else {
      Apply(window, std::move(allowed));
    }
    return 1;
  });

  window.RouteControl(kIdMacroList, [this, &window](unsigned, int code, LParam param) -> LResult {
    if (!editor_) return 1;
    auto* list = window.GetControl<MacroList>(kIdMacroList);
    if (code == 2) {
      Apply(window, editor_->SelectMacroById(static_cast<int>(param)));
    } else if (code == 9 && list != nullptr) {
      // The item's delete button; the item became current first.
      const KeyRepairDefaults defaults = window.Devices()->Macros().RepairDefaults();
      Apply(window, editor_->SelectMacroById(static_cast<int>(list->GetCurData())));
      Apply(window, editor_->DeleteSelectedMacro(defaults.Context()));
    } else if (code == 29 && list != nullptr) {
      Apply(window, editor_->RenameSelectedMacro(list->GetItemText(list->GetCurSel())));
    }
    return 1;
  });
  window.RouteControl(kIdEventList, [this, &window](unsigned, int code, LParam param) -> LResult {
    if (!editor_ || editor_->Recording()) return 1;
    if (code == 2 || code == 9) {
      editor_->SelectEvent(param >= 0 ? std::optional<std::size_t>(param) : std::nullopt);
      ShowEventEditor(window);
      UpdateInput(window);  // the value edit may keep the focus on another kind of event
    }
    if (code == 9) OpenMenu(window, kMsgEventListMenu, kEventContextMenu);
    return 1;
  });
  window.RouteControlEvent(kIdDelayField, 29, [this, &window](unsigned, int, LParam) -> LResult {
    auto* field = window.GetControl<MEdit>(kIdDelayField);
    if (editor_ && field != nullptr) {
      Apply(window, editor_->OnDelayEditFinished(field->GetEditText()));
    }
    return 1;
  });
  window.RouteControl(kIdEventValue, [this, &window](unsigned, int code, LParam) -> LResult {
    auto* field = window.GetControl<MEdit>(kIdEventValue);
    if (!editor_ || field == nullptr) return 1;
    if (code == kNotifyFocusGained) {
      // On a key event the edit takes the next key pressed.
      editor_->StartKeyCapture();
      UpdateInput(window);
    } else if (code == kNotifyEditFinished) {
      // Read before the capture's end shows the editor again.
      const std::wstring text = field->GetEditText();
      const bool pause = editor_->EditorView().kind == EventKind::kPause;
      Apply(window, editor_->FinishKeyCapture());
      if (pause) Apply(window, editor_->OnPauseEditFinished(text));
    }
    return 1;
  });
  window.RouteControlEvent(kIdMouseButton, 2,
                           [this, &window](unsigned, int, LParam data) -> LResult {
                             if (editor_)
                               Apply(window, editor_->ChooseMouseButton(static_cast<int>(data)));
                             return 1;
                           });
  window.RouteWindowMessage(kMsgAddEventMenu,
                            [this, &window](WParam, LParam item) -> std::optional<LResult> {
                              if (editor_) {
                                Apply(window, editor_->OnAddEventMenu(static_cast<int>(item)));
                              }
                              return 1;
                            });
  window.RouteWindowMessage(kMsgEventListMenu,
                            [this, &window](WParam, LParam item) -> std::optional<LResult> {
                              if (editor_) {
                                Apply(window, editor_->OnEventContextMenu(static_cast<int>(item)));
                              }
                              return 1;
                            });
}

void MacrosPage::Build(KeyboardDlg& window) {
  MControl* panel = window.GetControl(kPanelMacros);
  auto* macros = window.CreateControl<MacroList>(kIdMacroList, {16, 64, 276, 660}, {}, panel);
  macros->SetItemButtonImage(L"macro_delete.png");
  macros->SetEditOnDoubleClick(true);
  window.CreateControl<MButton>(kIdNewMacro, {16, 16, 140, 50}, {}, panel)->SetImage(kButtonImage);
  window.CreateControl<MButton>(kIdDeleteMacro, {152, 16, 276, 50}, {}, panel)
      ->SetImage(kButtonImage);

  window.CreateControl<CRecordList>(kIdEventList, {296, 64, 796, 610}, {}, panel);
  const unsigned event_buttons[] = {kIdAddEvent, kIdDeleteEvent, kIdDeleteAllEvents, kIdMoveEventUp,
                                    kIdMoveEventDown};
  int left = 296;
  for (unsigned id : event_buttons) {
    window.CreateControl<MButton>(id, {left, 622, left + 92, 656}, {}, panel)
        ->SetImage(kButtonImage);
    left += 102;
  }

  window.CreateControl<MButton>(kIdRecord, {840, 16, 1040, 56}, {}, panel)->SetImage(kButtonImage);
  int top = 72;
  for (const DelayRadio& radio : kDelayRadios) {
    auto* button =
        window.CreateControl<CRadioButton>(radio.id, {840, top, 1040, top + 28}, {}, panel);
    button->SetGroupName(kDelayGroup);
    top += 36;
  }
  auto* delay = window.CreateControl<MEdit>(kIdDelayField, {1050, 144, 1130, 172}, {}, panel);
  delay->SetNumberOnly(true);
  delay->SetLimitText(5);

  auto* kinds = window.CreateControl<MComboBox>(kIdEventKind, {840, 220, 1040, 252}, {}, panel);
  kinds->SetEnabled(false);  // shows the kind of the selected event
  window.CreateControl<MEdit>(kIdEventValue, {840, 264, 1040, 296}, {}, panel);
  window.CreateControl<MComboBox>(kIdMouseButton, {840, 264, 1040, 296}, {}, panel);
  RefreshTexts(window);
  ShowEventEditor(window);
  input_->Attach(window);
}

void MacrosPage::RefreshTexts(KeyboardDlg& window) {
  for (const ButtonText& button : kButtonTexts) {
    if (MControl* control = window.GetControl(button.id)) control->SetTitle(GetText(button.text));
  }
  for (const DelayRadio& radio : kDelayRadios) {
    if (MControl* control = window.GetControl(radio.id)) control->SetTitle(GetText(radio.text));
  }
  if (auto* kinds = window.GetControl<MComboBox>(kIdEventKind)) {
    kinds->DelAllItems();
    for (const EventKindItem& kind : kEventKinds) {
      kinds->AddItem(GetText(kind.text), static_cast<LParam>(kind.kind));
    }
  }
  if (auto* buttons = window.GetControl<MComboBox>(kIdMouseButton)) {
    buttons->DelAllItems();
    for (const MouseButtonChoice& choice : kMouseButtonChoices) {
      buttons->AddItem(GetText(choice.text), choice.data);
    }
  }
  ShowRecording(window);
  if (editor_) ShowEventEditor(window);
}

void MacrosPage::Shown(KeyboardDlg& window, int) {
  ShowKeyboardGroup(window, true, false, false);
  MainWindowDevices* devices = window.Devices();
  if (devices == nullptr) return;
  if (!editor_) editor_ = std::make_unique<MacroEditor>(devices->Runtime().Database());
  // Read again each time: quorvexctl or another window may have changed the library.
  Apply(window, editor_->LoadMacroLibrary());
}

void MacrosPage::Left(KeyboardDlg& window, int) {
  if (editor_) {
    // The value edit loses the focus with the panel: a key it captured counts.
    Apply(window, editor_->FinishKeyCapture());
    // A recording does not go on behind another page; what it has is saved.
    if (editor_->Recording()) {
      Apply(window,
            editor_->ToggleRecording({editor_->Delay(), editor_->FixedDelayText()}).outcome);
    }
  }
  UpdateInput(window);
}

void MacrosPage::OnWindowInput(const PcInputEvent& event) {
  if (window_ == nullptr || !editor_) return;
  if (event.mode == InputMode::kCapture) {
    if (const std::optional<std::wstring> text = editor_->CaptureKey(event.event)) {
      if (auto* field = window_->GetControl<MEdit>(kIdEventValue)) field->SetEditText(*text);
    }
    return;
  }
  const std::optional<RecordedInput> input = RecordedInputOf(event);
  if (!input || !editor_->Recording()) return;
  // The window may have moved since the recording began.
  if (input->kind == RecordedInputKind::kMouse) UpdateRecordButtonArea(*window_);
  RecordedEventResult recorded = editor_->AddRecordedEvent(*input);
  if (recorded.stopped) {
    // The memory is full: the recording ended and was saved.
    Apply(*window_, std::move(recorded.outcome));
  } else if (recorded.added) {
    ShowRecordedEvent(*window_);
  }
}

void MacrosPage::Apply(KeyboardDlg& window, MacroOutcome outcome) {
  if (outcome.send_macros && window.Devices() != nullptr) {
    window.Devices()->Macros().QueueSend(outcome.keys_to_send);
  }
  ShowLibrary(window);
  ShowEvents(window);
  ShowDelaySettings(window);
  ShowRecording(window);
  UpdateInput(window);
  for (const MacroNotice& notice : outcome.notices) {
    show_notice_(GetText(notice.caption), GetText(notice.text));
  }
}

void MacrosPage::ShowLibrary(KeyboardDlg& window) {
  auto* list = window.GetControl<MacroList>(kIdMacroList);
  if (list == nullptr || !editor_) return;
  if (list->IsEditing()) return;  // the rename's end refreshes it
  list->ClearList();
  for (const MacroListItem& item : editor_->Items()) list->AddItem(item.name, item.id);
  const std::optional<std::size_t> selected = editor_->SelectedItem();
  list->SetSelectItem(selected ? static_cast<int>(*selected) : -1);
}

void MacrosPage::ShowEvents(KeyboardDlg& window) {
  auto* list = window.GetControl<CRecordList>(kIdEventList);
  if (list == nullptr || !editor_) return;
  list->ResetContent();
  for (const MacroEvent& event : editor_->Events().Events()) {
    list->AddString(event.text, event.type, event.value, event.delay);
  }
  const std::optional<std::size_t> selection = editor_->Events().Selection();
  list->SetCurSel(selection ? static_cast<int>(*selection) : -1);
  ShowEventEditor(window);
}

void MacrosPage::ShowEventEditor(KeyboardDlg& window) {
  const EventEditorView view = editor_ ? editor_->EditorView() : EventEditorView{};
  if (auto* kinds = window.GetControl<MComboBox>(kIdEventKind)) {
    kinds->SetVisible(view.visible);
    kinds->SelectData(static_cast<LParam>(view.kind));
  }
  if (auto* value = window.GetControl<MEdit>(kIdEventValue)) {
    value->SetVisible(view.visible && view.value_edit_visible);
    value->SetNumberOnly(view.numeric);
    value->SetReadOnly(view.captures_key);
    value->SetLimitText(view.max_chars);
    value->SetEditText(view.value_text);
    value->SetTooltip(view.tip_text != 0 ? GetText(view.tip_text) : std::wstring());
  }
  if (auto* buttons = window.GetControl<MComboBox>(kIdMouseButton)) {
    buttons->SetVisible(view.visible && view.chooser_visible);
    buttons->SelectData(view.chooser_data);
  }
}

void MacrosPage::ShowDelaySettings(KeyboardDlg& window) {
  if (!editor_) return;
  for (const DelayRadio& radio : kDelayRadios) {
    if (auto* button = window.GetControl<CRadioButton>(radio.id)) {
      button->SetCheck(editor_->Delay() == radio.mode);
    }
  }
  if (auto* field = window.GetControl<MEdit>(kIdDelayField)) {
    field->SetEnabled(editor_->FixedDelayEditEnabled() && !editor_->Recording());
    field->SetEditText(editor_->FixedDelayText());
  }
}

void MacrosPage::ShowRecording(KeyboardDlg& window) {
  const bool recording = editor_ && editor_->Recording();
  if (MControl* record = window.GetControl(kIdRecord)) {
    record->SetTitle(GetText(recording ? kTextStopRecording : kTextRecord));
  }
  for (unsigned id : kEditingControls) {
    if (MControl* control = window.GetControl(id)) control->SetEnabled(!recording);
  }
}

void MacrosPage::ShowRecordedEvent(KeyboardDlg& window) {
  auto* list = window.GetControl<CRecordList>(kIdEventList);
  const std::vector<MacroEvent>& events = editor_->Events().Events();
  if (list == nullptr || events.empty()) return;
  const int before = static_cast<int>(events.size()) - 1;
  if (list->GetCount() != before) {
    ShowEvents(window);
    return;
  }
  if (before > 0) list->UpdateDelayTime(before - 1, events[before - 1].delay);
  const MacroEvent& added = events.back();
  list->AddString(added.text, added.type, added.value, added.delay);
}

void MacrosPage::UpdateInput(KeyboardDlg& window) {
  InputMode wanted = InputMode::kOff;
  if (editor_ && window.GetCurrentPage() == kPageMacros) {
    if (editor_->Recording()) {
      wanted = InputMode::kRecording;
    } else if (editor_->CapturingKey()) {
      wanted = InputMode::kCapture;
    }
  }
  if (wanted == input_mode_) return;
  input_mode_ = wanted;
  input_->SetMode(wanted, this);
}

void MacrosPage::UpdateRecordButtonArea(KeyboardDlg& window) {
  MControl* record = window.GetControl(kIdRecord);
  QWidget* view = record != nullptr ? record->GetWidget() : nullptr;
  if (view == nullptr || !editor_) return;
  const QRect area = input_->PointerArea(*view);
  editor_->SetRecordButtonArea({area.left(), area.top(), area.right() + 1, area.bottom() + 1});
}

void MacrosPage::OpenMenu(KeyboardDlg& window, unsigned message,
                          std::span<const MacroMenuItem> items) {
  const QPoint at = QCursor::pos();
  menu_ = std::make_unique<MenuWnd>();
  if (!menu_->Create(&window, at.x(), at.y(), message, kMenuImage)) return;
  for (const MacroMenuItem& item : items) {
    menu_->AddMenu(GetText(item.text), static_cast<unsigned>(item.id));
  }
  menu_->Show();
}

}  // namespace quorvex
