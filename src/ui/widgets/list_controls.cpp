#include "ui/widgets/list_controls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <utility>

#include "ui/widgets/item_list.h"
#include "ui/widgets/m_dialog.h"
#include "ui/widgets/skin.h"

namespace quorvex {

// ---- MScrollControl

MScrollControl::MScrollControl(const ControlInit& init) : MControl(init) {
  view_height_.store(std::max(0, init.rect.Height()));
}

void MScrollControl::ScrollToTop() {
  ChangeState([&] { scroll_ = 0; });
}

int MScrollControl::GetScrollPos() const {
  std::lock_guard lock(mutex_);
  return scroll_;
}

void MScrollControl::OnResized() {
  view_height_.store(GetWidget()->height());
}

void MScrollControl::OnWheel(QWheelEvent* event) {
  {
    std::lock_guard lock(mutex_);
    scroll_ -= event->angleDelta().y() / 2;
    ClampScrollLocked();
  }
  GetWidget()->update();
}

void MScrollControl::EnsureRowVisibleLocked(int row, int row_height) {
  const int top = row * row_height;
  const int bottom = top + row_height;
  const int height = ViewHeight();
  if (top < scroll_) {
    scroll_ = top;
  } else if (bottom > scroll_ + height) {
    scroll_ = bottom - height;
  }
  ClampScrollLocked();
}

int MScrollControl::RowAtLocked(int y, int row_height, int count) const {
  const int row = (y + scroll_) / row_height;
  return (y >= 0 && row < count) ? row : -1;
}

void MScrollControl::ClampScrollLocked() {
  scroll_ = std::clamp(scroll_, 0, std::max(0, ContentHeightLocked() - ViewHeight()));
}

void MScrollControl::PaintScrollBar(QPainter& painter, const QRect& area, int content_height,
                                    int scroll) const {
  if (content_height <= area.height() || content_height <= 0) return;
  const double fraction = area.height() / static_cast<double>(content_height);
  const int thumb = std::max(24, static_cast<int>(area.height() * fraction));
  const int travel = area.height() - thumb;
  const int limit = content_height - area.height();
  const int y = area.y() + (limit > 0 ? travel * scroll / limit : 0);
  DrawFace(painter, QRectF(area.right() - 5, y + 2, 4, thumb - 4), 2, Colors().border,
           Qt::transparent);
}

// ---- EditableList

namespace {

// The in-place editor: Enter or a click elsewhere keeps the text, Escape drops it.
class InlineEditor : public QLineEdit {
 public:
  InlineEditor(QWidget* parent, std::function<void()> cancel)
      : QLineEdit(parent), cancel_(std::move(cancel)) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) {
      cancel_();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }

 private:
  std::function<void()> cancel_;
};

}  // namespace

EditableList::EditableList(const ControlInit& init) : MScrollControl(init) {
  GetWidget()->setMouseTracking(true);
}

int EditableList::AddItem(const std::wstring& text, LParam data, const std::wstring& icon) {
  int index = 0;
  ChangeState([&] {
    items_.push_back(Item{text, data, icon});
    index = static_cast<int>(items_.size()) - 1;
  });
  return index;
}

void EditableList::ClearList() {
  ChangeState([&] {
    items_.clear();
    current_ = -1;
    scroll_ = 0;
  });
  RunOnGui([this] { FinishEdit(false); });
}

bool EditableList::DeleteItem(int index) {
  return ChangeState([&] {
    if (!IsItemIndex(items_, index)) return false;
    EraseItem(items_, index, current_);
    ClampScrollLocked();
    return true;
  });
}

int EditableList::GetItemCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(items_.size());
}

LParam EditableList::GetItemData(int index) const {
  std::lock_guard lock(mutex_);
  return IsItemIndex(items_, index) ? items_[index].data : -1;
}

std::wstring EditableList::GetItemText(int index) const {
  std::lock_guard lock(mutex_);
  return IsItemIndex(items_, index) ? items_[index].text : std::wstring();
}

bool EditableList::SetItemText(int index, const std::wstring& text) {
  return ChangeState([&] {
    if (!IsItemIndex(items_, index)) return false;
    items_[index].text = text;
    return true;
  });
}

LParam EditableList::GetCurData() const {
  std::lock_guard lock(mutex_);
  return current_ >= 0 ? items_[current_].data : -1;
}

bool EditableList::SetCurData(LParam data) {
  return ChangeState([&] {
    const int index = FindItem(items_, [data](const Item& item) { return item.data == data; });
    if (index < 0) return false;
    current_ = index;
    EnsureRowVisibleLocked(current_, row_height_);
    return true;
  });
}

void EditableList::SetSelectItem(int index) {
  ChangeState([&] {
    current_ = IsItemIndex(items_, index) ? index : -1;
    if (current_ >= 0) EnsureRowVisibleLocked(current_, row_height_);
  });
}

int EditableList::GetCurSel() const {
  std::lock_guard lock(mutex_);
  return current_;
}

void EditableList::ShowEdit(int index) {
  RunOnGui([this, index] { OpenEditor(index); });
}

bool EditableList::IsEditing() const {
  return editing_.load();
}

void EditableList::SetItemButtonImage(const std::wstring& image) {
  ChangeState([&] { button_image_ = image; });
}

void EditableList::SetItemBkImage(const std::wstring& image) {
  ChangeState([&] { item_image_ = image; });
}

void EditableList::SetRowHeight(int height) {
  ChangeState([&] { row_height_ = std::max(16, height); });
}

void EditableList::SetEditOnDoubleClick(bool enable) {
  std::lock_guard lock(mutex_);
  edit_on_double_click_ = enable;
}

int EditableList::ContentHeightLocked() const {
  return static_cast<int>(items_.size()) * row_height_;
}

int EditableList::RowAt(int y) const {
  return RowAtLocked(y, row_height_, static_cast<int>(items_.size()));
}

QRect EditableList::ButtonRect(const QRect& row) const {
  const int side = std::min(24, row.height() - 8);
  return QRect(row.right() - side - 8, row.center().y() - side / 2, side, side);
}

void EditableList::OpenEditor(int index) {
  std::unique_lock lock(mutex_);
  if (index < 0) index = current_;
  if (!IsItemIndex(items_, index)) return;
  EnsureRowVisibleLocked(index, row_height_);
  const QRect row(0, index * row_height_ - scroll_, GetWidget()->width(), row_height_);
  const QString text = ToQString(items_[index].text);
  const QFont font = FontLocked();
  lock.unlock();
  FinishEdit(true);
  edit_index_ = index;
  editor_ = new InlineEditor(GetWidget(), [this] { FinishEdit(false); });
  editor_->setFont(font);
  editor_->setText(text);
  editor_->selectAll();
  editor_->setGeometry(row.adjusted(40, 6, -40, -6));
  editor_->setStyleSheet(
      QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid "
                     "%3; border-radius: 4px; padding: 0 6px; }")
          .arg(Colors().surface.name(), Colors().text.name(), Colors().accent.name()));
  QObject::connect(editor_, &QLineEdit::editingFinished, GetWidget(), [this] { FinishEdit(true); });
  editor_->show();
  editor_->setFocus(Qt::OtherFocusReason);
  editing_.store(true);
  GetWidget()->update();
}

void EditableList::FinishEdit(bool commit) {
  if (editor_ == nullptr) return;
  QLineEdit* editor = editor_;
  editor_ = nullptr;
  editing_.store(false);
  const int index = edit_index_;
  edit_index_ = -1;
  const std::wstring text = FromQString(editor->text());
  editor->hide();
  editor->deleteLater();
  if (!commit) return;
  LParam data = 0;
  {
    std::lock_guard lock(mutex_);
    if (!IsItemIndex(items_, index)) return;
    items_[index].text = text;
    data = items_[index].data;
  }
  GetWidget()->update();
  Notify(kNotifyEditFinished, data);
}

void EditableList::Paint(QPainter& painter, const QRect& area) {
  std::unique_lock lock(mutex_);
  const std::vector<Item> items = items_;
  const int current = current_;
  const int scroll = scroll_;
  const int row_height = row_height_;
  const std::wstring button_image_name = button_image_;
  const bool has_button = !button_image_.empty();
  const std::wstring item_image_name = item_image_;
  const QFont font = FontLocked();
  const QColor text_color = TextColorLocked(Colors().text);
  const int content = ContentHeightLocked();
  lock.unlock();
  const QPixmap button_image = LoadSkinImage(button_image_name);
  const QPixmap item_image = LoadSkinImage(item_image_name);
  const FlatPalette& colors = Colors();
  painter.setFont(font);
  painter.setClipRect(area);
  const int first = scroll / row_height;
  for (int i = first; i < static_cast<int>(items.size()); ++i) {
    const QRect row(area.x(), area.y() + i * row_height - scroll, area.width(), row_height);
    if (row.top() > area.bottom()) break;
    const QRectF face = QRectF(row).adjusted(2, 2, -2, -2);
    if (i == current) {
      if (!item_image.isNull()) {
        DrawNinePatch(painter, face.toRect(), item_image, 8);
      } else {
        DrawFace(painter, face, 6, colors.surface_alt, Qt::transparent);
        DrawFace(painter, QRectF(face.x(), face.y() + 8, 3, face.height() - 16), 1.5, colors.accent,
                 Qt::transparent);
      }
    } else if (i == hover_row_) {
      DrawFace(painter, face, 6, colors.surface_alt.lighter(103), Qt::transparent);
    }
    const int icon_side = std::min(20, row_height - 16);
    const QRect icon_rect(row.x() + 12, row.center().y() - icon_side / 2, icon_side, icon_side);
    const QPixmap icon = LoadSkinImage(items[i].icon);
    if (!icon.isNull()) {
      DrawCentered(painter, icon_rect, icon);
    } else if (!items[i].icon.empty()) {
      DrawGlyph(painter, icon_rect, Glyph::kProfile,
                i == current ? colors.accent : colors.text_muted);
    }
    const int text_left = items[i].icon.empty() ? row.x() + 12 : icon_rect.right() + 10;
    const int text_right = has_button ? ButtonRect(row).left() - 6 : row.right() - 10;
    painter.setPen(i == current ? colors.accent : text_color);
    if (!(editing_.load() && i == edit_index_)) {
      painter.drawText(QRect(text_left, row.y(), text_right - text_left, row.height()),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetrics(font).elidedText(ToQString(items[i].text), Qt::ElideRight,
                                                     text_right - text_left));
    }
    if (has_button && (i == current || i == hover_row_)) {
      const QRect button = ButtonRect(row);
      if (!button_image.isNull()) {
        DrawCentered(painter, button, button_image);
      } else {
        DrawGlyph(painter, button, ItemButtonGlyph(), colors.text_muted);
      }
    }
  }
  painter.setClipping(false);
  PaintScrollBar(painter, area, content, scroll);
}

void EditableList::OnMousePress(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  int code = 0;
  LParam data = 0;
  {
    std::lock_guard lock(mutex_);
    const int row = RowAt(point.y());
    if (row < 0) return;
    const QRect rect(0, row * row_height_ - scroll_, GetWidget()->width(), row_height_);
    current_ = row;
    data = items_[row].data;
    if (event->button() == Qt::RightButton) {
      code = kNotifyItemButton;
    } else if (event->button() == Qt::LeftButton) {
      code = (!button_image_.empty() && ButtonRect(rect).contains(point)) ? kNotifyItemButton
                                                                          : kNotifyClick;
    }
  }
  if (editing_.load()) FinishEdit(true);
  GetWidget()->update();
  if (code != 0) Notify(code, data);
}

void EditableList::OnMouseDoubleClick(QMouseEvent* event) {
  int row = -1;
  {
    std::lock_guard lock(mutex_);
    if (!edit_on_double_click_) return;
    row = RowAt(event->position().toPoint().y());
  }
  if (row >= 0) OpenEditor(row);
}

void EditableList::OnMouseMove(QMouseEvent* event) {
  int row = -1;
  {
    std::lock_guard lock(mutex_);
    row = RowAt(event->position().toPoint().y());
  }
  if (row != hover_row_) {
    hover_row_ = row;
    GetWidget()->update();
  }
}

void EditableList::OnHoverChanged(bool hovered) {
  if (!hovered) hover_row_ = -1;
}

ProfileList::ProfileList(const ControlInit& init) : EditableList(init) {}

MacroList::MacroList(const ControlInit& init) : EditableList(init) {
  SetRowHeight(36);
  SetEditOnDoubleClick(true);
}

// ---- CRecordList

namespace {
constexpr int kRecordRow = 32;
}  // namespace

CRecordList::CRecordList(const ControlInit& init) : MScrollControl(init) {}

int CRecordList::AddString(const std::wstring& text, int type, int value, int delay) {
  int index = 0;
  ChangeState([&] {
    rows_.push_back(RecordItem{text, type, value, delay});
    index = static_cast<int>(rows_.size()) - 1;
    EnsureRowVisibleLocked(index, kRecordRow);
  });
  return index;
}

int CRecordList::GetCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(rows_.size());
}

int CRecordList::GetCurSel() const {
  std::lock_guard lock(mutex_);
  return current_;
}

void CRecordList::SetCurSel(int index) {
  ChangeState([&] {
    current_ = IsItemIndex(rows_, index) ? index : -1;
    if (current_ >= 0) EnsureRowVisibleLocked(current_, kRecordRow);
  });
}

bool CRecordList::DeleteString(int index) {
  return ChangeState([&] {
    if (!IsItemIndex(rows_, index)) return false;
    EraseItem(rows_, index, current_);
    ClampScrollLocked();
    return true;
  });
}

void CRecordList::ResetContent() {
  ChangeState([&] {
    rows_.clear();
    current_ = -1;
    scroll_ = 0;
  });
}

RecordItem CRecordList::GetRecord(int index) const {
  std::lock_guard lock(mutex_);
  return IsItemIndex(rows_, index) ? rows_[index] : RecordItem();
}

bool CRecordList::SetRecord(int index, const RecordItem& item) {
  return ChangeState([&] {
    if (!IsItemIndex(rows_, index)) return false;
    rows_[index] = item;
    return true;
  });
}

std::vector<RecordItem> CRecordList::GetRecords() const {
  std::lock_guard lock(mutex_);
  return rows_;
}

void CRecordList::UpdateDelayTime(int delay) {
  ChangeState([&] {
    if (rows_.empty()) return false;
    rows_.back().delay = delay;
    return true;
  });
}

bool CRecordList::UpdateDelayTime(int index, int delay) {
  return ChangeState([&] {
    if (!IsItemIndex(rows_, index)) return false;
    rows_[index].delay = delay;
    return true;
  });
}

bool CRecordList::SwapItem(int first, int second) {
  return ChangeState([&] {
    if (!IsItemIndex(rows_, first) || !IsItemIndex(rows_, second)) return false;
    std::swap(rows_[first], rows_[second]);
    return true;
  });
}

int CRecordList::ContentHeightLocked() const {
  return static_cast<int>(rows_.size()) * kRecordRow;
}

int CRecordList::RowAt(int y) const {
  return RowAtLocked(y, kRecordRow, static_cast<int>(rows_.size()));
}

void CRecordList::Paint(QPainter& painter, const QRect& area) {
  std::unique_lock lock(mutex_);
  const std::vector<RecordItem> rows = rows_;
  const int current = current_;
  const int scroll = scroll_;
  const QFont font = FontLocked();
  const QColor text_color = TextColorLocked(Colors().text);
  const int content = ContentHeightLocked();
  lock.unlock();
  const FlatPalette& colors = Colors();
  painter.setFont(font);
  painter.setClipRect(area);
  for (int i = scroll / kRecordRow; i < static_cast<int>(rows.size()); ++i) {
    const QRect row(area.x(), area.y() + i * kRecordRow - scroll, area.width(), kRecordRow);
    if (row.top() > area.bottom()) break;
    if (i == current) {
      DrawFace(painter, QRectF(row).adjusted(2, 1, -2, -1), 5, colors.surface_alt, Qt::transparent);
    } else if (i % 2 == 1) {
      painter.fillRect(row.adjusted(2, 0, -2, 0), colors.window);
    }
    painter.setPen(colors.text_muted);
    painter.drawText(QRect(row.x() + 8, row.y(), 34, row.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(i + 1));
    const QRect icon(row.x() + 52, row.center().y() - 8, 16, 16);
    const int type = rows[i].type;
    const Glyph glyph = type == 1                  ? Glyph::kRecord
                        : (type == 2 || type == 4) ? Glyph::kArrowDown
                                                   : Glyph::kArrowUp;
    DrawGlyph(painter, icon, glyph, type == 1 ? colors.text_muted : colors.accent);
    painter.setPen(i == current ? colors.accent : text_color);
    painter.drawText(QRect(icon.right() + 10, row.y(), row.width() - 190, row.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, ToQString(rows[i].text));
    painter.setPen(colors.text_muted);
    painter.drawText(QRect(row.right() - 100, row.y(), 88, row.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 ms").arg(rows[i].delay));
  }
  painter.setClipping(false);
  PaintScrollBar(painter, area, content, scroll);
}

void CRecordList::OnMousePress(QMouseEvent* event) {
  int row = -1;
  {
    std::lock_guard lock(mutex_);
    row = RowAt(event->position().toPoint().y());
    if (row < 0) return;
    current_ = row;
  }
  GetWidget()->update();
  if (event->button() == Qt::RightButton) {
    Notify(kNotifyItemButton, row);
  } else if (event->button() == Qt::LeftButton) {
    Notify(kNotifyClick, row);
  }
}

// ---- KeyFuncValue

namespace {
constexpr int kFuncCellHeight = 36;
constexpr int kFuncCellMinWidth = 104;
constexpr int kFuncGap = 8;
}  // namespace

KeyFuncValue::KeyFuncValue(const ControlInit& init) : MScrollControl(init) {
  GetWidget()->setMouseTracking(true);
}

void KeyFuncValue::ClearList() {
  ChangeState([&] {
    items_.clear();
    current_ = -1;
    scroll_ = 0;
  });
}

void KeyFuncValue::AddItem(const std::wstring& label, int value, const std::wstring& extra) {
  ChangeState([&] { items_.push_back(Item{label, value, extra}); });
}

int KeyFuncValue::GetItemCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(items_.size());
}

bool KeyFuncValue::SetCurData(int value) {
  return ChangeState([&] {
    const int index = FindItem(items_, [value](const Item& item) { return item.value == value; });
    if (index < 0) return false;
    current_ = index;
    return true;
  });
}

void KeyFuncValue::GetCurValue(int& value, std::wstring& label) const {
  std::lock_guard lock(mutex_);
  if (current_ < 0) {
    value = 0;
    label.clear();
    return;
  }
  value = items_[current_].value;
  label = items_[current_].label;
}

int KeyFuncValue::GetCurData() const {
  std::lock_guard lock(mutex_);
  return current_ >= 0 ? items_[current_].value : 0;
}

void KeyFuncValue::SetAllHeight(int height) {
  ChangeState([&] { all_height_ = std::max(0, height); });
}

int KeyFuncValue::GetAllHeight() const {
  std::lock_guard lock(mutex_);
  return all_height_;
}

std::vector<QRect> KeyFuncValue::LayoutLocked(int width) const {
  const int columns = std::max(1, (width - 8 + kFuncGap) / (kFuncCellMinWidth + kFuncGap));
  const int cell_width = (width - 8 - (columns - 1) * kFuncGap) / columns;
  std::vector<QRect> cells;
  cells.reserve(items_.size());
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const int column = i % columns;
    const int row = i / columns;
    cells.emplace_back(4 + column * (cell_width + kFuncGap), 4 + row * (kFuncCellHeight + kFuncGap),
                       cell_width, kFuncCellHeight);
  }
  return cells;
}

int KeyFuncValue::ContentHeightLocked() const {
  const auto cells = LayoutLocked(GetWidget()->width());
  const int grid = cells.empty() ? 0 : cells.back().bottom() + 5;
  return std::max(grid, all_height_);
}

int KeyFuncValue::ItemAt(const QPoint& point) const {
  const auto cells = LayoutLocked(GetWidget()->width());
  const QPoint content(point.x(), point.y() + scroll_);
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    if (cells[i].contains(content)) return i;
  }
  return -1;
}

void KeyFuncValue::Paint(QPainter& painter, const QRect& area) {
  std::unique_lock lock(mutex_);
  const std::vector<Item> items = items_;
  const auto cells = LayoutLocked(area.width());
  const int current = current_;
  const int scroll = scroll_;
  const int content = ContentHeightLocked();
  const QFont font = FontLocked();
  const QColor text_color = TextColorLocked(Colors().text);
  lock.unlock();
  const FlatPalette& colors = Colors();
  painter.setFont(font);
  painter.setClipRect(area);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const QRect cell = cells[i].translated(area.x(), area.y() - scroll);
    if (cell.bottom() < area.top() || cell.top() > area.bottom()) continue;
    const bool selected = i == current;
    DrawFace(painter, QRectF(cell), 6,
             selected ? colors.accent : (i == hover_item_ ? colors.surface_alt : colors.surface),
             selected ? Qt::transparent : colors.border);
    painter.setPen(selected ? colors.accent_text : text_color);
    painter.drawText(cell.adjusted(6, 0, -6, 0), Qt::AlignCenter,
                     QFontMetrics(font).elidedText(ToQString(items[i].label), Qt::ElideRight,
                                                   cell.width() - 12));
  }
  painter.setClipping(false);
  PaintScrollBar(painter, area, content, scroll);
}

void KeyFuncValue::OnMousePress(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  {
    std::lock_guard lock(mutex_);
    pressed_item_ = ItemAt(event->position().toPoint());
    if (pressed_item_ < 0) return;
    current_ = pressed_item_;
  }
  press_point_ = event->position().toPoint();
  dragging_ = false;
  drag_target_ = 0;
  GetWidget()->update();
}

void KeyFuncValue::OnMouseRelease(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || pressed_item_ < 0) return;
  const int pressed = std::exchange(pressed_item_, -1);
  int value = 0;
  bool on_pressed_item = false;
  {
    std::lock_guard lock(mutex_);
    if (pressed >= static_cast<int>(items_.size())) return;  // the list was refilled
    value = items_[pressed].value;
    on_pressed_item = ItemAt(event->position().toPoint()) == pressed;
  }
  if (dragging_) {
    dragging_ = false;
    GetWidget()->unsetCursor();
    Notify(kNotifyItemDropped, value, DragOver(event));
  } else if (on_pressed_item) {
    Notify(kNotifyClick, value);
  }
}

LResult KeyFuncValue::DragOver(QMouseEvent* event) {
  const QPoint point = GetWidget()->mapTo(GetWidget()->window(), event->position().toPoint());
  drag_target_ = GetWindow() != nullptr ? GetWindow()->SendMessage(kMessageDragOver, 0,
                                                                   DragPoint(point.x(), point.y()))
                                        : 0;
  return drag_target_;
}

void KeyFuncValue::OnMouseMove(QMouseEvent* event) {
  if (pressed_item_ >= 0 && (event->buttons() & Qt::LeftButton) != 0) {
    if (!dragging_ && (event->position().toPoint() - press_point_).manhattanLength() >=
                          QApplication::startDragDistance()) {
      dragging_ = true;
      GetWidget()->setCursor(Qt::DragMoveCursor);
    }
    if (dragging_) {
      DragOver(event);
      return;
    }
  }
  int index = -1;
  QString extra;
  {
    std::lock_guard lock(mutex_);
    index = ItemAt(event->position().toPoint());
    if (index >= 0) extra = ToQString(items_[index].extra);
  }
  if (index == hover_item_) return;
  hover_item_ = index;
  GetWidget()->update();
  if (!extra.isEmpty()) {
    QToolTip::showText(event->globalPosition().toPoint(), extra, GetWidget());
  } else {
    QToolTip::hideText();
  }
}

void KeyFuncValue::OnHoverChanged(bool hovered) {
  if (!hovered) hover_item_ = -1;
}

}  // namespace quorvex
