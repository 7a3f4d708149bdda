#include "ui/pages/keys_page.h"

#include <algorithm>
#include <climits>
#include <cwctype>

#include "app/language_text.h"
#include "app/text_ids.h"
#include "controller/controller_runtime.h"
#include "controller/task_codes.h"
#include "model/key_code_table.h"
#include "remap/key_assignment.h"
#include "remap/macro_display_name.h"
#include "ui/keyboard_dlg.h"
#include "ui/main_frame.h"
#include "ui/main_window_devices.h"
#include "ui/message_box.h"
#include "ui/widgets/widgets.h"

namespace quorvex {

static_assert(kMsgDragFunction == kMessageDragOver);

namespace {

// The panel strip of the 1400 x 788 window.
constexpr int kPanelWidth = 1099;
constexpr int kPanelHeight = 342;
constexpr MRect kListRect{16, 60, kPanelWidth - 16, kPanelHeight - 12};
// The macro list leaves room for the play mode on its right.
constexpr MRect kMacroListRect{16, 60, kPanelWidth - 340, kPanelHeight - 12};
constexpr int kPlayModeLeft = kPanelWidth - 320;

struct CategoryTab {
  int text;
  int category;
};

// The category strip, in its order.
constexpr CategoryTab kCategoryTabs[] = {
    {kTextCategoryKeys, kFunctionKey},
    {kTextCategoryMultimedia, kFunctionMultimedia},
    {kTextCategoryKeyboardFunctions, kFunctionKeyboard},
    {kTextCategoryCombination, kCombinationPanel},
    {kTextCategoryMouse, kFunctionMouse},
    {kTextCategoryMacro, kFunctionMacro},
};

struct ModifierToggle {
  const wchar_t* label;
  int bit;
};

// The combination panel's toggles, in the order their bits are collected.
constexpr ModifierToggle kModifierToggles[] = {
    {L"LCtrl", kModifierLeftCtrl},  {L"LShift", kModifierLeftShift},
    {L"LAlt", kModifierLeftAlt},    {L"LWin", kModifierLeftWin},
    {L"RCtrl", kModifierRightCtrl}, {L"RShift", kModifierRightShift},
    {L"RALT", kModifierRightAlt},   {L"RWin", kModifierRightWin},
};
static_assert(std::size(kModifierToggles) == kIdModifierToggleLast - kIdModifierToggleFirst + 1);

constexpr int kPlayModeTexts[] = {kTextPlayModeCount, kTextPlayModeWhileHeld, kTextPlayModeToggle,
                                  kTextPlayModeUntilKey};

// Categories whose stored value is an item of their function list.
bool ListsStoredValue(int category) {
  return category == kFunctionKey || category == kFunctionMacro || category == kFunctionMouse ||
         category == kFunctionMultimedia || category == kFunctionShortcut ||
         category == kFunctionKeyboard;
}

// The repeat count typed into the play-mode field: empty counts as 1; a number too
// large for an int stays large, so the service takes it as its maximum.
int RepeatCount(const std::wstring& text) {
  if (text.empty()) return 1;
  long long value = 0;
  bool negative = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 0 && text[i] == L'-') {
      negative = true;
      continue;
    }
    if (!std::iswdigit(static_cast<wint_t>(text[i]))) return 1;
    value = std::min<long long>(value * 10 + (text[i] - L'0'), INT_MAX);
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

KeysPage::KeysPage(std::shared_ptr<WindowInput> input) : input_(std::move(input)) {}

KeyFunctions* KeysPage::Keys() const {
  MainWindowDevices* devices = window_ != nullptr ? window_->Devices() : nullptr;
  return devices != nullptr ? &devices->Keys() : nullptr;
}

KeyTarget KeysPage::Target() const {
  const ControllerRuntime* runtime = window_->Runtime();
  const int profile = runtime != nullptr ? window_->Runtime()->State().CurrentProfile() : 0;
  return {profile, layer_, key_};
}

void KeysPage::RegisterRoutes(KeyboardDlg& window) {
  window_ = &window;
  window.RouteClick(kIdFunctionCategories, [this](unsigned, int, LParam) {
    OnCategoryChanged();
    return 1;
  });
  // The capture box serves the key page only: a focus change that comes with leaving
  // the page (the panel hides) must not start the key test on another page.
  window.RouteControl(kIdCaptureBox, [this](unsigned, int code, LParam) {
    const bool shown = window_->GetCurrentPage() == kPageKeys;
    if (code == kNotifyFocusGained && shown) input_.StartCapture();
    if (code == kNotifyEditFinished) {
      if (shown) {
        input_.EndCapture();
      } else {
        input_.Stop();
      }
    }
    return 1;
  });
  if (window.Devices() == nullptr) return;  // no keyboards: nothing to assign

  const auto route = [&window, this](unsigned id, void (KeysPage::*handler)()) {
    window.RouteClick(id, [this, handler](unsigned, int, LParam) {
      (this->*handler)();
      return 1;
    });
  };
  route(kIdLayerControl, &KeysPage::OnLayerChanged);
  route(kIdRestoreKey, &KeysPage::RestoreKey);
  route(kIdRestoreAllKeys, &KeysPage::RestoreAllKeys);
  window.RouteControl(kIdFunctionList, [this](unsigned, int code, LParam) -> LResult {
    if (code == kNotifyClick) AssignListFunction();
    if (code == kNotifyItemDropped) DropListFunction();
    return 1;
  });
  // A function item dragged over the picture marks the key under the cursor.
  window.RouteWindowMessage(kMsgDragFunction,
                            [this](WParam, LParam point) -> std::optional<LResult> {
                              auto* keyboard = window_->GetControl<KeyboardCtrl>(kIdKeyboard);
                              if (keyboard == nullptr || !keyboard->IsVisible()) return 0;
                              return keyboard->DragMove(DragPointX(point), DragPointY(point));
                            });
  route(kIdApplyCombination, &KeysPage::AssignCombination);
  for (unsigned id = kIdPlayModeFirst; id <= kIdPlayModeLast; ++id) {
    window.RouteClick(id, [this](unsigned radio, int, LParam) {
      OnPlayModeChanged(radio);
      return 1;
    });
  }
  // Editing the repeat count ends: the play mode again; its other events are swallowed.
  window.RouteControlEvent(
      kIdRepeatCount, kNotifyEditFinished,
      [this](unsigned, int, LParam) {
        ApplyMacroPlayMode();
        return 1;
      },
      1);
  window.RouteWindowMessage(kMsgSelectCategory, [this](WParam category, LParam) {
    OnSelectCategory(static_cast<int>(category));
    return std::optional<LResult>(1);
  });
}

void KeysPage::Build(KeyboardDlg& window) {
  auto* panel = window.GetControl(kPanelKeys);
  catalogue_ = BuildKeyFunctionCatalogue();

  auto* strip =
      window.CreateControl<TabCtrlEx>(kIdFunctionCategories, {16, 10, 720, 50}, {}, panel);
  for (const CategoryTab& tab : kCategoryTabs) strip->AddItem(GetText(tab.text), tab.category);
  auto* note = window.CreateControl<MText>(kIdInputNote, {736, 6, kPanelWidth - 16, 54}, {}, panel);
  note->SetWordWrap(true);
  note->SetFont({}, 12, false);
  note->SetTextColor(0xFF8593A3);
  window.CreateControl<KeyFuncValue>(kIdFunctionList, kListRect, {}, panel);

  // Macro play mode.
  window.CreateControl<MText>(kIdPlayModeCaption, {kPlayModeLeft, 60, kPanelWidth - 16, 86}, {},
                              panel);
  for (unsigned id = kIdPlayModeFirst; id <= kIdPlayModeLast; ++id) {
    const int top = 94 + static_cast<int>(id - kIdPlayModeFirst) * 40;
    const int right = id == kIdPlayModeFirst ? kPanelWidth - 96 : kPanelWidth - 16;
    auto* radio =
        window.CreateControl<CRadioButton>(id, {kPlayModeLeft, top, right, top + 32}, {}, panel);
    radio->SetGroupName(L"macro_play_mode");
  }
  auto* repeat = window.CreateControl<MEdit>(
      kIdRepeatCount, {kPanelWidth - 88, 94, kPanelWidth - 16, 126}, L"1", panel);
  repeat->SetNumberOnly(true);
  repeat->SetLimitText(6);

  // Key combination.
  window.CreateControl<MText>(kIdModifierCaption, {16, 62, 600, 88}, {}, panel);
  for (unsigned id = kIdModifierToggleFirst; id <= kIdModifierToggleLast; ++id) {
    const int left = 16 + static_cast<int>(id - kIdModifierToggleFirst) * 108;
    window.CreateControl<MButton3>(id, {left, 96, left + 100, 132},
                                   kModifierToggles[id - kIdModifierToggleFirst].label, panel);
  }
  window.CreateControl<MText>(kIdCombinationKeyCaption, {16, 150, 600, 176}, {}, panel);
  auto* box = window.CreateControl<MEdit>(kIdCaptureBox, {16, 184, 316, 220}, {}, panel);
  // It shows the captured key's name; nothing typed into it is text.
  box->SetReadOnly(true);
  window.CreateControl<MButton>(kIdApplyCombination, {332, 184, 472, 220}, {}, panel)
      ->SetImage(L"img_button.png");

  ShowPlayModeControls(false);
  ShowCombinationPanel(false);
  RefreshTexts(window);
  ShowCategory(category_);
  input_.Attach(window);
}

void KeysPage::RefreshTexts(KeyboardDlg& window) {
  if (auto* strip = window.GetControl<TabCtrlEx>(kIdFunctionCategories)) {
    for (int i = 0; i < static_cast<int>(std::size(kCategoryTabs)); ++i) {
      strip->SetItemText(i, GetText(kCategoryTabs[i].text));
    }
  }
  const struct {
    unsigned id;
    int text;
  } titles[] = {
      {kIdPlayModeCaption, kTextPlayMode},
      {kIdPlayModeFirst, kPlayModeTexts[0]},
      {kIdPlayModeFirst + 1, kPlayModeTexts[1]},
      {kIdPlayModeFirst + 2, kPlayModeTexts[2]},
      {kIdPlayModeFirst + 3, kPlayModeTexts[3]},
      {kIdModifierCaption, kTextModifierKeys},
      {kIdCombinationKeyCaption, kTextCombinationKey},
      {kIdApplyCombination, kTextApply},
  };
  for (const auto& entry : titles) {
    if (MControl* control = window.GetControl(entry.id)) control->SetTitle(GetText(entry.text));
  }
  // The catalogue's labels are language texts too.
  catalogue_ = BuildKeyFunctionCatalogue();
  if (window_ != nullptr && category_ != kFunctionMacro) FillList();
  input_.RefreshTexts();
  // The picture shows the key names the window's task 8 reads in the new language.
  ControllerRuntime* runtime = window.Runtime();
  if (window_ != nullptr && runtime != nullptr && window.GetCurrentPage() == kPageKeys) {
    runtime->GetWorker().QueueTask(kTaskReloadKeyView, {.layer = layer_});
  }
}

void KeysPage::Shown(KeyboardDlg& window, int) {
  auto* keyboard = window.GetControl<KeyboardCtrl>(kIdKeyboard);
  if (keyboard != nullptr) {
    keyboard->SetKeyboardCtrlMode(KeyboardCtrl::kModeKeyPage);
    keyboard->SetLightModeColor(0, kDefaultKeyColour);
    keyboard->SetPerKeyColoring(false);
    keyboard->ResetAllItemCheck(0);
    key_ = keyboard->GetCurrentKey();
  }
  ShowKeyboardGroup(window, true, true, true);
  input_.StartKeyTest();
  // The picture shows the layer's functions as stored.
  if (ControllerRuntime* runtime = window.Runtime()) {
    runtime->GetWorker().QueueTask(kTaskReloadKeyView, {.layer = layer_});
  }
}

void KeysPage::Left(KeyboardDlg&, int) {
  input_.Stop();
}

LResult KeysPage::KeyboardViewEvent(KeyboardDlg& window, int code) {
  auto* keyboard = window.GetControl<KeyboardCtrl>(kIdKeyboard);
  if (keyboard == nullptr) return 1;
  key_ = keyboard->GetCurrentKey();
  // A click shows the key's function in the list, where the list has it; the Fn key
  // has none to show.
  if (code != kNotifyClick || key_ <= 0 || key_ == 0xFF || Keys() == nullptr) return 1;
  const std::optional<KeyMappingRecord> record = Keys()->AssignmentOf(Target());
  if (record && ListsStoredValue(record->function_type)) {
    if (auto* list = window.GetControl<KeyFuncValue>(kIdFunctionList)) {
      (void)list->SetCurData(record->function_value);
    }
  }
  return 1;
}

void KeysPage::OnLayerChanged() {
  auto* layers = window_->GetControl<KeyLayerCtrl>(kIdLayerControl);
  if (layers == nullptr) return;
  const int layer = layers->GetCurKeyLayer();
  layer_ = layer <= 0 ? 0 : (layer > 2 ? 3 : layer);
  // Switching back and forth quickly queues one refresh, not one per click.
  if (ControllerRuntime* runtime = window_->Runtime()) {
    (void)runtime->GetWorker().QueueTaskIfIdle(kTaskReloadKeyView, {.layer = layer_});
  }
}

void KeysPage::OnCategoryChanged() {
  if (auto* strip = window_->GetControl<TabCtrlEx>(kIdFunctionCategories)) {
    ShowCategory(static_cast<int>(strip->GetCurData()));
  }
}

void KeysPage::ShowCategory(int category) {
  auto* list = window_->GetControl<KeyFuncValue>(kIdFunctionList);
  if (list == nullptr) return;
  if (category_ == kFunctionMacro && category != kFunctionMacro) ShowPlayModeControls(false);
  if (category_ == kCombinationPanel && category != kCombinationPanel) {
    ShowCombinationPanel(false);
  }
  list->SetAllHeight(200);
  list->SetRect(kListRect);
  list->SetVisible(category != kCombinationPanel);
  switch (category) {
    case kFunctionKey:
      list->SetAllHeight(720);
      break;
    case kFunctionMacro:
      list->SetRect(kMacroListRect);
      if (auto* first = window_->GetControl<CRadioButton>(kIdPlayModeFirst)) first->SetCheck(true);
      if (auto* repeat = window_->GetControl<MEdit>(kIdRepeatCount)) {
        repeat->SetEditText(L"1");
        repeat->SetEnabled(true);
      }
      ShowPlayModeControls(true);
      break;
    case kFunctionKeyboard:
      list->SetAllHeight(470);
      break;
    case kCombinationPanel:
      ShowCombinationPanel(true);
      break;
    default:
      break;
  }
  category_ = category;
  FillList();
}

void KeysPage::FillList() {
  auto* list = window_->GetControl<KeyFuncValue>(kIdFunctionList);
  if (list == nullptr) return;
  list->ClearList();
  if (category_ == kCombinationPanel) return;
  if (category_ != kFunctionMacro) {
    for (const CatalogueEntry& entry : catalogue_.EntriesOf(category_)) {
      list->AddItem(entry.label, entry.value, entry.extra_text);
    }
    return;
  }
  macros_.clear();
  if (KeyFunctions* keys = Keys()) {
    std::optional<std::vector<MacroRecord>> macros = keys->Macros();
    if (!macros) {
      ShowDatabaseFailure(*window_, kTextCouldNotReadKeyFunctions,
                          window_->Runtime()->Database().LastError());
      return;
    }
    macros_ = std::move(*macros);
  }
  for (const MacroRecord& macro : macros_) list->AddItem(KeyPageMacroName(macro.name), macro.id);
  const int rows = (static_cast<int>(macros_.size()) + 2) / 3;
  list->SetAllHeight(60 * rows);
}

void KeysPage::ShowPlayModeControls(bool show) {
  for (unsigned id : {kIdPlayModeCaption, kIdPlayModeFirst, kIdPlayModeFirst + 1,
                      kIdPlayModeFirst + 2, kIdPlayModeLast, kIdRepeatCount}) {
    if (MControl* control = window_->GetControl(id)) control->SetVisible(show);
  }
}

void KeysPage::ShowCombinationPanel(bool show) {
  for (unsigned id :
       {kIdModifierCaption, kIdCombinationKeyCaption, kIdCaptureBox, kIdApplyCombination}) {
    if (MControl* control = window_->GetControl(id)) control->SetVisible(show);
  }
  for (unsigned id = kIdModifierToggleFirst; id <= kIdModifierToggleLast; ++id) {
    if (MControl* control = window_->GetControl(id)) control->SetVisible(show);
  }
}

void KeysPage::AssignListFunction() {
  auto* list = window_->GetControl<KeyFuncValue>(kIdFunctionList);
  KeyFunctions* keys = Keys();
  if (list == nullptr || keys == nullptr) return;
  int value = 0;
  std::wstring label;
  list->GetCurValue(value, label);
  if (label.empty()) return;
  KeyAssignment assignment;
  assignment.kind = AssignmentKind::kListChoice;
  assignment.choice = {category_, value, label};
  if (!Stored(keys->Assign(Target(), assignment), kTextAssignMacroTitle)) return;
  if (category_ == kFunctionMacro) {
    const auto macro = std::find_if(macros_.begin(), macros_.end(),
                                    [value](const MacroRecord& m) { return m.id == value; });
    if (macro != macros_.end()) CheckPlayMode(*macro);
  }
  ShowKeyFunction(category_, label);
}

// A function item let go over a key: that key becomes the current one and gets the
// function, as a click on the key and then on the item would do.
void KeysPage::DropListFunction() {
  auto* keyboard = window_->GetControl<KeyboardCtrl>(kIdKeyboard);
  if (keyboard == nullptr) return;
  const int key = keyboard->GetDragKey();
  keyboard->EndDrag();
  if (key <= 0 || key == 0xFF) return;  // nothing, or the Fn key, which keeps its function
  keyboard->SetCurrentKey(key);
  key_ = key;
  AssignListFunction();
}

// The play mode the macro keeps shows on the radios; its repeat count only for mode 0.
void KeysPage::CheckPlayMode(const MacroRecord& macro) {
  auto* repeat = window_->GetControl<MEdit>(kIdRepeatCount);
  if (repeat == nullptr) return;
  repeat->SetEditText(L"1");
  repeat->SetEnabled(false);
  const int mode = std::clamp(macro.play_type, 0, 3);
  if (auto* radio =
          window_->GetControl<CRadioButton>(kIdPlayModeFirst + static_cast<unsigned>(mode))) {
    radio->SetCheck(true);
  }
  if (mode == 0) {
    repeat->SetEditText(std::to_wstring(macro.play_count));
    repeat->SetEnabled(true);
  }
}

void KeysPage::OnPlayModeChanged(unsigned radio) {
  if (auto* repeat = window_->GetControl<MEdit>(kIdRepeatCount)) {
    repeat->SetEditText(L"1");
    repeat->SetEnabled(radio == kIdPlayModeFirst);
  }
  ApplyMacroPlayMode();
}

void KeysPage::ApplyMacroPlayMode() {
  auto* list = window_->GetControl<KeyFuncValue>(kIdFunctionList);
  auto* repeat = window_->GetControl<MEdit>(kIdRepeatCount);
  KeyFunctions* keys = Keys();
  // The play mode belongs to a macro chosen in the macro category's list.
  if (list == nullptr || repeat == nullptr || keys == nullptr || category_ != kFunctionMacro) {
    return;
  }
  int value = 0;
  std::wstring label;
  list->GetCurValue(value, label);
  if (label.empty()) return;
  int mode = 0;
  for (unsigned id = kIdPlayModeFirst + 1; id <= kIdPlayModeLast; ++id) {
    auto* radio = window_->GetControl<CRadioButton>(id);
    if (radio != nullptr && radio->GetCheck()) mode = static_cast<int>(id - kIdPlayModeFirst);
  }
  const KeyChange change = keys->ApplyMacroPlayMode(Target(), {kFunctionMacro, value, label}, mode,
                                                    RepeatCount(repeat->GetEditText()));
  if (!Stored(change, kTextAssignMacroTitle)) return;
  // The field shows the count as stored (a count out of range is taken to its limit).
  if (mode == 0 && !change.stored.empty()) {
    repeat->SetEditText(std::to_wstring(change.stored.front().function_value3));
  }
  ShowKeyFunction(kFunctionMacro, label);
}

void KeysPage::AssignCombination() {
  KeyFunctions* keys = Keys();
  if (keys == nullptr) return;
  if (key_ < 1) {
    ShowMessage(kTextCombinationTitle, kTextNoKeySelected);
    return;
  }
  KeyAssignment assignment;
  assignment.kind = AssignmentKind::kCombination;
  for (unsigned id = kIdModifierToggleFirst; id <= kIdModifierToggleLast; ++id) {
    auto* toggle = window_->GetControl<MButton3>(id);
    if (toggle != nullptr && toggle->GetCheck()) {
      assignment.modifiers |= kModifierToggles[id - kIdModifierToggleFirst].bit;
    }
  }
  assignment.combined_key = KeyCodeTable::FromVirtualKey(input_.CapturedVirtualKey());
  // A captured key the keyboard has no code for cannot be part of the combination, so
  // the description does not name it either.
  if (assignment.combined_key != 0) {
    if (auto* box = window_->GetControl<MEdit>(kIdCaptureBox)) {
      assignment.key_text = box->GetEditText();
    }
  }
  if (!Stored(keys->Assign(Target(), assignment), kTextCombinationTitle)) return;
  ShowKeyFunction(kFunctionKey, CombinationDescription(assignment.modifiers, assignment.key_text));
}

void KeysPage::RestoreKey() {
  KeyFunctions* keys = Keys();
  auto* keyboard = window_->GetControl<KeyboardCtrl>(kIdKeyboard);
  if (keys == nullptr || keyboard == nullptr) return;
  key_ = keyboard->GetCurrentKey();
  if (key_ < 1) return;
  const KeyChange change = keys->RestoreKey(Target());
  if (!Stored(change, kTextRestoreKey) || change.stored.empty()) return;
  ShowKeyFunction(kFunctionKey, change.stored.front().function_text);
}

void KeysPage::RestoreAllKeys() {
  KeyFunctions* keys = Keys();
  if (keys == nullptr) return;
  if (ShowMessageBox(GetText(kTextRestoreAllTitle), GetText(kTextRestoreAllQuestion), window_,
                     kMessageBoxConfirm) == kResultCancel) {
    return;
  }
  key_ = -1;
  const KeyTarget target = Target();
  if (!Stored(keys->RestoreLayer(target.profile_id, target.layer), kTextRestoreAllTitle)) return;
  if (!keys->ShowLayerFunctions(target.profile_id, target.layer)) {
    ShowDatabaseFailure(*window_, kTextCouldNotReadKeyFunctions,
                        window_->Runtime()->Database().LastError());
  }
}

void KeysPage::OnSelectCategory(int category) {
  auto* strip = window_->GetControl<TabCtrlEx>(kIdFunctionCategories);
  if (strip == nullptr) return;
  switch (category) {
    case 0:
      RestoreKey();
      [[fallthrough]];
    case kFunctionKey:
      (void)strip->SetCurData(kFunctionKey);
      ShowCategory(kFunctionKey);
      break;
    case kFunctionMacro:
    case kFunctionMouse:
    case kFunctionShortcut:
      (void)strip->SetCurData(category);
      ShowCategory(category);
      if (auto* list = window_->GetControl<KeyFuncValue>(kIdFunctionList)) {
        (void)list->SetCurData(category);
      }
      break;
    default:
      break;
  }
}

bool KeysPage::Stored(const KeyChange& change, int title) {
  switch (change.result) {
    case AssignResult::kStored:
      return true;
    case AssignResult::kMacroWithoutEvents:
      ShowMessage(kTextAssignMacroTitle, kTextMacroHasNoEvents);
      return false;
    case AssignResult::kNoSuchMacro:
      ShowMessage(kTextAssignMacroTitle, kTextMacroGone);
      return false;
    case AssignResult::kMacroNotInMemory:
      ShowMessage(kTextAssignMacroTitle, kTextMacroNotInMemory);
      return false;
    case AssignResult::kNoReferenceTable:
      ShowMessage(title, kTextNoDefaultFunctions);
      return false;
    case AssignResult::kWriteFailed:
      ShowDatabaseFailure(*window_, kTextCouldNotStoreKeyFunction,
                          window_->Runtime()->Database().LastError());
      return false;
    case AssignResult::kNoKey:
    case AssignResult::kNoRecord:
    case AssignResult::kNoChoice:
    case AssignResult::kNoKeyIndex:
      return false;
  }
  return false;
}

void KeysPage::ShowKeyFunction(int category, const std::wstring& text) {
  if (auto* keyboard = window_->GetControl<KeyboardCtrl>(kIdKeyboard)) {
    keyboard->SetKeyItemInfo(key_, text, category, text);
    keyboard->UpdateControl(true, false);
  }
}

void KeysPage::ShowMessage(int title, int text) {
  (void)ShowMessageBox(GetText(title), GetText(text), window_, kMessageBoxOk);
}

}  // namespace quorvex
