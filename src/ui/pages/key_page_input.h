#pragma once
// The key page's use of the PC's keyboard and mouse: the key test (control 56) lists the
// keys and buttons held down while the page is shown; while the combination panel's
// capture box (control 108) has the focus, the box takes the key for a combination
// instead, and typed keys reach no other program. A note on the page says when only
// the window's own input is seen, or when another program keeps the keyboard.

#include <memory>
#include <string>

#include "input/key_capture.h"
#include "input/key_test_list.h"
#include "ui/window_input.h"

namespace quorvex {

class MDialog;

class KeyPageInput final : public WindowInputClient {
 public:
  explicit KeyPageInput(std::shared_ptr<WindowInput> input);
  ~KeyPageInput() override;
  KeyPageInput(const KeyPageInput&) = delete;
  KeyPageInput& operator=(const KeyPageInput&) = delete;

  // After the page's controls exist: opens the window's input for `window`.
  void Attach(MDialog& window);
  // The language changed: the mouse buttons' names and the note.
  void RefreshTexts();

  // The page was shown: the key test runs, from an empty list.
  void StartKeyTest();
  // The page was left: no more input, an empty list.
  void Stop();
  // The capture box gained the focus: nothing captured, an empty key-test list, capture
  // mode. It lost the focus: the key test again.
  void StartCapture();
  void EndCapture();

  // The last key the capture box saw: its virtual-key code (0 for none).
  int CapturedVirtualKey() const { return capture_.VirtualKey(); }

  // WindowInputClient.
  void OnWindowInput(const PcInputEvent& event) override;
  void OnWindowInputMode(const InputModeOutcome& outcome) override;

 private:
  void ClearKeyTest();
  void ShowNote();

  std::shared_ptr<WindowInput> input_;
  MDialog* window_ = nullptr;
  KeyTestList key_test_;
  KeyCapture capture_;
  bool grab_failed_ = false;
};

}  // namespace quorvex
