#include "ui/widgets/check_controls.h"

#include <QPainter>
#include <typeinfo>
#include <utility>

#include "ui/widgets/m_dialog.h"
#include "ui/widgets/skin.h"

namespace quorvex {

// ---- MCheckControl

MCheckControl::MCheckControl(const ControlInit& init) : MClickControl(init) {}

void MCheckControl::SetCheck(bool check) {
  ChangeState([&] { check_ = check; });
  if (check && IsExclusive()) UncheckOthersInGroup();
}

bool MCheckControl::GetCheck() const {
  std::lock_guard lock(mutex_);
  return check_;
}

void MCheckControl::SetGroupName(const std::wstring& group) {
  std::lock_guard lock(mutex_);
  group_ = group;
}

std::wstring MCheckControl::GetGroupName() const {
  std::lock_guard lock(mutex_);
  return group_;
}

bool MCheckControl::SameGroup(const MCheckControl& other) const {
  if (typeid(other) != typeid(*this)) return false;
  const std::wstring group = GetGroupName();
  const std::wstring other_group = other.GetGroupName();
  if (!group.empty()) return group == other_group;
  // Nameless radio buttons group with their siblings; nameless colour buttons stand alone.
  return other_group.empty() && typeid(*this) == typeid(CRadioButton) &&
         other.GetParentWidget() == GetParentWidget();
}

void MCheckControl::UncheckOthersInGroup() {
  MDialog* window = GetWindow();
  if (window == nullptr) return;
  for (MControl* control : window->GetControls()) {
    auto* other = dynamic_cast<MCheckControl*>(control);
    if (other == nullptr || other == this || !SameGroup(*other)) continue;
    other->ChangeState([other] { return std::exchange(other->check_, false); });
  }
}

void MCheckControl::OnClicked() {
  bool check = false;
  {
    std::lock_guard lock(mutex_);
    check_ = CheckAfterClick(check_);
    check = check_;
  }
  if (check && IsExclusive()) UncheckOthersInGroup();
  GetWidget()->update();
  Notify(kNotifyClick);
}

// ---- CSwitchButton

CSwitchButton::CSwitchButton(const ControlInit& init) : MCheckControl(init) {}

void CSwitchButton::SetImages(const std::wstring& on, const std::wstring& off) {
  ChangeState([&] {
    on_image_ = on;
    off_image_ = off;
  });
}

void CSwitchButton::Paint(QPainter& painter, const QRect& area) {
  std::unique_lock lock(mutex_);
  const bool check = check_;
  const std::wstring image_name = check ? on_image_ : off_image_;
  lock.unlock();
  const QPixmap pixmap = LoadSkinImage(image_name);
  if (!pixmap.isNull()) {
    DrawCentered(painter, area, pixmap);
    return;
  }
  const FlatPalette& colors = Colors();
  const qreal height = std::min<qreal>(area.height(), area.width() / 1.8);
  const QRectF track(area.x() + (area.width() - height * 1.8) / 2,
                     area.y() + (area.height() - height) / 2, height * 1.8, height);
  DrawFace(painter, track, height / 2,
           StateShade(check ? colors.accent : colors.border, hovered_, pressed_), Qt::transparent);
  const qreal knob = height - 4;
  const qreal x = check ? track.right() - knob - 2 : track.left() + 2;
  DrawFace(painter, QRectF(x, track.top() + 2, knob, knob), knob / 2, Qt::white, Qt::transparent);
}

// ---- CCheckButton

CCheckButton::CCheckButton(const ControlInit& init) : MCheckControl(init) {}

void CCheckButton::Paint(QPainter& painter, const QRect& area) {
  std::unique_lock lock(mutex_);
  const bool check = check_;
  const std::wstring image_name = image_;
  const QString text = ToQString(title_);
  const QFont font = FontLocked();
  const QColor color = TextColorLocked(Colors().text);
  lock.unlock();
  const QPixmap pixmap = LoadSkinImage(image_name);
  const FlatPalette& colors = Colors();
  const int side = std::min(area.height(), 18);
  const QRect box(area.x() + 1, area.center().y() - side / 2, side, side);
  if (!pixmap.isNull()) {
    DrawStretched(painter, box, pixmap);
    if (check) DrawGlyph(painter, box, Glyph::kCheck, colors.accent);
  } else {
    DrawFace(painter, box, 4, check ? colors.accent : colors.surface,
             check ? Qt::transparent : StateShade(colors.border, false, hovered_));
    if (check) DrawGlyph(painter, box, Glyph::kCheck, colors.accent_text);
  }
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(area.adjusted(side + 8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
}

// ---- CRadioButton

CRadioButton::CRadioButton(const ControlInit& init) : MCheckControl(init) {}

void CRadioButton::Paint(QPainter& painter, const QRect& area) {
  std::unique_lock lock(mutex_);
  const bool check = check_;
  const std::wstring image_name = image_;
  const Glyph glyph = glyph_;
  const QString text = ToQString(title_);
  const QFont font = FontLocked();
  const QColor color = TextColorLocked(Colors().text);
  lock.unlock();
  const QPixmap pixmap = LoadSkinImage(image_name);
  const FlatPalette& colors = Colors();
  if (text.isEmpty() && (!pixmap.isNull() || glyph != Glyph::kNone)) {
    DrawFace(painter, area, 6,
             check ? colors.accent : StateShade(colors.surface, hovered_, pressed_),
             check ? Qt::transparent : colors.border);
    const QRect inner = area.adjusted(4, 4, -4, -4);
    if (!pixmap.isNull()) {
      DrawCentered(painter, inner, pixmap);
    } else {
      DrawGlyph(painter, inner, glyph, check ? colors.accent_text : colors.text);
    }
    return;
  }
  const int side = std::min(area.height(), 18);
  const QRectF mark(area.x() + 1, area.center().y() - side / 2.0, side, side);
  if (!pixmap.isNull()) {
    DrawStretched(painter, mark.toRect(), pixmap);
  } else {
    DrawFace(painter, mark, side / 2.0, colors.surface,
             check ? colors.accent : StateShade(colors.border, false, hovered_));
  }
  if (check) {
    const qreal dot = side * 0.28;
    DrawFace(painter, QRectF(mark.center().x() - dot, mark.center().y() - dot, dot * 2, dot * 2),
             dot, colors.accent, Qt::transparent);
  }
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(area.adjusted(side + 8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
}

// ---- CColorButton

CColorButton::CColorButton(const ControlInit& init) : MCheckControl(init) {}

void CColorButton::SetColor(std::uint32_t color) {
  ChangeState([&] { color_ = color & 0x00FFFFFFu; });
}

std::uint32_t CColorButton::GetColor() const {
  std::lock_guard lock(mutex_);
  return color_;
}

void CColorButton::Paint(QPainter& painter, const QRect& area) {
  std::unique_lock lock(mutex_);
  const QColor color = ColorFromValue(color_);
  const bool check = check_;
  lock.unlock();
  const FlatPalette& colors = Colors();
  const QRectF outer = QRectF(area).adjusted(1, 1, -1, -1);
  if (check || hovered_) {
    DrawFace(painter, outer, 6, Qt::transparent, check ? colors.accent : colors.border);
  }
  DrawFace(painter, outer.adjusted(3, 3, -3, -3), 4, color, colors.border);
}

}  // namespace quorvex
