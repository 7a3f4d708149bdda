#pragma once
// The keyboard picture: a background and one item per key, placed by the layout file.
// Keys are addressed by key code (several items may share a code; an operation on a
// code applies to all of them). Each item has a label, a function text with a tip and a
// category, a colour (a colour value, red in the low byte) and a check.
//
// Modes: 100 display, 101 key page (the current key is marked), 103 select (a click
// toggles a key's check, dragging a rectangle checks the keys under it). In every mode
// a click on a key makes it the current key and notifies 2 with its code; a rectangle
// drag notifies 5 with the number of checked keys.
//
// Keys are drawn in the light-mode colour, or in their own colours while per-key
// colouring is on.

#include <vector>

#include "ui/widgets/basic_controls.h"

namespace quorvex {

struct KEY_INFO {
  int code = 0;
  std::wstring name;
  std::uint32_t color = 0;  // colour value
  bool check = false;
};

// What SetKeyItemInfo gives a key.
struct KeyItemInfo {
  std::wstring text;
  int category = 0;
  std::wstring tip;
};

class KeyboardCtrl : public MControl {
 public:
  static constexpr int kModeDisplay = 100;
  static constexpr int kModeKeyPage = 101;
  static constexpr int kModeSelect = 103;

  explicit KeyboardCtrl(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"KeyboardCtrl"; }

  // The picture, as the layout loader builds it.
  // Removes every key, the background picture and the current key.
  void ClearItem();
  // Relative to the skin folder, e.g. L"keyboard/kb_bkg.png".
  void SetKeyboardImage(const std::wstring& image);
  std::wstring GetKeyboardImage() const;
  void SetWidthAndHeight(int width, int height);
  // A picture wider than `width` is drawn smaller, to that width (its left and top edges
  // stay); 0 draws it at its size. Clicks and drags are taken in the size drawn.
  void SetWidthLimit(int width);
  // The plate's colour where the background picture is missing (a colour value).
  void SetKeyboardColor(std::uint32_t colour);
  // `left` .. `bottom` in pixels relative to the picture.
  void AddKeyItem(const std::wstring& name, const std::wstring& label, int code, int left, int top,
                  int right, int bottom, const std::wstring& text, std::uint32_t colour);
  // The key colour while per-key colouring is off; mode 0 is the one drawn.
  void SetLightModeColor(int mode, std::uint32_t colour);
  std::uint32_t GetLightModeColor(int mode) const;
  // A picture laid over every key (a keycap shading).
  void SetKeyImage(const std::wstring& image);

  std::vector<KEY_INFO> GetKeyItems() const;
  int GetKeyCount() const;

  // Colours.
  void SetKeyColor(int code, std::uint32_t colour);
  // The key's colour; 0 when no key has the code.
  std::uint32_t GetKeyValor(int code) const;
  // Every checked key takes the colour.
  void SetAllSelectColor(std::uint32_t colour);
  void ResetAllItemsColor(std::uint32_t colour = 0);
  void SetPerKeyColoring(bool per_key);
  bool GetPerKeyColoring() const;

  // Checks.
  void ResetAllItemCheck(int check = 0);
  int GetCheckItemCount() const;
  void SetKeyCheck(int code, bool check);
  bool GetKeyCheck(int code) const;

  void SetKeyboardCtrlMode(int mode);
  int GetKeyboardCtrlMode() const;

  // The key's function text (shown on the key), category and tip (shown on hover).
  void SetKeyItemInfo(int code, const std::wstring& text, int category, const std::wstring& tip);
  KeyItemInfo GetKeyItemInfo(int code) const;
  // Clears the function text, category and tip of every key.
  void ResetTipKey();

  // The key code of the key last hit; 0 when none.
  int GetCurrentKey() const;
  void SetCurrentKey(int code);

  // A function item is being dragged over the picture: `x`, `y` in the window's client
  // coordinates. Marks the key under the point and returns its code (0 for none).
  int DragMove(int x, int y);
  int DragMove(const MPoint& point) { return DragMove(point.x, point.y); }
  void EndDrag();
  int GetDragKey() const;

  // The code of the key at a point relative to the picture; 0 for none.
  int KeyAt(int x, int y) const;

 protected:
  void Paint(QPainter& painter, const QRect& area) override;
  void OnMousePress(QMouseEvent* event) override;
  void OnMouseMove(QMouseEvent* event) override;
  void OnMouseRelease(QMouseEvent* event) override;
  void OnHoverChanged(bool hovered) override;

 private:
  struct Key {
    std::wstring name;
    std::wstring label;
    int code = 0;
    MRect rect;
    std::wstring text;
    std::uint32_t color = 0;
    bool check = false;
    int category = 0;
    std::wstring tip;
  };
  // `point` in the control's coordinates, as drawn.
  int KeyIndexAtLocked(const QPoint& point) const;
  // How much smaller than its size the picture is drawn (1 for its size).
  double ScaleLocked() const;

  std::vector<Key> keys_;
  std::wstring keyboard_image_;
  std::wstring key_image_;
  int width_ = 0;
  int height_ = 0;
  int width_limit_ = 0;
  std::uint32_t keyboard_color_ = 0xFBFFFF;
  std::uint32_t light_mode_colors_[8] = {0x604E3A};
  bool per_key_ = false;
  int mode_ = kModeDisplay;
  int current_key_ = 0;
  int drag_key_ = 0;

  // GUI thread.
  int hover_index_ = -1;
  bool mouse_down_ = false;
  bool banding_ = false;
  QPoint press_point_;
  QRect band_;
};

}  // namespace quorvex
