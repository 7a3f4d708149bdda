#pragma once
// Scrolling lists: the profile and macro lists (inline rename, item button), the macro
// event list and the key function list.

#include <vector>

#include "ui/widgets/basic_controls.h"

class QLineEdit;

namespace quorvex {

// A control whose content scrolls vertically with the wheel.
class MScrollControl : public MControl {
 public:
  explicit MScrollControl(const ControlInit& init);
  void ScrollToTop();
  int GetScrollPos() const;

 protected:
  // Height of the whole content; the caller holds mutex_.
  virtual int ContentHeightLocked() const = 0;
  void OnWheel(QWheelEvent* event) override;
  // For content made of rows of `row_height`; the caller holds mutex_. Scrolls so that
  // `row` is visible.
  void EnsureRowVisibleLocked(int row, int row_height);
  // The row at `y` in the view; -1 when there is none of the `count` rows there.
  int RowAtLocked(int y, int row_height, int count) const;
  // Keeps the scroll position within the content; the caller holds mutex_.
  void ClampScrollLocked();
  int ViewHeight() const { return view_height_.load(); }
  void OnResized() override;
  // Draws a thin scroll bar when the content is taller than the view.
  void PaintScrollBar(QPainter& painter, const QRect& area, int content_height, int scroll) const;
  int scroll_ = 0;  // under mutex_

 private:
  std::atomic<int> view_height_{0};
};

// A list of (text, data, icon) items with a current item, an optional button on each
// item and renaming in place. Notifies 2 (item clicked, data as parameter), 9 (the
// item's button clicked; the item becomes current first) and 29 (renaming ended; the
// new text is already the item's text).
class EditableList : public MScrollControl {
 public:
  explicit EditableList(const ControlInit& init);
  // Returns the new item's index.
  int AddItem(const std::wstring& text, LParam data = 0, const std::wstring& icon = {});
  void ClearList();
  bool DeleteItem(int index);
  int GetItemCount() const;
  LParam GetItemData(int index) const;  // -1 when out of range
  std::wstring GetItemText(int index) const;
  bool SetItemText(int index, const std::wstring& text);
  // The current item's data; -1 when there is none.
  LParam GetCurData() const;
  // Makes the first item with this data current; false when none has it.
  bool SetCurData(LParam data);
  // -1 (or an index out of range) leaves no current item.
  void SetSelectItem(int index);
  int GetCurSel() const;
  // Opens the in-place editor on the item (the current one for -1). Any thread.
  void ShowEdit(int index = -1);
  bool IsEditing() const;
  // The picture of each item's button (empty: no button) and of the current item's
  // background.
  void SetItemButtonImage(const std::wstring& image);
  void SetItemBkImage(const std::wstring& image);
  void SetRowHeight(int height);
  // Double-clicking an item opens its editor.
  void SetEditOnDoubleClick(bool enable);

 protected:
  void Paint(QPainter& painter, const QRect& area) override;
  void OnMousePress(QMouseEvent* event) override;
  void OnMouseMove(QMouseEvent* event) override;
  void OnMouseDoubleClick(QMouseEvent* event) override;
  void OnHoverChanged(bool hovered) override;
  int ContentHeightLocked() const override;
  // Glyph of the item button where its picture is missing.
  virtual Glyph ItemButtonGlyph() const { return Glyph::kMore; }

 private:
  struct Item {
    std::wstring text;
    LParam data = 0;
    std::wstring icon;
  };
  int RowAt(int y) const;  // mutex_ held
  QRect ButtonRect(const QRect& row) const;
  void OpenEditor(int index);
  void FinishEdit(bool commit);

  std::vector<Item> items_;
  int current_ = -1;
  std::wstring button_image_;
  std::wstring item_image_;
  int row_height_ = 40;
  bool edit_on_double_click_ = false;
  int hover_row_ = -1;           // GUI thread
  QLineEdit* editor_ = nullptr;  // GUI thread
  int edit_index_ = -1;          // GUI thread
  std::atomic<bool> editing_{false};
};

class ProfileList : public EditableList {
 public:
  explicit ProfileList(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"ProfileList"; }
};

class MacroList : public EditableList {
 public:
  explicit MacroList(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"MacroList"; }

 protected:
  Glyph ItemButtonGlyph() const override { return Glyph::kDelete; }
};

// One row of the macro event list.
struct RecordItem {
  std::wstring text;
  int type = 0;  // 1 pause, 2 key pressed, 3 key released, 4 mouse pressed, 5 mouse released
  int value = 0;
  int delay = 0;  // milliseconds
  bool operator==(const RecordItem&) const = default;
};

// The events of a macro. Notifies 2 when the user selects a row (index as parameter)
// and 9 for a right click (the row under the pointer becomes current first).
class CRecordList : public MScrollControl {
 public:
  explicit CRecordList(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"CRecordList"; }
  // Appends a row; returns its index.
  int AddString(const std::wstring& text, int type, int value, int delay);
  int GetCount() const;
  int GetCurSel() const;
  void SetCurSel(int index);
  bool DeleteString(int index);
  void ResetContent();
  RecordItem GetRecord(int index) const;  // empty when out of range
  bool SetRecord(int index, const RecordItem& item);
  std::vector<RecordItem> GetRecords() const;
  // Sets the delay of the last row (nothing when the list is empty).
  void UpdateDelayTime(int delay);
  bool UpdateDelayTime(int index, int delay);
  // Swaps two rows; false, with the list unchanged, when either index is out of range.
  bool SwapItem(int first, int second);

 protected:
  void Paint(QPainter& painter, const QRect& area) override;
  void OnMousePress(QMouseEvent* event) override;
  int ContentHeightLocked() const override;

 private:
  int RowAt(int y) const;  // mutex_ held
  std::vector<RecordItem> rows_;
  int current_ = -1;
};

// The function list of the key page: (label, value, extra text) items in a grid.
// Notifies 2 with the item's value when the user chooses one.
class KeyFuncValue : public MScrollControl {
 public:
  explicit KeyFuncValue(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"KeyFuncValue"; }
  void ClearList();
  void AddItem(const std::wstring& label, int value, const std::wstring& extra = {});
  int GetItemCount() const;
  // Makes the first item with this value current; false when none has it.
  bool SetCurData(int value);
  // The current item's value and label; 0 and an empty label when there is none.
  void GetCurValue(int& value, std::wstring& label) const;
  int GetCurData() const;
  // The height of the list's content; the grid scrolls within the control's rectangle.
  void SetAllHeight(int height);
  int GetAllHeight() const;

 protected:
  void Paint(QPainter& painter, const QRect& area) override;
  void OnMousePress(QMouseEvent* event) override;
  void OnMouseRelease(QMouseEvent* event) override;
  void OnMouseMove(QMouseEvent* event) override;
  void OnHoverChanged(bool hovered) override;
  int ContentHeightLocked() const override;

 private:
  // Tells the window where a dragged item is; what lies there, 0 for nothing.
  LResult DragOver(QMouseEvent* event);
  struct Item {
    std::wstring label;
    int value = 0;
    std::wstring extra;
  };
  // Cell rectangles in content coordinates; the caller holds mutex_.
  std::vector<QRect> LayoutLocked(int width) const;
  int ItemAt(const QPoint& point) const;  // mutex_ held
  std::vector<Item> items_;
  int current_ = -1;
  int all_height_ = 0;
  int hover_item_ = -1;  // GUI thread
  // A press on an item: a click when let go there, a drag once the cursor moves away.
  int pressed_item_ = -1;  // GUI thread
  QPoint press_point_;     // GUI thread
  bool dragging_ = false;  // GUI thread
  LResult drag_target_ = 0;
};

}  // namespace quorvex
