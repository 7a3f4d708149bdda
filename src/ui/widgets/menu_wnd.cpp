#include "ui/widgets/menu_wnd.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "ui/widgets/flat_painter.h"
#include "ui/widgets/m_window.h"
#include "ui/widgets/skin.h"

namespace quorvex {

namespace {

class MenuPopup : public QWidget {
 public:
  struct Entry {
    QString text;
    unsigned id = 0;
  };

  MenuPopup(MWindow* owner, unsigned message, std::wstring image, std::vector<Entry> entries,
            int item_height)
      : QWidget(owner->GetSafeHwnd(), Qt::Popup | Qt::FramelessWindowHint),
        owner_(owner),
        message_(message),
        image_(std::move(image)),
        entries_(std::move(entries)),
        item_height_(item_height) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    setWindowTitle(QString::fromWCharArray(MenuWnd::kWindowName));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const FlatPalette& colors = Flat();
    const QPixmap background = LoadSkinImage(image_);
    if (!background.isNull()) {
      DrawNinePatch(painter, rect(), background, 10);
    } else {
      DrawFace(painter, QRectF(rect()), 8, colors.surface, colors.border);
    }
    QFont font = ControlFont({}, 13, false);
    painter.setFont(font);
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
      const QRect row(4, 4 + i * item_height_, width() - 8, item_height_);
      if (i == hover_) DrawFace(painter, QRectF(row), 5, colors.surface_alt, Qt::transparent);
      painter.setPen(i == hover_ ? colors.accent : colors.text);
      painter.drawText(row.adjusted(12, 0, -12, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       entries_[i].text);
    }
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    const int row = RowAt(event->position().toPoint());
    if (row != hover_) {
      hover_ = row;
      update();
    }
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!rect().contains(event->position().toPoint())) {
      close();
      return;
    }
    const int row = RowAt(event->position().toPoint());
    if (row < 0) return;
    owner_->PostMessage(message_, 0, static_cast<LParam>(entries_[row].id));
    close();
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) {
      close();
      return;
    }
    QWidget::keyPressEvent(event);
  }

 private:
  int RowAt(const QPoint& point) const {
    const int row = (point.y() - 4) / item_height_;
    if (point.y() < 4 || row < 0 || row >= static_cast<int>(entries_.size())) return -1;
    return row;
  }

  MWindow* const owner_;
  const unsigned message_;
  const std::wstring image_;
  const std::vector<Entry> entries_;
  const int item_height_;
  int hover_ = -1;
};

}  // namespace

bool MenuWnd::Create(MWindow* parent, int x, int y, unsigned message, const std::wstring& image,
                     int item_width, int item_height) {
  if (parent == nullptr || !parent->IsCreated()) return false;
  parent_ = parent;
  position_ = MPoint{x, y};
  message_ = message;
  image_ = image;
  item_width_ = std::max(60, item_width);
  item_height_ = std::max(20, item_height);
  items_.clear();
  return true;
}

void MenuWnd::AddMenu(const std::wstring& text, unsigned id) {
  items_.push_back(Item{text, id});
}

void MenuWnd::Show() {
  if (parent_ == nullptr || items_.empty() || parent_->IsDestroyed()) return;
  std::vector<MenuPopup::Entry> entries;
  for (const Item& item : items_)
    entries.push_back(MenuPopup::Entry{ToQString(item.text), item.id});
  auto* popup = new MenuPopup(parent_, message_, image_, std::move(entries), item_height_);
  popup->setGeometry(position_.x, position_.y, item_width_,
                     static_cast<int>(items_.size()) * item_height_ + 8);
  popup->show();
  popup_ = popup;
}

}  // namespace quorvex
