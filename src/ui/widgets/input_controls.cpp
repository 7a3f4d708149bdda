#include "ui/widgets/input_controls.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

#include "ui/widgets/item_list.h"
#include "ui/widgets/skin.h"

namespace quorvex {

// ---- MEdit

class MEdit::Field : public QLineEdit {
 public:
  Field(MEdit* edit, QWidget* parent) : QLineEdit(parent), edit_(edit) {
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
  }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    edit_->OnFocusChanged(true);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    edit_->OnFocusChanged(false);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      clearFocus();  // ends editing the way a click elsewhere does
      return;
    }
    QLineEdit::keyPressEvent(event);
  }

 private:
  MEdit* const edit_;
};

MEdit::MEdit(const ControlInit& init) : MControl(init) {
  field_ = new Field(this, GetWidget());
  QObject::connect(field_, &QLineEdit::textEdited, GetWidget(),
                   [this](const QString& text) { OnUserEdited(text); });
  GetWidget()->setCursor(Qt::IBeamCursor);
  OnResized();
}

std::wstring MEdit::GetEditText() const {
  return GetTitle();
}

void MEdit::SetEditText(const std::wstring& text) {
  SetTitle(text);
}

void MEdit::SetNumberOnly(bool numbers) {
  ChangeState([&] { numbers_ = numbers; });
}

void MEdit::SetLimitText(int characters) {
  ChangeState([&] { limit_ = std::max(0, characters); });
}

void MEdit::SetReadOnly(bool read_only) {
  ChangeState([&] { read_only_ = read_only; });
}

void MEdit::SetPlaceholder(const std::wstring& text) {
  ChangeState([&] { placeholder_ = text; });
}

void MEdit::SetFocus() {
  RunOnGui([this] { field_->setFocus(Qt::OtherFocusReason); });
}

bool MEdit::HasFocus() const {
  return focused_.load();
}

void MEdit::OnUserEdited(const QString& text) {
  {
    std::lock_guard lock(mutex_);
    title_ = FromQString(text);
  }
  Notify(kNotifyEditChanged);
}

void MEdit::OnFocusChanged(bool focused) {
  if (focused_.exchange(focused) == focused) return;
  GetWidget()->update();
  Notify(focused ? kNotifyFocusGained : kNotifyEditFinished);
}

void MEdit::OnResized() {
  field_->setGeometry(GetWidget()->rect().adjusted(8, 1, -8, -1));
}

void MEdit::OnSync() {
  std::unique_lock lock(mutex_);
  const QString text = ToQString(title_);
  const QFont font = FontLocked();
  const QColor color = TextColorLocked(Colors().text);
  const bool numbers = numbers_;
  const int limit = limit_;
  const bool read_only = read_only_;
  const QString placeholder = ToQString(placeholder_);
  lock.unlock();
  const QSignalBlocker blocker(field_);
  if (field_->text() != text) field_->setText(text);
  field_->setFont(font);
  QPalette palette = field_->palette();
  palette.setColor(QPalette::Text, color);
  palette.setColor(QPalette::Highlight, Colors().accent);
  field_->setPalette(palette);
  field_->setMaxLength(limit > 0 ? limit : 32767);
  field_->setReadOnly(read_only);
  field_->setPlaceholderText(placeholder);
  const bool has_validator = field_->validator() != nullptr;
  if (numbers && !has_validator) {
    field_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), field_));
  } else if (!numbers && has_validator) {
    field_->setValidator(nullptr);
  }
}

void MEdit::Paint(QPainter& painter, const QRect& area) {
  const QPixmap pixmap = LoadSkinImage(GetImage());
  const FlatPalette& colors = Colors();
  if (!pixmap.isNull()) {
    DrawNinePatch(painter, area, pixmap, 6);
    if (focused_.load()) DrawFace(painter, area, 6, Qt::transparent, colors.accent);
    return;
  }
  DrawFace(painter, area, 6, colors.surface,
           focused_.load() ? colors.accent : (hovered_ ? colors.text_muted : colors.border));
}

// ---- MComboBox

MComboBox::MComboBox(const ControlInit& init) : MControl(init) {
  GetWidget()->setCursor(Qt::PointingHandCursor);
}

int MComboBox::AddItem(const std::wstring& text, LParam data) {
  int index = 0;
  ChangeState([&] {
    items_.push_back(Item{text, data});
    index = static_cast<int>(items_.size()) - 1;
  });
  return index;
}

void MComboBox::DelAllItems() {
  ChangeState([&] {
    items_.clear();
    current_ = -1;
  });
}

bool MComboBox::DeleteItem(int index) {
  return ChangeState([&] {
    if (!IsItemIndex(items_, index)) return false;
    EraseItem(items_, index, current_);
    return true;
  });
}

int MComboBox::GetItemCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(items_.size());
}

LParam MComboBox::GetCurData() const {
  std::lock_guard lock(mutex_);
  return current_ >= 0 ? items_[current_].data : -1;
}

int MComboBox::GetCurSel() const {
  std::lock_guard lock(mutex_);
  return current_;
}

bool MComboBox::SelectData(LParam data) {
  return ChangeState([&] {
    const int index = FindItem(items_, [data](const Item& item) { return item.data == data; });
    if (index < 0) return false;
    current_ = index;
    return true;
  });
}

void MComboBox::SetCurSel(int index) {
  ChangeState([&] { current_ = IsItemIndex(items_, index) ? index : -1; });
}

LParam MComboBox::GetItemData(int index) const {
  std::lock_guard lock(mutex_);
  return IsItemIndex(items_, index) ? items_[index].data : -1;
}

std::wstring MComboBox::GetItemText(int index) const {
  std::lock_guard lock(mutex_);
  return IsItemIndex(items_, index) ? items_[index].text : std::wstring();
}

std::wstring MComboBox::GetCurText() const {
  std::lock_guard lock(mutex_);
  return current_ >= 0 ? items_[current_].text : std::wstring();
}

bool MComboBox::SetItemText(int index, const std::wstring& text) {
  return ChangeState([&] {
    if (!IsItemIndex(items_, index)) return false;
    items_[index].text = text;
    return true;
  });
}

void MComboBox::Paint(QPainter& painter, const QRect& area) {
  std::unique_lock lock(mutex_);
  const std::wstring image_name = image_;
  const QString text = current_ >= 0 ? ToQString(items_[current_].text) : QString();
  const QFont font = FontLocked();
  const QColor color = TextColorLocked(Colors().text);
  lock.unlock();
  const QPixmap pixmap = LoadSkinImage(image_name);
  const FlatPalette& colors = Colors();
  if (!pixmap.isNull()) {
    DrawNinePatch(painter, area, pixmap, 6);
  } else {
    DrawFace(painter, area, 6, colors.surface, hovered_ ? colors.text_muted : colors.border);
    const int side = std::min(area.height() - 8, 16);
    DrawGlyph(painter, QRectF(area.right() - side - 8, area.center().y() - side / 2.0, side, side),
              Glyph::kArrowDown, colors.text_muted);
  }
  painter.setFont(font);
  painter.setPen(color);
  const QRect text_area = area.adjusted(10, 0, -30, 0);
  painter.drawText(text_area, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(font).elidedText(text, Qt::ElideRight, text_area.width()));
}

void MComboBox::OnMousePress(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) ShowPopup();
}

void MComboBox::ShowPopup() {
  std::vector<Item> items;
  int current = -1;
  QFont font;
  {
    std::lock_guard lock(mutex_);
    items = items_;
    current = current_;
    font = FontLocked();
  }
  if (items.empty()) return;
  const FlatPalette& colors = Colors();
  auto* menu = new QMenu(GetWidget());
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setFont(font);
  menu->setMinimumWidth(GetWidget()->width());
  menu->setStyleSheet(
      QStringLiteral("QMenu { background: %1; border: 1px solid %2; padding: 4px; }"
                     "QMenu::item { color: %3; padding: 6px 12px; border-radius: 4px; }"
                     "QMenu::item:selected { background: %4; }"
                     "QMenu::item:checked { color: %5; }")
          .arg(colors.surface.name(), colors.border.name(), colors.text.name(),
               colors.surface_alt.name(), colors.accent.name()));
  for (int index = 0; index < static_cast<int>(items.size()); ++index) {
    QAction* action = menu->addAction(ToQString(items[index].text));
    action->setCheckable(true);
    action->setChecked(index == current);
    QObject::connect(action, &QAction::triggered, GetWidget(),
                     [this, index] { ChooseFromPopup(index); });
  }
  menu->popup(GetWidget()->mapToGlobal(QPoint(0, GetWidget()->height() + 2)));
}

void MComboBox::ChooseFromPopup(int index) {
  LParam data = 0;
  {
    std::lock_guard lock(mutex_);
    if (!IsItemIndex(items_, index)) return;
    current_ = index;
    data = items_[index].data;
  }
  GetWidget()->update();
  Notify(kNotifyClick, data);
}

}  // namespace quorvex
