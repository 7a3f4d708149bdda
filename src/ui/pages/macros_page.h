#pragma once
// The macro page: the macro library (list 170 with new 171 and delete 172, renaming in
// place), the selected macro's event list (181) with add 182, delete 183, clear 184 and
// move 200/201, the record button (187) with the delay radios (189..191) and the fixed
// delay (193), the event editor (kind 196, value 197, mouse button 198) and the two
// menus (messages 1710 and 1711). Glue only: MacroEditor holds the workflow; every
// change it stores queues task 11 (and task 9 for keys a deletion moved) through the
// macro service.
//
// The PC's keyboard and mouse come from the window's input layer (ui/window_input.h):
// in recording mode while a recording runs, in capture mode while the value edit has
// the focus on a key event, and not at all otherwise or behind another page.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "macro/macro_editor.h"
#include "ui/main_window_page.h"
#include "ui/window_ids.h"
#include "ui/window_input.h"

namespace quorvex {

class MenuWnd;

class MacrosPage final : public MainWindowPage, public WindowInputClient {
 public:
  // Shows a failure or refusal: caption and message. The window shows a message box.
  using NoticeShower = std::function<void(const std::wstring& caption, const std::wstring& text)>;

  explicit MacrosPage(std::shared_ptr<WindowInput> input, NoticeShower show_notice = {});
  ~MacrosPage() override;
  MacrosPage(const MacrosPage&) = delete;
  MacrosPage& operator=(const MacrosPage&) = delete;

  int PageId() const override { return kPageMacros; }
  void RegisterRoutes(KeyboardDlg& window) override;
  void Build(KeyboardDlg& window) override;
  void RefreshTexts(KeyboardDlg& window) override;
  void Shown(KeyboardDlg& window, int previous_page) override;
  void Left(KeyboardDlg& window, int next_page) override;

  // The workflow behind the controls; null in a window without keyboards.
  MacroEditor* Editor() { return editor_.get(); }

  // WindowInputClient: recorded events and captured keys, on the GUI thread.
  void OnWindowInput(const PcInputEvent& event) override;

 private:
  // Shows the notices, queues what the outcome made due, and shows the editor's state.
  void Apply(KeyboardDlg& window, MacroOutcome outcome);
  void ShowLibrary(KeyboardDlg& window);
  void ShowEvents(KeyboardDlg& window);
  void ShowEventEditor(KeyboardDlg& window);
  void ShowDelaySettings(KeyboardDlg& window);
  void ShowRecording(KeyboardDlg& window);
  // A recorded event: its row, and the delay the row before it got.
  void ShowRecordedEvent(KeyboardDlg& window);
  // The input mode the editor's state asks for, while the page is shown.
  void UpdateInput(KeyboardDlg& window);
  // The record button's place, so that clicking it is not recorded.
  void UpdateRecordButtonArea(KeyboardDlg& window);
  void OpenMenu(KeyboardDlg& window, unsigned message, std::span<const MacroMenuItem> items);

  std::shared_ptr<WindowInput> input_;
  NoticeShower show_notice_;
  KeyboardDlg* window_ = nullptr;
  InputMode input_mode_ = InputMode::kOff;  // what this page set last
  std::unique_ptr<MacroEditor> editor_;
  std::unique_ptr<MenuWnd> menu_;
};

}  // namespace quorvex
