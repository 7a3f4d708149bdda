#pragma once
// Tab strips, the layout panels the main tabs switch between, and the Fn layer switch.

#include <vector>

#include "ui/widgets/basic_controls.h"

namespace quorvex {

class MTabLayout;

// A strip of items, each with a text, a data value (the item id) and an optional icon.
// A click selects an item and notifies 2 with its index; selecting from code does not
// notify.
class TabCtrlEx : public MControl {
 public:
  explicit TabCtrlEx(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"TabCtrlEx"; }
  // Returns the new item's index.
  int AddItem(const std::wstring& text, LParam data = 0, const std::wstring& icon = {});
  // Inserts before `index` (at the end when out of range); returns the item's index.
  int InsertItem(int index, const std::wstring& text, LParam data = 0,
                 const std::wstring& icon = {});
  void DelAllItems();
  int GetItemCount() const;
  // The selected item's data; -1 when nothing is selected.
  LParam GetCurData() const;
  // Selects the first item with this data; false when none has it.
  bool SetCurData(LParam data);
  void SetSelectItem(int index);
  int GetSelectItem() const;
  // The data of the item at `index`; -1 when out of range.
  LParam GetItemID(int index) const;
  bool SetItemText(int index, const std::wstring& text);
  std::wstring GetItemText(int index) const;
  // The picture behind the selected item.
  void SetItemImage(const std::wstring& image);
  // Glyph drawn where an item's icon picture is missing.
  void SetItemGlyph(int index, Glyph glyph);

 protected:
  struct Item {
    std::wstring text;
    LParam data = 0;
    std::wstring icon;
    Glyph glyph = Glyph::kNone;
    MTabLayout* layout = nullptr;
  };
  void Paint(QPainter& painter, const QRect& area) override;
  void OnMousePress(QMouseEvent* event) override;
  void OnMouseMove(QMouseEvent* event) override;
  void OnHoverChanged(bool hovered) override;
  // The selection changed (from code or a click); the caller holds no lock.
  virtual void OnSelectionChanged();
  int ItemAt(int x, int width) const;  // mutex_ held
  // What a strip paints with: the state copied under mutex_, the picture behind the
  // selected item read after. GUI thread.
  struct StripLook {
    std::vector<Item> items;
    int current = -1;
    QPixmap selected_image;
    QFont font;
    QColor text_color;
  };
  StripLook TakeStripLook() const;

  std::vector<Item> items_;
  int current_ = -1;
  std::wstring item_image_;
  int hover_item_ = -1;  // GUI thread
};

// The main tab strip: each item shows its layout panel and hides the others.
class MTabCtrl : public TabCtrlEx {
 public:
  explicit MTabCtrl(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"MTabCtrl"; }
  int InsertItem(int index, const std::wstring& text, LParam data, const std::wstring& icon,
                 MTabLayout* layout);
  using TabCtrlEx::InsertItem;
  bool SetItemLayout(int index, MTabLayout* layout);

 protected:
  void Paint(QPainter& painter, const QRect& area) override;
  void OnSelectionChanged() override;
};

// A panel that holds controls (created with it as their parent).
class MTabLayout : public MControl {
 public:
  explicit MTabLayout(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"MTabLayout"; }
  // Alpha-red-green-blue background; 0 leaves the panel transparent.
  void SetBkColor(std::uint32_t argb, int corner_radius = 0);

 protected:
  void Paint(QPainter& painter, const QRect& area) override;

 private:
  std::uint32_t background_ = 0;
  int radius_ = 0;
};

// The Fn layer switch: one segment per layer (name, layer value). A click selects a
// layer and notifies 2 with its value.
class KeyLayerCtrl : public MControl {
 public:
  explicit KeyLayerCtrl(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"KeyLayerCtrl"; }
  void AddLayer(const std::wstring& name, int layer);
  void ClearLayers();
  // The selected layer's value; 0 when none is selected.
  int GetCurKeyLayer() const;
  // Selects the layer with this value; false when there is none.
  bool SetCurKeyLayer(int layer);
  bool SetLayerName(int layer, const std::wstring& name);
  // Empty for a layer the control does not have.
  std::wstring GetLayerName(int layer) const;
  int GetLayerCount() const;

 protected:
  void Paint(QPainter& painter, const QRect& area) override;
  void OnMousePress(QMouseEvent* event) override;

 private:
  struct Layer {
    std::wstring name;
    int value = 0;
  };
  // The index of the layer with this value; -1 when there is none. mutex_ held.
  int IndexLocked(int layer) const;
  std::vector<Layer> layers_;
  int current_ = -1;
};

}  // namespace quorvex
