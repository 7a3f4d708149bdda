#include "ui/widgets/basic_controls.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/widgets/skin.h"

namespace quorvex {

int AlignFlags(Align horizontal, Align vertical) {
  int flags = 0;
  switch (horizontal) {
    case Align::kStart:
      flags |= Qt::AlignLeft;
      break;
    case Align::kCenter:
      flags |= Qt::AlignHCenter;
      break;
    case Align::kEnd:
      flags |= Qt::AlignRight;
      break;
  }
  switch (vertical) {
    case Align::kStart:
      flags |= Qt::AlignTop;
      break;
    case Align::kCenter:
      flags |= Qt::AlignVCenter;
      break;
    case Align::kEnd:
      flags |= Qt::AlignBottom;
      break;
  }
  return flags;
}

QColor StateShade(const QColor& face, bool hovered, bool pressed) {
  if (pressed) return face.darker(112);
  if (hovered) return face.lighter(108);
  return face;
}

// ---- MText

MText::MText(const ControlInit& init) : MControl(init) {}

void MText::SetAlign(Align horizontal, Align vertical) {
  ChangeState([&] {
    horizontal_ = horizontal;
    vertical_ = vertical;
  });
}

void MText::SetWordWrap(bool wrap) {
  ChangeState([&] { wrap_ = wrap; });
}

void MText::SetShrinkToFit(int pixel_size) {
  ChangeState([&] { smallest_pixel_size_ = pixel_size; });
}

void MText::SetBkColor(std::uint32_t argb) {
  ChangeState([&] { background_ = argb; });
}

void MText::Paint(QPainter& painter, const QRect& area) {
  std::unique_lock lock(mutex_);
  const QString text = ToQString(title_);
  QFont font = FontLocked();
  const int smallest = smallest_pixel_size_;
  const QColor color = TextColorLocked(Colors().text);
  const bool wrap = wrap_;
  int flags = AlignFlags(horizontal_, vertical_);
  if (wrap) flags |= Qt::TextWordWrap;
  const std::uint32_t background = background_;
  lock.unlock();
  if (background != 0) painter.fillRect(area, ColorFromArgb(background));
  painter.setFont(font);
  painter.setPen(color);
  if (wrap) {
    painter.drawText(area, flags, text);
  } else {
    if (smallest > 0) font = FittingFont(font, text, area.width(), smallest);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    painter.drawText(area, flags, metrics.elidedText(text, Qt::ElideRight, area.width()));
  }
}

// ---- MPicture

MPicture::MPicture(const ControlInit& init) : MControl(init) {}

void MPicture::SetDrawMode(PictureMode mode, int nine_patch_margin) {
  ChangeState([&] {
    mode_ = mode;
    margin_ = nine_patch_margin;
  });
}

void MPicture::SetFallback(std::uint32_t argb, int corner_radius, Glyph glyph) {
  ChangeState([&] {
    fallback_color_ = argb;
    fallback_radius_ = corner_radius;
    fallback_glyph_ = glyph;
  });
}

void MPicture::Paint(QPainter& painter, const QRect& area) {
  std::unique_lock lock(mutex_);
  const std::wstring image = image_;
  const PictureMode mode = mode_;
  const int margin = margin_;
  const std::uint32_t fallback = fallback_color_;
  const int radius = fallback_radius_;
  const Glyph glyph = fallback_glyph_;
  lock.unlock();
  const QPixmap pixmap = LoadSkinImage(image);
  if (!pixmap.isNull()) {
    switch (mode) {
      case PictureMode::kStretch:
        DrawStretched(painter, area, pixmap);
        break;
      case PictureMode::kFit:
        DrawCentered(painter, area, pixmap);
        break;
      case PictureMode::kNinePatch:
        DrawNinePatch(painter, area, pixmap, margin);
        break;
    }
    return;
  }
  if (fallback != 0) DrawFace(painter, area, radius, ColorFromArgb(fallback), Qt::transparent);
  if (glyph != Glyph::kNone) DrawGlyph(painter, area, glyph, Colors().text);
}

// ---- MArea

MArea::MArea(const ControlInit& init) : MControl(init) {}

void MArea::SetColor(std::uint32_t argb) {
  ChangeState([&] { color_ = argb; });
}

std::uint32_t MArea::GetColor() const {
  std::lock_guard lock(mutex_);
  return color_;
}

void MArea::SetRadius(int radius) {
  ChangeState([&] { radius_ = radius; });
}

void MArea::SetBlockInput(bool block) {
  std::lock_guard lock(mutex_);
  block_input_ = block;
}

void MArea::Paint(QPainter& painter, const QRect& area) {
  std::unique_lock lock(mutex_);
  const QColor color = ColorFromArgb(color_);
  const int radius = radius_;
  lock.unlock();
  DrawFace(painter, area, radius, color, Qt::transparent);
}

void MArea::OnMousePress(QMouseEvent* event) {
  std::lock_guard lock(mutex_);
  if (!block_input_) event->ignore();
}

void MArea::OnMouseRelease(QMouseEvent* event) {
  std::lock_guard lock(mutex_);
  if (!block_input_) event->ignore();
}

// ---- MClickControl

MClickControl::MClickControl(const ControlInit& init) : MControl(init) {
  GetWidget()->setCursor(Qt::PointingHandCursor);
}

void MClickControl::SetGlyph(Glyph glyph) {
  ChangeState([&] { glyph_ = glyph; });
}

void MClickControl::OnMousePress(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  GetWidget()->update();
}

void MClickControl::OnMouseRelease(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  GetWidget()->update();
  if (GetWidget()->rect().contains(event->position().toPoint())) OnClicked();
}

void MClickControl::OnClicked() {
  Notify(kNotifyClick);
}

// ---- MButton

MButton::MButton(const ControlInit& init) : MClickControl(init) {}

void MButton::Paint(QPainter& painter, const QRect& area) {
  std::unique_lock lock(mutex_);
  const std::wstring image_name = image_;
  const QString text = ToQString(title_);
  const QFont font = FontLocked();
  const QColor text_color = TextColorLocked(Colors().accent_text);
  const Glyph glyph = glyph_;
  lock.unlock();
  const QPixmap pixmap = LoadSkinImage(image_name);
  const QRectF face = QRectF(area).adjusted(0, pressed_ ? 1 : 0, 0, 0);
  if (!pixmap.isNull()) {
    DrawNinePatch(painter, face.toRect(), pixmap, 8);
    if (hovered_ || pressed_) {
      DrawFace(painter, face, 6, pressed_ ? QColor(0, 0, 0, 28) : QColor(255, 255, 255, 36),
               Qt::transparent);
    }
  } else {
    DrawFace(painter, face, 6, StateShade(Colors().accent, hovered_, pressed_), Qt::transparent);
  }
  painter.setFont(font);
  painter.setPen(text_color);
  if (text.isEmpty() && glyph != Glyph::kNone) {
    DrawGlyph(painter, face.adjusted(6, 6, -6, -6), glyph, text_color);
  } else {
    painter.drawText(face, Qt::AlignCenter, text);
  }
}

// ---- MButton3

MButton3::MButton3(const ControlInit& init) : MClickControl(init) {}

void MButton3::SetCheck(bool check) {
  ChangeState([&] { check_ = check; });
}

bool MButton3::GetCheck() const {
  std::lock_guard lock(mutex_);
  return check_;
}

void MButton3::OnClicked() {
  {
    std::lock_guard lock(mutex_);
    check_ = !check_;
  }
  GetWidget()->update();
  Notify(kNotifyClick);
}

void MButton3::Paint(QPainter& painter, const QRect& area) {
  std::unique_lock lock(mutex_);
  const QString text = ToQString(title_);
  const QFont font = FontLocked();
  const bool check = check_;
  const FlatPalette& colors = Colors();
  const QColor text_color = check ? colors.accent_text : TextColorLocked(colors.text);
  lock.unlock();
  const QColor face = check ? colors.accent : colors.surface;
  DrawFace(painter, area, 6, StateShade(face, hovered_, pressed_),
           check ? Qt::transparent : colors.border);
  painter.setFont(font);
  painter.setPen(text_color);
  painter.drawText(area, Qt::AlignCenter, text);
}

// ---- CImageButton

CImageButton::CImageButton(const ControlInit& init) : MClickControl(init) {}

void CImageButton::Paint(QPainter& painter, const QRect& area) {
  std::unique_lock lock(mutex_);
  const std::wstring image_name = image_;
  const Glyph glyph = glyph_;
  const QString text = ToQString(title_);
  const QFont font = FontLocked();
  const QColor color = TextColorLocked(Colors().text);
  lock.unlock();
  const QPixmap pixmap = LoadSkinImage(image_name);
  if (hovered_ || pressed_) {
    DrawFace(painter, area, std::min(area.width(), area.height()) / 2.0,
             pressed_ ? Colors().border : Colors().surface_alt, Qt::transparent);
  }
  const QRect inner = area.adjusted(0, pressed_ ? 1 : 0, 0, pressed_ ? 1 : 0);
  if (!pixmap.isNull()) {
    DrawCentered(painter, inner, pixmap);
  } else if (glyph != Glyph::kNone) {
    const int inset = std::min(area.width(), area.height()) / 5;
    DrawGlyph(painter, QRectF(inner).adjusted(inset, inset, -inset, -inset), glyph, color);
  } else {
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(inner, Qt::AlignCenter, text);
  }
}

// ---- CIconButton

CIconButton::CIconButton(const ControlInit& init) : MClickControl(init) {}

void CIconButton::SetIcon(const std::wstring& icon) {
  ChangeState([&] { icon_ = icon; });
}

void CIconButton::Paint(QPainter& painter, const QRect& area) {
  std::unique_lock lock(mutex_);
  const std::wstring background_name = image_;
  const std::wstring icon_name = icon_;
  const Glyph glyph = glyph_;
  const QString text = ToQString(title_);
  const QFont font = FontLocked();
  const FlatPalette& colors = Colors();
  const QColor color = TextColorLocked(colors.text);
  lock.unlock();
  const QPixmap background = LoadSkinImage(background_name);
  const QPixmap icon = LoadSkinImage(icon_name);
  if (!background.isNull()) {
    DrawNinePatch(painter, area, background, 8);
    if (hovered_ || pressed_) {
      DrawFace(painter, area, 6, pressed_ ? QColor(0, 0, 0, 20) : QColor(255, 255, 255, 40),
               Qt::transparent);
    }
  } else {
    DrawFace(painter, area, 6, StateShade(colors.surface, hovered_, pressed_), colors.border);
  }
  const QFontMetrics metrics(font);
  const int icon_side = std::min(area.height() - 12, 20);
  const int text_width = metrics.horizontalAdvance(text);
  const int gap = text.isEmpty() ? 0 : 8;
  const int total = icon_side + gap + text_width;
  int x = area.x() + std::max(6, (area.width() - total) / 2);
  const QRect icon_rect(x, area.center().y() - icon_side / 2 + 1, icon_side, icon_side);
  if (!icon.isNull()) {
    DrawCentered(painter, icon_rect, icon);
  } else {
    DrawGlyph(painter, icon_rect, glyph == Glyph::kNone ? Glyph::kAdd : glyph, colors.accent);
  }
  x += icon_side + gap;
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(QRect(x, area.y(), area.right() - x, area.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
}

}  // namespace quorvex
