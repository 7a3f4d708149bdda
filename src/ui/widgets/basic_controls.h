#pragma once
// Texts, pictures, areas and buttons.

#include "ui/widgets/flat_painter.h"
#include "ui/widgets/m_control.h"

namespace quorvex {

// Horizontal and vertical text alignment.
enum class Align { kStart, kCenter, kEnd };

// A line or block of text.
class MText : public MControl {
 public:
  explicit MText(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"MText"; }
  void SetAlign(Align horizontal, Align vertical);
  void SetWordWrap(bool wrap);
  // A line too long for the rectangle is drawn smaller, down to `pixel_size`, before it
  // is cut short; 0 (the default) cuts it short at once.
  void SetShrinkToFit(int pixel_size);
  // Alpha-red-green-blue; 0 leaves the background transparent.
  void SetBkColor(std::uint32_t argb);

 protected:
  void Paint(QPainter& painter, const QRect& area) override;

 private:
  Align horizontal_ = Align::kStart;
  Align vertical_ = Align::kCenter;
  bool wrap_ = false;
  int smallest_pixel_size_ = 0;
  std::uint32_t background_ = 0;
};

// How a picture fills its rectangle.
enum class PictureMode { kStretch, kFit, kNinePatch };

// A picture from the skin folder.
class MPicture : public MControl {
 public:
  explicit MPicture(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"MPicture"; }
  void SetDrawMode(PictureMode mode, int nine_patch_margin = 8);
  // Drawn where the picture file is missing: a rounded area of this alpha-red-green-blue
  // colour, and the glyph.
  void SetFallback(std::uint32_t argb, int corner_radius, Glyph glyph = Glyph::kNone);

 protected:
  void Paint(QPainter& painter, const QRect& area) override;

 private:
  PictureMode mode_ = PictureMode::kStretch;
  int margin_ = 8;
  std::uint32_t fallback_color_ = 0;
  int fallback_radius_ = 0;
  Glyph fallback_glyph_ = Glyph::kNone;
};

// A plain coloured area (the dimming overlay, headers).
class MArea : public MControl {
 public:
  explicit MArea(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"MArea"; }
  // Alpha-red-green-blue.
  void SetColor(std::uint32_t argb);
  std::uint32_t GetColor() const;
  void SetRadius(int radius);
  // An area that swallows clicks keeps them from the controls below it (the overlay).
  void SetBlockInput(bool block);

 protected:
  void Paint(QPainter& painter, const QRect& area) override;
  void OnMousePress(QMouseEvent* event) override;
  void OnMouseRelease(QMouseEvent* event) override;

 private:
  std::uint32_t color_ = 0;
  int radius_ = 0;
  bool block_input_ = false;
};

// The common behaviour of buttons: hover and press feedback, a click notification.
class MClickControl : public MControl {
 public:
  explicit MClickControl(const ControlInit& init);
  // The pictogram drawn where the button's picture is missing.
  void SetGlyph(Glyph glyph);

 protected:
  void OnMousePress(QMouseEvent* event) override;
  void OnMouseRelease(QMouseEvent* event) override;
  // A completed click (press and release inside). The base notifies code 2.
  virtual void OnClicked();
  Glyph glyph_ = Glyph::kNone;  // under mutex_
};

// A push button with text on its picture ("img_button.png").
class MButton : public MClickControl {
 public:
  explicit MButton(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"MButton"; }

 protected:
  void Paint(QPainter& painter, const QRect& area) override;
};

// A toggle button: each click flips its check before it notifies.
class MButton3 : public MClickControl {
 public:
  explicit MButton3(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"MButton3"; }
  void SetCheck(bool check);
  bool GetCheck() const;

 protected:
  void Paint(QPainter& painter, const QRect& area) override;
  void OnClicked() override;

 private:
  bool check_ = false;
};

// A button that is only a picture (the window's system buttons).
class CImageButton : public MClickControl {
 public:
  explicit CImageButton(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"CImageButton"; }

 protected:
  void Paint(QPainter& painter, const QRect& area) override;
};

// A button with a background picture, an icon and a text.
class CIconButton : public MClickControl {
 public:
  explicit CIconButton(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"CIconButton"; }
  void SetIcon(const std::wstring& icon);

 protected:
  void Paint(QPainter& painter, const QRect& area) override;

 private:
  std::wstring icon_;
};

// Helpers shared by the controls' painting.
int AlignFlags(Align horizontal, Align vertical);
// A lighter or darker shade for hover and press feedback on a face colour.
QColor StateShade(const QColor& face, bool hovered, bool pressed);

}  // namespace quorvex
