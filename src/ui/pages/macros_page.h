#pragma once
// The macro page: the macro library (list 170 with new 171 and delete 172, renaming in
// place), the selected macro's event list (181) with add 182, delete 183, clear 184 and
// move 200/201, the record button (187) with the delay radios (189..191) and the fixed
// delay (193), the event editor (kind 196, value 197, mouse button 198) and the two
// menus (messages 1710 and 1711). Glue only: MacroEditor holds the workflow; every
// change it stores queues task 11 (and task 9 for keys a deletion moved) through the
// macro service.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "macro/macro_editor.h"
#include "ui/main_window_page.h"
#include "ui/window_ids.h"

namespace quorvex {

class MenuWnd;

class MacrosPage final : public MainWindowPage {
 public:
  // Shows a failure or refusal: caption and message. The window shows a message box.
  using NoticeShower = std::function<void(const std::wstring& caption, const std::wstring& text)>;

  explicit MacrosPage(NoticeShower show_notice = {});
  ~MacrosPage() override;

  int PageId() const override { return kPageMacros; }
  void RegisterRoutes(KeyboardDlg& window) override;
  void Build(KeyboardDlg& window) override;
  void RefreshTexts(KeyboardDlg& window) override;
  void Shown(KeyboardDlg& window, int previous_page) override;
  void Left(KeyboardDlg& window, int next_page) override;

  // The workflow behind the controls; null in a window without keyboards.
  MacroEditor* Editor() { return editor_.get(); }

 private:
  // Shows the notices, queues what the outcome made due, and shows the editor's state.
  void Apply(KeyboardDlg& window, MacroOutcome outcome);
  void ShowLibrary(KeyboardDlg& window);
  void ShowEvents(KeyboardDlg& window);
  void ShowEventEditor(KeyboardDlg& window);
  void ShowDelaySettings(KeyboardDlg& window);
  void ShowRecording(KeyboardDlg& window);
  void OpenMenu(KeyboardDlg& window, unsigned message, std::span<const MacroMenuItem> items);

  NoticeShower show_notice_;
  std::unique_ptr<MacroEditor> editor_;
  std::unique_ptr<MenuWnd> menu_;
};

}  // namespace quorvex
