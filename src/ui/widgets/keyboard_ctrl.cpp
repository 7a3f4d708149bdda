#include "ui/widgets/keyboard_ctrl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <utility>

#include "ui/widgets/skin.h"

namespace quorvex {

namespace {

QRect ToQRect(const MRect& r) {
  return QRect(r.left, r.top, r.Width(), r.Height());
}

}  // namespace

KeyboardCtrl::KeyboardCtrl(const ControlInit& init) : MControl(init) {
  GetWidget()->setMouseTracking(true);
}

void KeyboardCtrl::ClearItem() {
  ChangeState([&] {
    keys_.clear();
    keyboard_image_.clear();
    current_key_ = 0;
    drag_key_ = 0;
  });
  RunOnGui([this] {
    hover_index_ = -1;
    banding_ = false;
    mouse_down_ = false;
  });
}

void KeyboardCtrl::SetKeyboardImage(const std::wstring& image) {
  ChangeState([&] { keyboard_image_ = image; });
}

std::wstring KeyboardCtrl::GetKeyboardImage() const {
  std::lock_guard lock(mutex_);
  return keyboard_image_;
}

void KeyboardCtrl::SetWidthAndHeight(int width, int height) {
  ChangeState([&] {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
  });
}

void KeyboardCtrl::SetWidthLimit(int width) {
  ChangeState([&] {
    const int limit = std::max(0, width);
    return std::exchange(width_limit_, limit) != limit;
  });
}

double KeyboardCtrl::ScaleLocked() const {
  const int width = width_ > 0 ? width_ : rect_.Width();
  if (width_limit_ <= 0 || width <= width_limit_) return 1.0;
  return static_cast<double>(width_limit_) / width;
}

void KeyboardCtrl::SetKeyboardColor(std::uint32_t colour) {
  ChangeState([&] { keyboard_color_ = colour & 0x00FFFFFFu; });
}

void KeyboardCtrl::AddKeyItem(const std::wstring& name, const std::wstring& label, int code,
                              int left, int top, int right, int bottom, const std::wstring& text,
                              std::uint32_t colour) {
  ChangeState([&] {
    Key key;
    key.name = name;
    key.label = label;
    key.code = code;
    key.rect = MRect{left, top, right, bottom};
    key.text = text;
    key.color = colour & 0x00FFFFFFu;
    keys_.push_back(std::move(key));
  });
}

void KeyboardCtrl::SetLightModeColor(int mode, std::uint32_t colour) {
  if (mode < 0 || mode >= static_cast<int>(std::size(light_mode_colors_))) return;
  ChangeState([&] { light_mode_colors_[mode] = colour & 0x00FFFFFFu; });
}

std::uint32_t KeyboardCtrl::GetLightModeColor(int mode) const {
  if (mode < 0 || mode >= static_cast<int>(std::size(light_mode_colors_))) return 0;
  std::lock_guard lock(mutex_);
  return light_mode_colors_[mode];
}

void KeyboardCtrl::SetKeyImage(const std::wstring& image) {
  ChangeState([&] { key_image_ = image; });
}

std::vector<KEY_INFO> KeyboardCtrl::GetKeyItems() const {
  std::lock_guard lock(mutex_);
  std::vector<KEY_INFO> items;
  items.reserve(keys_.size());
  for (const Key& key : keys_) items.push_back(KEY_INFO{key.code, key.name, key.color, key.check});
  return items;
}

int KeyboardCtrl::GetKeyCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(keys_.size());
}

void KeyboardCtrl::SetKeyColor(int code, std::uint32_t colour) {
  ChangeState([&] {
    for (Key& key : keys_) {
      if (key.code == code) key.color = colour & 0x00FFFFFFu;
    }
  });
}

std::uint32_t KeyboardCtrl::GetKeyValor(int code) const {
  std::lock_guard lock(mutex_);
  for (const Key& key : keys_) {
    if (key.code == code) return key.color;
  }
  return 0;
}

void KeyboardCtrl::SetAllSelectColor(std::uint32_t colour) {
  ChangeState([&] {
    for (Key& key : keys_) {
      if (key.check) key.color = colour & 0x00FFFFFFu;
    }
  });
}

void KeyboardCtrl::ResetAllItemsColor(std::uint32_t colour) {
  ChangeState([&] {
    for (Key& key : keys_) key.color = colour & 0x00FFFFFFu;
  });
}

void KeyboardCtrl::SetPerKeyColoring(bool per_key) {
  ChangeState([&] { per_key_ = per_key; });
}

bool KeyboardCtrl::GetPerKeyColoring() const {
  std::lock_guard lock(mutex_);
  return per_key_;
}

void KeyboardCtrl::ResetAllItemCheck(int check) {
  ChangeState([&] {
    for (Key& key : keys_) key.check = check != 0;
  });
}

int KeyboardCtrl::GetCheckItemCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(keys_.begin(), keys_.end(), [](const Key& key) { return key.check; }));
}

void KeyboardCtrl::SetKeyCheck(int code, bool check) {
  ChangeState([&] {
    for (Key& key : keys_) {
      if (key.code == code) key.check = check;
    }
  });
}

bool KeyboardCtrl::GetKeyCheck(int code) const {
  std::lock_guard lock(mutex_);
  for (const Key& key : keys_) {
    if (key.code == code) return key.check;
  }
  return false;
}

void KeyboardCtrl::SetKeyboardCtrlMode(int mode) {
  ChangeState([&] { mode_ = mode; });
}

int KeyboardCtrl::GetKeyboardCtrlMode() const {
  std::lock_guard lock(mutex_);
  return mode_;
}

void KeyboardCtrl::SetKeyItemInfo(int code, const std::wstring& text, int category,
                                  const std::wstring& tip) {
  ChangeState([&] {
    for (Key& key : keys_) {
      if (key.code != code) continue;
      key.text = text;
      key.category = category;
      key.tip = tip;
    }
  });
}

KeyItemInfo KeyboardCtrl::GetKeyItemInfo(int code) const {
  std::lock_guard lock(mutex_);
  for (const Key& key : keys_) {
    if (key.code == code) return KeyItemInfo{key.text, key.category, key.tip};
  }
  return {};
}

void KeyboardCtrl::ResetTipKey() {
  ChangeState([&] {
    for (Key& key : keys_) {
      key.text.clear();
      key.category = 0;
      key.tip.clear();
    }
  });
}

int KeyboardCtrl::GetCurrentKey() const {
  std::lock_guard lock(mutex_);
  return current_key_;
}

void KeyboardCtrl::SetCurrentKey(int code) {
  ChangeState([&] { current_key_ = code; });
}

int KeyboardCtrl::KeyIndexAtLocked(const QPoint& point) const {
  const double scale = ScaleLocked();
  const int x = static_cast<int>(point.x() / scale);
  const int y = static_cast<int>(point.y() / scale);
  // Later keys are drawn over earlier ones, so they are hit first.
  for (int i = static_cast<int>(keys_.size()) - 1; i >= 0; --i) {
    if (keys_[i].rect.Contains(x, y)) return i;
  }
  return -1;
}

int KeyboardCtrl::KeyAt(int x, int y) const {
  std::lock_guard lock(mutex_);
  const int index = KeyIndexAtLocked(QPoint(x, y));
  return index >= 0 ? keys_[index].code : 0;
}

int KeyboardCtrl::DragMove(int x, int y) {
  QPoint local;
  if (OnGuiThread()) {
    local = GetWidget()->mapFrom(GetWidget()->window(), QPoint(x, y));
  } else {
    const MRect rect = GetRect();
    local = QPoint(x - rect.left, y - rect.top);
  }
  int code = 0;
  ChangeState([&] {
    const int index = KeyIndexAtLocked(local);
    code = index >= 0 ? keys_[index].code : 0;
    return std::exchange(drag_key_, code) != code;
  });
  return code;
}

void KeyboardCtrl::EndDrag() {
  ChangeState([&] { drag_key_ = 0; });
}

int KeyboardCtrl::GetDragKey() const {
  std::lock_guard lock(mutex_);
  return drag_key_;
}

void KeyboardCtrl::Paint(QPainter& painter, const QRect& area) {
  std::unique_lock lock(mutex_);
  const std::vector<Key> keys = keys_;
  const std::wstring plate_name = keyboard_image_;
  const bool has_plate_image = !keyboard_image_.empty();
  const std::wstring keycap_name = key_image_;
  const double scale = ScaleLocked();
  const QRect plate_rect(0, 0, width_ > 0 ? width_ : static_cast<int>(area.width() / scale),
                         height_ > 0 ? height_ : static_cast<int>(area.height() / scale));
  const QColor plate_color = ColorFromValue(keyboard_color_);
  const QColor light_color = ColorFromValue(light_mode_colors_[0]);
  const bool per_key = per_key_;
  const int mode = mode_;
  const int current = current_key_;
  const int drag = drag_key_;
  const QFont base_font = FontLocked();
  lock.unlock();
  const QPixmap plate = LoadSkinImage(plate_name);
  const QPixmap keycap = LoadSkinImage(keycap_name);
  const FlatPalette& colors = Colors();

  // An empty picture (no layout loaded) draws nothing, as a cleared picture should.
  if (keys.empty() && !has_plate_image) return;
  painter.save();
  painter.scale(scale, scale);
  if (!plate.isNull()) {
    DrawStretched(painter, plate_rect, plate);
  } else {
    DrawFace(painter, QRectF(plate_rect).adjusted(1, 1, -1, -1), 14, plate_color, colors.border);
  }

  for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
    const Key& key = keys[i];
    const QRect rect = ToQRect(key.rect);
    if (rect.width() <= 0 || rect.height() <= 0) continue;
    QColor fill = per_key ? ColorFromValue(key.color) : light_color;
    const bool interactive = mode != kModeDisplay;
    if (interactive && i == hover_index_)
      fill = fill.lightness() < 60 ? fill.lighter(170) : fill.lighter(112);
    DrawFace(painter, QRectF(rect), 5, fill, Qt::transparent);
    if (!keycap.isNull()) DrawNinePatch(painter, rect, keycap, 6);
    const bool dark = fill.lightness() < 150;
    const QColor label_color = dark ? QColor(0xF5, 0xF7, 0xFA) : QColor(0x22, 0x2B, 0x36);
    QFont font = base_font;
    font.setPixelSize(std::clamp(rect.height() / 3, 9, 13));
    painter.setFont(font);
    painter.setPen(label_color);
    const bool show_function = !key.text.empty() && key.text != key.label;
    const QRect label_rect =
        show_function ? rect.adjusted(3, 3, -3, -rect.height() / 2) : rect.adjusted(3, 2, -3, -2);
    painter.drawText(
        label_rect, Qt::AlignCenter,
        QFontMetrics(font).elidedText(ToQString(key.label), Qt::ElideRight, label_rect.width()));
    if (show_function) {
      QFont small = font;
      small.setPixelSize(std::clamp(rect.height() / 4, 8, 11));
      painter.setFont(small);
      painter.setPen(dark ? QColor(0xFF, 0xB3, 0xC1) : colors.accent);
      const QRect function_rect = rect.adjusted(3, rect.height() / 2, -3, -3);
      painter.drawText(function_rect, Qt::AlignCenter,
                       QFontMetrics(small).elidedText(ToQString(key.text), Qt::ElideRight,
                                                      function_rect.width()));
    }
    if (key.check) {
      DrawFace(painter, QRectF(rect), 5,
               QColor(colors.accent.red(), colors.accent.green(), colors.accent.blue(), 60),
               Qt::transparent);
      painter.setPen(QPen(colors.accent, 2));
      painter.setBrush(Qt::NoBrush);
      painter.drawRoundedRect(QRectF(rect).adjusted(1, 1, -1, -1), 5, 5);
    }
    if (mode == kModeKeyPage && current > 0 && key.code == current) {
      painter.setPen(QPen(colors.accent, 2.5));
      painter.setBrush(Qt::NoBrush);
      painter.drawRoundedRect(QRectF(rect).adjusted(-1.5, -1.5, 1.5, 1.5), 6, 6);
    }
    if (drag > 0 && key.code == drag) {
      painter.setPen(QPen(colors.accent, 2, Qt::DashLine));
      painter.setBrush(Qt::NoBrush);
      painter.drawRoundedRect(QRectF(rect).adjusted(-1, -1, 1, 1), 6, 6);
    }
  }
  painter.restore();
  if (banding_) {
    painter.setPen(QPen(colors.accent, 1));
    painter.setBrush(QColor(colors.accent.red(), colors.accent.green(), colors.accent.blue(), 40));
    painter.drawRect(QRectF(band_).adjusted(0.5, 0.5, -0.5, -0.5));
  }
}

void KeyboardCtrl::OnMousePress(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  mouse_down_ = true;
  banding_ = false;
  press_point_ = event->position().toPoint();
}

void KeyboardCtrl::OnMouseMove(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (mouse_down_) {
    const bool select_mode = GetKeyboardCtrlMode() == kModeSelect;
    if (select_mode && (banding_ || (point - press_point_).manhattanLength() > 4)) {
      banding_ = true;
      band_ = QRect(press_point_, point).normalized();
      GetWidget()->update();
    }
    return;
  }
  int index = -1;
  QString tip;
  {
    std::lock_guard lock(mutex_);
    index = KeyIndexAtLocked(point);
    if (index >= 0) tip = ToQString(keys_[index].tip);
  }
  if (index != hover_index_) {
    hover_index_ = index;
    GetWidget()->update();
    if (!tip.isEmpty()) {
      QToolTip::showText(event->globalPosition().toPoint(), tip, GetWidget());
    } else {
      QToolTip::hideText();
    }
  }
}

void KeyboardCtrl::OnMouseRelease(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !mouse_down_) return;
  mouse_down_ = false;
  if (banding_) {
    banding_ = false;
    int checked = 0;
    {
      std::lock_guard lock(mutex_);
      const double scale = ScaleLocked();
      const QRect band(
          static_cast<int>(band_.left() / scale), static_cast<int>(band_.top() / scale),
          static_cast<int>(band_.width() / scale), static_cast<int>(band_.height() / scale));
      for (Key& key : keys_) {
        if (ToQRect(key.rect).intersects(band)) key.check = true;
      }
      checked = static_cast<int>(
          std::count_if(keys_.begin(), keys_.end(), [](const Key& key) { return key.check; }));
    }
    GetWidget()->update();
    Notify(kNotifyKeyEvent, checked);
    return;
  }
  int clicked = 0;
  {
    std::lock_guard lock(mutex_);
    const int index = KeyIndexAtLocked(event->position().toPoint());
    if (index < 0) return;
    clicked = keys_[index].code;
    current_key_ = clicked;
    if (mode_ == kModeSelect) {
      const bool check = !keys_[index].check;
      for (Key& key : keys_) {
        if (key.code == clicked) key.check = check;
      }
    }
  }
  GetWidget()->update();
  Notify(kNotifyClick, clicked);
}

void KeyboardCtrl::OnHoverChanged(bool hovered) {
  if (!hovered) hover_index_ = -1;
}

}  // namespace quorvex
