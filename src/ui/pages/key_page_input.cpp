#include "ui/pages/key_page_input.h"

#include "app/language_text.h"
#include "app/text_ids.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"

namespace quorvex {

namespace {

// The key-test control knows its entries by one number: key codes as they are, virtual
// keys and mouse buttons moved above them, so that the three kinds never meet.
int KeyTestControlId(const KeyTestItem& item) {
  switch (item.kind) {
    case KeyTestItemKind::kKeyCode:
      return item.id;
    case KeyTestItemKind::kVirtualKey:
      return 0x100 + item.id;
    case KeyTestItemKind::kMouseButton:
      return 0x200 + item.id;
  }
  return item.id;
}

}  // namespace

KeyPageInput::KeyPageInput(std::shared_ptr<WindowInput> input)
    : input_(std::move(input)), key_test_(KeyTestMouseLabelsFromLanguage()) {}

KeyPageInput::~KeyPageInput() {
  input_->Release(this);
}

void KeyPageInput::Attach(MDialog& window) {
  window_ = &window;
  input_->Attach(window);
  ShowNote();
}

void KeyPageInput::RefreshTexts() {
  key_test_ = KeyTestList(KeyTestMouseLabelsFromLanguage());
  ClearKeyTest();
  ShowNote();
}

void KeyPageInput::StartKeyTest() {
  ClearKeyTest();
  grab_failed_ = false;
  input_->SetMode(InputMode::kKeyTest, this);
  ShowNote();
}

void KeyPageInput::Stop() {
  input_->SetMode(InputMode::kOff, this);
  ClearKeyTest();
}

void KeyPageInput::StartCapture() {
  capture_.Clear();
  if (auto* box = window_ != nullptr ? window_->GetControl<MEdit>(kIdCaptureBox) : nullptr) {
    box->SetEditText({});
  }
  ClearKeyTest();
  input_->SetMode(InputMode::kCapture, this);
}

void KeyPageInput::EndCapture() {
  grab_failed_ = false;
  input_->SetMode(InputMode::kKeyTest, this);
  ClearKeyTest();
  ShowNote();
}

void KeyPageInput::OnWindowInput(const PcInputEvent& event) {
  if (window_ == nullptr) return;
  if (event.mode == InputMode::kCapture) {
    if (event.event.source == InputSource::kKeyboard && capture_.Apply(event.event)) {
      if (auto* box = window_->GetControl<MEdit>(kIdCaptureBox)) box->SetEditText(capture_.Text());
    }
    return;
  }
  if (event.mode != InputMode::kKeyTest) return;
  auto* list = window_->GetControl<CKeyTestCtrl>(kIdKeyTest);
  const KeyTestChange change = key_test_.Apply(event.event);
  if (list == nullptr) return;
  if (change.kind == KeyTestChange::Kind::kAdded) {
    list->AddKey(change.item.name, KeyTestControlId(change.item));
  } else if (change.kind == KeyTestChange::Kind::kRemoved) {
    list->RemoveKey(KeyTestControlId(change.item));
  }
}

void KeyPageInput::OnWindowInputMode(const InputModeOutcome& outcome) {
  grab_failed_ = GrabsKeyboard(outcome.mode) && !outcome.keyboard_grabbed;
  ShowNote();
}

void KeyPageInput::ClearKeyTest() {
  key_test_.Clear();
  if (window_ == nullptr) return;
  if (auto* list = window_->GetControl<CKeyTestCtrl>(kIdKeyTest)) list->ClearKeys();
}

void KeyPageInput::ShowNote() {
  auto* note = window_ != nullptr ? window_->GetControl<MText>(kIdInputNote) : nullptr;
  if (note == nullptr) return;
  // Seeing only the window's own input says more than the missing grab it implies.
  if (!input_->SeesWholeDesktop()) {
    note->SetTitle(GetText(kTextInputWindowOnly));
  } else if (grab_failed_) {
    note->SetTitle(GetText(kTextKeyboardNotGrabbed));
  } else {
    note->SetTitle({});
  }
}

}  // namespace quorvex
