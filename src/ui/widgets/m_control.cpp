#include "ui/widgets/m_control.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QWheelEvent>
#include <utility>

#include "ui/widgets/m_dialog.h"
#include "ui/widgets/skin.h"

namespace quorvex {

ControlView::ControlView(MControl* control, QWidget* parent) : QWidget(parent), control_(control) {}

ControlView::~ControlView() {
  control_->view_.store(nullptr);
}

void ControlView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!isEnabled()) painter.setOpacity(0.45);
  control_->Paint(painter, rect());
}

void ControlView::mousePressEvent(QMouseEvent* event) {
  control_->OnMousePress(event);
}
void ControlView::mouseReleaseEvent(QMouseEvent* event) {
  control_->OnMouseRelease(event);
}
void ControlView::mouseMoveEvent(QMouseEvent* event) {
  control_->OnMouseMove(event);
}
void ControlView::mouseDoubleClickEvent(QMouseEvent* event) {
  control_->OnMouseDoubleClick(event);
}
void ControlView::wheelEvent(QWheelEvent* event) {
  control_->OnWheel(event);
}

void ControlView::enterEvent(QEnterEvent*) {
  control_->hovered_ = true;
  control_->OnHoverChanged(true);
  update();
}

void ControlView::leaveEvent(QEvent*) {
  control_->hovered_ = false;
  control_->pressed_ = false;
  control_->OnHoverChanged(false);
  update();
}

void ControlView::resizeEvent(QResizeEvent*) {
  control_->OnResized();
}

MControl::MControl(const ControlInit& init)
    : rect_(init.rect),
      title_(init.title),
      window_(init.window),
      id_(init.id),
      parent_widget_(init.parent_widget),
      view_(new ControlView(this, init.parent_widget)) {
  GetWidget()->setAttribute(Qt::WA_Hover);
}

MControl::~MControl() {
  // The window destroys its controls before its own widget, children before their
  // containers, so the view is normally still there; deleting it drops its queued
  // updates.
  delete view_.exchange(nullptr);
}

void MControl::SetVisible(bool visible) {
  ChangeState([&] { return std::exchange(visible_, visible) != visible; });
}

bool MControl::IsVisible() const {
  std::lock_guard lock(mutex_);
  return visible_;
}

void MControl::SetEnabled(bool enabled) {
  ChangeState([&] { return std::exchange(enabled_, enabled) != enabled; });
}

bool MControl::IsEnabled() const {
  std::lock_guard lock(mutex_);
  return enabled_;
}

void MControl::SetRect(int left, int top, int right, int bottom) {
  SetRect(MRect{left, top, right, bottom});
}

void MControl::SetRect(const MRect& rect) {
  ChangeState([&] { rect_ = rect; });
}

MRect MControl::GetRect() const {
  std::lock_guard lock(mutex_);
  return rect_;
}

void MControl::SetTooltip(const std::wstring& tooltip) {
  ChangeState([&] { tooltip_ = tooltip; });
}

std::wstring MControl::GetTooltip() const {
  std::lock_guard lock(mutex_);
  return tooltip_;
}

void MControl::SetTitle(const std::wstring& title) {
  ChangeState([&] { title_ = title; });
}

std::wstring MControl::GetTitle() const {
  std::lock_guard lock(mutex_);
  return title_;
}

void MControl::SetFont(const std::wstring& face, int pixel_size, bool bold) {
  ChangeState([&] {
    font_face_ = face;
    font_size_ = pixel_size;
    font_bold_ = bold;
  });
}

void MControl::SetTextColor(std::uint32_t argb) {
  ChangeState([&] { text_color_ = argb; });
}

void MControl::SetImage(const std::wstring& image) {
  ChangeState([&] { image_ = image; });
}

std::wstring MControl::GetImage() const {
  std::lock_guard lock(mutex_);
  return image_;
}

void MControl::UpdateControl(bool, bool) {
  Invalidate();
}

void MControl::BringToTop() {
  RunOnGui([this] {
    if (ControlView* view = view_.load()) view->raise();
  });
}

void MControl::Invalidate() {
  ControlView* view = view_.load();
  if (view == nullptr || sync_pending_.exchange(true)) return;
  QMetaObject::invokeMethod(
      view,
      [this] {
        sync_pending_.store(false);
        SyncView();
      },
      Qt::QueuedConnection);
}

bool MControl::OnGuiThread() const {
  const QCoreApplication* app = QCoreApplication::instance();
  return app == nullptr || QThread::currentThread() == app->thread();
}

void MControl::RunOnGui(std::function<void()> action) {
  ControlView* view = view_.load();
  if (view == nullptr) return;
  if (OnGuiThread()) {
    action();
  } else {
    QMetaObject::invokeMethod(view, std::move(action), Qt::QueuedConnection);
  }
}

void MControl::Notify(int code, LParam param, LParam extra) {
  if (window_ != nullptr) window_->DispatchControlEvent(id_, code, param, extra);
}

void MControl::SyncView() {
  ControlView* view = view_.load();
  if (view == nullptr) return;
  MRect rect;
  bool visible = false;
  bool enabled = false;
  QString tooltip;
  {
    std::lock_guard lock(mutex_);
    rect = rect_;
    visible = visible_;
    enabled = enabled_;
    tooltip = ToQString(tooltip_);
  }
  const QRect geometry(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
  if (view->geometry() != geometry) view->setGeometry(geometry);
  if (view->isEnabled() != enabled) view->setEnabled(enabled);
  if (view->toolTip() != tooltip) view->setToolTip(tooltip);
  OnSync();
  if (view->isHidden() == visible) view->setVisible(visible);
  view->update();
}

void MControl::Paint(QPainter&, const QRect&) {}
// A control that takes no input passes the mouse on to its container, so dragging the
// window by a picture or a label works.
void MControl::OnMousePress(QMouseEvent* event) {
  event->ignore();
}
void MControl::OnMouseRelease(QMouseEvent* event) {
  event->ignore();
}
void MControl::OnMouseMove(QMouseEvent* event) {
  event->ignore();
}
void MControl::OnMouseDoubleClick(QMouseEvent* event) {
  event->ignore();
}
void MControl::OnWheel(QWheelEvent* event) {
  event->ignore();
}
void MControl::OnHoverChanged(bool) {}
void MControl::OnSync() {}
void MControl::OnResized() {}

const FlatPalette& MControl::Colors() const {
  return window_ != nullptr ? window_->Palette() : Flat();
}

QFont MControl::FontLocked() const {
  return ControlFont(font_face_, font_size_, font_bold_);
}

QColor MControl::TextColorLocked(const QColor& fallback) const {
  return text_color_ == 0 ? fallback : ColorFromArgb(text_color_);
}

}  // namespace quorvex
