#include "ui/widgets/tab_controls.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/widgets/item_list.h"
#include "ui/widgets/skin.h"

namespace quorvex {

namespace {

// Segment `index` of `count` equal segments of `area`, left to right.
QRect Segment(const QRect& area, int index, int count) {
  const int left = area.x() + area.width() * index / count;
  const int right = area.x() + area.width() * (index + 1) / count;
  return QRect(left, area.y(), right - left, area.height());
}

}  // namespace

// ---- TabCtrlEx

TabCtrlEx::TabCtrlEx(const ControlInit& init) : MControl(init) {
  GetWidget()->setCursor(Qt::PointingHandCursor);
  GetWidget()->setMouseTracking(true);
}

int TabCtrlEx::AddItem(const std::wstring& text, LParam data, const std::wstring& icon) {
  return InsertItem(-1, text, data, icon);
}

int TabCtrlEx::InsertItem(int index, const std::wstring& text, LParam data,
                          const std::wstring& icon) {
  ChangeState([&] {
    if (index < 0 || index > static_cast<int>(items_.size())) {
      index = static_cast<int>(items_.size());
    }
    items_.insert(items_.begin() + index, Item{text, data, icon, Glyph::kNone, nullptr});
    if (current_ >= index) ++current_;
  });
  return index;
}

void TabCtrlEx::DelAllItems() {
  ChangeState([&] {
    items_.clear();
    current_ = -1;
  });
}

int TabCtrlEx::GetItemCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(items_.size());
}

LParam TabCtrlEx::GetCurData() const {
  std::lock_guard lock(mutex_);
  return current_ >= 0 ? items_[current_].data : -1;
}

bool TabCtrlEx::SetCurData(LParam data) {
  int index = -1;
  {
    std::lock_guard lock(mutex_);
    index = FindItem(items_, [data](const Item& item) { return item.data == data; });
  }
  if (index < 0) return false;
  SetSelectItem(index);
  return true;
}

void TabCtrlEx::SetSelectItem(int index) {
  ChangeState([&] { current_ = IsItemIndex(items_, index) ? index : -1; });
  OnSelectionChanged();
}

int TabCtrlEx::GetSelectItem() const {
  std::lock_guard lock(mutex_);
  return current_;
}

LParam TabCtrlEx::GetItemID(int index) const {
  std::lock_guard lock(mutex_);
  return IsItemIndex(items_, index) ? items_[index].data : -1;
}

bool TabCtrlEx::SetItemText(int index, const std::wstring& text) {
  return ChangeState([&] {
    if (!IsItemIndex(items_, index)) return false;
    items_[index].text = text;
    return true;
  });
}

std::wstring TabCtrlEx::GetItemText(int index) const {
  std::lock_guard lock(mutex_);
  return IsItemIndex(items_, index) ? items_[index].text : std::wstring();
}

void TabCtrlEx::SetItemImage(const std::wstring& image) {
  ChangeState([&] { item_image_ = image; });
}

void TabCtrlEx::SetItemGlyph(int index, Glyph glyph) {
  ChangeState([&] {
    if (!IsItemIndex(items_, index)) return false;
    items_[index].glyph = glyph;
    return true;
  });
}

void TabCtrlEx::OnSelectionChanged() {}

int TabCtrlEx::ItemAt(int x, int width) const {
  if (items_.empty() || width <= 0) return -1;
  const int index = x * static_cast<int>(items_.size()) / width;
  return IsItemIndex(items_, index) ? index : -1;
}

TabCtrlEx::StripLook TabCtrlEx::TakeStripLook() const {
  StripLook look;
  std::wstring selected_image;
  {
    std::lock_guard lock(mutex_);
    look.items = items_;
    look.current = current_;
    selected_image = item_image_;
    look.font = FontLocked();
    look.text_color = TextColorLocked(Colors().text);
  }
  look.selected_image = LoadSkinImage(selected_image);
  return look;
}

void TabCtrlEx::Paint(QPainter& painter, const QRect& area) {
  const StripLook look = TakeStripLook();
  if (look.items.empty()) return;
  const FlatPalette& colors = Colors();
  DrawFace(painter, area, 8, colors.surface_alt, Qt::transparent);
  const int count = static_cast<int>(look.items.size());
  painter.setFont(look.font);
  for (int i = 0; i < count; ++i) {
    const QRect cell = Segment(area, i, count);
    const QRectF face = QRectF(cell).adjusted(3, 3, -3, -3);
    if (i == look.current) {
      if (!look.selected_image.isNull()) {
        DrawNinePatch(painter, face.toRect(), look.selected_image, 8);
      } else {
        DrawFace(painter, face, 6, colors.accent, Qt::transparent);
      }
    } else if (i == hover_item_) {
      DrawFace(painter, face, 6, colors.surface, Qt::transparent);
    }
    painter.setPen(i == look.current && look.selected_image.isNull() ? colors.accent_text
                                                                     : look.text_color);
    painter.drawText(cell, Qt::AlignCenter,
                     QFontMetrics(look.font).elidedText(ToQString(look.items[i].text),
                                                        Qt::ElideRight, cell.width() - 8));
  }
}

void TabCtrlEx::OnMousePress(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  int index = -1;
  {
    std::lock_guard lock(mutex_);
    index = ItemAt(event->position().toPoint().x(), GetWidget()->width());
    if (index < 0) return;
    current_ = index;
  }
  OnSelectionChanged();
  GetWidget()->update();
  Notify(kNotifyClick, index);
}

void TabCtrlEx::OnMouseMove(QMouseEvent* event) {
  int index = -1;
  {
    std::lock_guard lock(mutex_);
    index = ItemAt(event->position().toPoint().x(), GetWidget()->width());
  }
  if (index != hover_item_) {
    hover_item_ = index;
    GetWidget()->update();
  }
}

void TabCtrlEx::OnHoverChanged(bool hovered) {
  if (!hovered) hover_item_ = -1;
}

// ---- MTabCtrl

MTabCtrl::MTabCtrl(const ControlInit& init) : TabCtrlEx(init) {}

int MTabCtrl::InsertItem(int index, const std::wstring& text, LParam data, const std::wstring& icon,
                         MTabLayout* layout) {
  const int position = TabCtrlEx::InsertItem(index, text, data, icon);
  SetItemLayout(position, layout);
  return position;
}

bool MTabCtrl::SetItemLayout(int index, MTabLayout* layout) {
  {
    std::lock_guard lock(mutex_);
    if (!IsItemIndex(items_, index)) return false;
    items_[index].layout = layout;
  }
  OnSelectionChanged();
  return true;
}

void MTabCtrl::OnSelectionChanged() {
  std::vector<MTabLayout*> hide;
  MTabLayout* show = nullptr;
  {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
      if (items_[i].layout == nullptr) continue;
      if (i == current_) {
        show = items_[i].layout;
      } else {
        hide.push_back(items_[i].layout);
      }
    }
  }
  for (MTabLayout* layout : hide) {
    if (layout != show) layout->SetVisible(false);
  }
  if (show != nullptr) show->SetVisible(true);
}

void MTabCtrl::Paint(QPainter& painter, const QRect& area) {
  const StripLook look = TakeStripLook();
  if (look.items.empty()) return;
  const FlatPalette& colors = Colors();
  const int count = static_cast<int>(look.items.size());
  painter.setFont(look.font);
  for (int i = 0; i < count; ++i) {
    const QRect cell = Segment(area, i, count);
    const QRectF face = QRectF(cell).adjusted(4, 4, -4, -4);
    const bool selected = i == look.current;
    if (selected) {
      if (!look.selected_image.isNull()) {
        DrawNinePatch(painter, face.toRect(), look.selected_image, 8);
      } else {
        DrawFace(painter, face, 8, colors.surface_alt, Qt::transparent);
        DrawFace(painter, QRectF(face.center().x() - 14, face.bottom() - 3, 28, 3), 1.5,
                 colors.accent, Qt::transparent);
      }
    } else if (i == hover_item_) {
      DrawFace(painter, face, 8, colors.surface_alt.lighter(103), Qt::transparent);
    }
    const QColor color = selected ? colors.accent : look.text_color;
    const int icon_side = std::min(22, cell.height() / 3);
    const QRect icon_rect(cell.center().x() - icon_side / 2,
                          cell.y() + cell.height() / 2 - icon_side - 1, icon_side, icon_side);
    const QPixmap icon = LoadSkinImage(look.items[i].icon);
    if (!icon.isNull()) {
      DrawCentered(painter, icon_rect, icon);
    } else {
      DrawGlyph(painter, icon_rect, look.items[i].glyph, color);
    }
    painter.setPen(color);
    const QRect text_rect(cell.x() + 4, cell.y() + cell.height() / 2 + 2, cell.width() - 8,
                          cell.height() / 2 - 6);
    painter.drawText(text_rect, Qt::AlignHCenter | Qt::AlignTop,
                     QFontMetrics(look.font).elidedText(ToQString(look.items[i].text),
                                                        Qt::ElideRight, text_rect.width()));
  }
}

// ---- MTabLayout

MTabLayout::MTabLayout(const ControlInit& init) : MControl(init) {}

void MTabLayout::SetBkColor(std::uint32_t argb, int corner_radius) {
  ChangeState([&] {
    background_ = argb;
    radius_ = corner_radius;
  });
}

void MTabLayout::Paint(QPainter& painter, const QRect& area) {
  std::unique_lock lock(mutex_);
  const std::wstring image_name = image_;
  const std::uint32_t background = background_;
  const int radius = radius_;
  lock.unlock();
  const QPixmap pixmap = LoadSkinImage(image_name);
  if (!pixmap.isNull()) {
    DrawNinePatch(painter, area, pixmap, 12);
  } else if (background != 0) {
    DrawFace(painter, area, radius, ColorFromArgb(background), Qt::transparent);
  }
}

// ---- KeyLayerCtrl

KeyLayerCtrl::KeyLayerCtrl(const ControlInit& init) : MControl(init) {
  GetWidget()->setCursor(Qt::PointingHandCursor);
}

void KeyLayerCtrl::AddLayer(const std::wstring& name, int layer) {
  ChangeState([&] {
    layers_.push_back(Layer{name, layer});
    if (current_ < 0) current_ = 0;
  });
}

void KeyLayerCtrl::ClearLayers() {
  ChangeState([&] {
    layers_.clear();
    current_ = -1;
  });
}

int KeyLayerCtrl::GetCurKeyLayer() const {
  std::lock_guard lock(mutex_);
  return current_ >= 0 ? layers_[current_].value : 0;
}

int KeyLayerCtrl::IndexLocked(int layer) const {
  return FindItem(layers_, [layer](const Layer& l) { return l.value == layer; });
}

bool KeyLayerCtrl::SetCurKeyLayer(int layer) {
  return ChangeState([&] {
    const int index = IndexLocked(layer);
    if (index < 0) return false;
    current_ = index;
    return true;
  });
}

bool KeyLayerCtrl::SetLayerName(int layer, const std::wstring& name) {
  return ChangeState([&] {
    const int index = IndexLocked(layer);
    if (index < 0) return false;
    layers_[index].name = name;
    return true;
  });
}

std::wstring KeyLayerCtrl::GetLayerName(int layer) const {
  std::lock_guard lock(mutex_);
  const int index = IndexLocked(layer);
  return index < 0 ? std::wstring() : layers_[static_cast<std::size_t>(index)].name;
}

int KeyLayerCtrl::GetLayerCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(layers_.size());
}

void KeyLayerCtrl::Paint(QPainter& painter, const QRect& area) {
  std::unique_lock lock(mutex_);
  const std::vector<Layer> layers = layers_;
  const int current = current_;
  const QFont font = FontLocked();
  const QColor text_color = TextColorLocked(Colors().text);
  lock.unlock();
  const FlatPalette& colors = Colors();
  DrawFace(painter, area, area.height() / 2.0, colors.surface_alt, colors.border);
  if (layers.empty()) return;
  const int count = static_cast<int>(layers.size());
  painter.setFont(font);
  for (int i = 0; i < count; ++i) {
    const QRect cell = Segment(area, i, count);
    if (i == current) {
      const QRectF face = QRectF(cell).adjusted(3, 3, -3, -3);
      DrawFace(painter, face, face.height() / 2, colors.accent, Qt::transparent);
    }
    painter.setPen(i == current ? colors.accent_text : text_color);
    // A long layer name gets a smaller font, then is cut short, inside its segment.
    const QRect text_area = cell.adjusted(8, 0, -8, 0);
    const QString name = ToQString(layers[i].name);
    const QFont fitting = FittingFont(font, name, text_area.width(), 10);
    painter.setFont(fitting);
    painter.drawText(text_area, Qt::AlignCenter,
                     QFontMetrics(fitting).elidedText(name, Qt::ElideRight, text_area.width()));
  }
}

void KeyLayerCtrl::OnMousePress(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  int value = 0;
  {
    std::lock_guard lock(mutex_);
    if (layers_.empty()) return;
    const int width = std::max(1, GetWidget()->width());
    const int index = std::clamp(
        static_cast<int>(event->position().x()) * static_cast<int>(layers_.size()) / width, 0,
        static_cast<int>(layers_.size()) - 1);
    current_ = index;
    value = layers_[index].value;
  }
  GetWidget()->update();
  Notify(kNotifyClick, value);
}

}  // namespace quorvex
