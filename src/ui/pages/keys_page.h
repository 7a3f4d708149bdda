#pragma once
// The key page: the keyboard view with the layer switch, the restore buttons and the key
// test, and in its panel the function categories, the function list, the macro play
// mode and the key-combination panel. A click on a key selects it; what the user gives
// it is stored through the key service, which then queues its download, and the picture
// shows it. A change that is not stored is told in a message box and sends nothing.
// The key test and the capture box are in pages/key_page_input.h.

#include <memory>
#include <vector>

#include "db/records.h"
#include "remap/key_function_catalogue.h"
#include "remap/key_function_category.h"
#include "remap/key_functions.h"
#include "ui/main_window_page.h"
#include "ui/pages/key_page_input.h"
#include "ui/window_ids.h"

namespace quorvex {

class WindowInput;

class KeysPage final : public MainWindowPage {
 public:
  // `input` is the window's input, shared with the other pages that watch it.
  explicit KeysPage(std::shared_ptr<WindowInput> input);

  int PageId() const override { return kPageKeys; }
  void RegisterRoutes(KeyboardDlg& window) override;
  void Build(KeyboardDlg& window) override;
  void RefreshTexts(KeyboardDlg& window) override;
  void Shown(KeyboardDlg& window, int previous_page) override;
  void Left(KeyboardDlg& window, int next_page) override;
  LResult KeyboardViewEvent(KeyboardDlg& window, int code) override;

  // The page's state: the layer shown, the selected key (0 or less for none; -1 after
  // restore-all) and the category strip's choice.
  int CurrentLayer() const { return layer_; }
  int CurrentKey() const { return key_; }
  int CurrentCategory() const { return category_; }

 private:
  // Handlers of the page's controls.
  void OnLayerChanged();
  void OnCategoryChanged();
  void AssignListFunction();
  void DropListFunction();
  void OnPlayModeChanged(unsigned radio);
  void ApplyMacroPlayMode();
  void AssignCombination();
  void RestoreKey();
  void RestoreAllKeys();
  void OnSelectCategory(int category);

  void ShowCategory(int category);
  void FillList();
  void ShowPlayModeControls(bool show);
  void ShowCombinationPanel(bool show);
  void CheckPlayMode(const MacroRecord& macro);
  // The outcome of a change: true when it was stored; otherwise the user is told why
  // where there is something to tell, under the title text `title`.
  bool Stored(const KeyChange& change, int title);
  void ShowKeyFunction(int category, const std::wstring& text);
  void ShowMessage(int title, int text);

  KeyFunctions* Keys() const;
  KeyTarget Target() const;

  KeyboardDlg* window_ = nullptr;
  KeyPageInput input_;
  KeyFunctionCatalogue catalogue_;
  std::vector<MacroRecord> macros_;  // what the macro category's list shows
  int layer_ = 0;
  int key_ = 0;
  int category_ = kFunctionKey;
};

}  // namespace quorvex
