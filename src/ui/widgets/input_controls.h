#pragma once
// Controls the user types into or chooses from: the edit field and the combo box.

#include <vector>

#include "ui/widgets/basic_controls.h"

class QLineEdit;

namespace quorvex {

// A one-line edit field. Its text is its title: SetTitle and SetEditText both set it,
// GetEditText and GetTitle both read it. Notifies 26 when the user changes the text, 30
// when it gains the focus and 29 when editing ends (focus lost or Enter).
class MEdit : public MControl {
 public:
  explicit MEdit(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"MEdit"; }
  std::wstring GetEditText() const;
  void SetEditText(const std::wstring& text);
  // Digits only (a leading minus allowed).
  void SetNumberOnly(bool numbers);
  // At most this many characters; 0 for no limit.
  void SetLimitText(int characters);
  void SetReadOnly(bool read_only);
  void SetPlaceholder(const std::wstring& text);
  // Gives the edit the input focus. Any thread.
  void SetFocus();
  bool HasFocus() const;

 protected:
  void Paint(QPainter& painter, const QRect& area) override;
  void OnSync() override;
  void OnResized() override;

 private:
  class Field;
  void OnUserEdited(const QString& text);
  void OnFocusChanged(bool focused);

  bool numbers_ = false;
  int limit_ = 0;
  bool read_only_ = false;
  std::wstring placeholder_;
  std::atomic<bool> focused_{false};
  Field* field_ = nullptr;  // GUI thread
};

// A drop-down list of (text, data) items. Notifies 2 with the item's data when the user
// chooses an item; setting the selection from code does not notify.
class MComboBox : public MControl {
 public:
  explicit MComboBox(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"MComboBox"; }
  // Returns the new item's index.
  int AddItem(const std::wstring& text, LParam data = 0);
  void DelAllItems();
  bool DeleteItem(int index);
  int GetItemCount() const;
  // The selected item's data; -1 when nothing is selected.
  LParam GetCurData() const;
  int GetCurSel() const;
  // Selects the first item with this data; false (selection unchanged) when none has it.
  bool SelectData(LParam data);
  // Selects by index; -1 (or an index out of range) clears the selection.
  void SetCurSel(int index);
  LParam GetItemData(int index) const;
  std::wstring GetItemText(int index) const;
  std::wstring GetCurText() const;
  bool SetItemText(int index, const std::wstring& text);

 protected:
  void Paint(QPainter& painter, const QRect& area) override;
  void OnMousePress(QMouseEvent* event) override;

 private:
  struct Item {
    std::wstring text;
    LParam data = 0;
  };
  void ShowPopup();
  void ChooseFromPopup(int index);
  std::vector<Item> items_;
  int current_ = -1;
};

}  // namespace quorvex
