#pragma once
// The keyboard picture as the layout loader fills it and the key page labels it. The keyboard view
// widget offers these operations under the same names; tests record the calls with a fake.

#include <cstdint>
#include <string>

namespace quorvex {

class KeyboardPicture {
 public:
  virtual ~KeyboardPicture() = default;

  // Removes every key item.
  virtual void ClearItem() = 0;
  // Places the picture in main-window coordinates.
  virtual void SetRect(int left, int top, int right, int bottom) = 0;
  // Background image, relative to the skin folder (for example L"keyboard/kb_bkg.png").
  virtual void SetKeyboardImage(const std::wstring& image) = 0;
  virtual void SetWidthAndHeight(int width, int height) = 0;
  // Colours are alpha-red-green-blue.
  virtual void SetKeyboardColor(std::uint32_t colour) = 0;
  // Adds one key; the rectangle is in pixels relative to the picture.
  virtual void AddKeyItem(const std::wstring& name, const std::wstring& label, int code, int left,
                          int top, int right, int bottom, const std::wstring& text,
                          std::uint32_t colour) = 0;
  virtual void SetLightModeColor(int mode, std::uint32_t colour) = 0;

  // The key page's look of the functions (task 7): every key unchecked, no function
  // texts, then one key's function text, category and tip.
  virtual void ResetAllItemCheck(int check) = 0;
  virtual void ResetTipKey() = 0;
  virtual void SetKeyItemInfo(int code, const std::wstring& text, int category,
                              const std::wstring& tip) = 0;

  // One key's own colour, a colour value (red in the low byte), shown while the picture
  // colours keys one by one. Pictures that show no key colours ignore it.
  virtual void SetKeyColor(int /*code*/, std::uint32_t /*colour*/) {}
};

}  // namespace quorvex
