#include "ui/widgets/value_controls.h"

#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "ui/widgets/skin.h"

namespace quorvex {

// ---- MSlider

namespace {
constexpr int kKnob = 16;
}  // namespace

MSlider::MSlider(const ControlInit& init) : MControl(init) {
  GetWidget()->setCursor(Qt::PointingHandCursor);
}

void MSlider::SetRange(int minimum, int maximum) {
  ChangeState([&] {
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    position_ = std::clamp(position_, minimum_, maximum_);
  });
}

void MSlider::SetStep(int step) {
  std::lock_guard lock(mutex_);
  step_ = std::max(1, step);
}

void MSlider::SetProgress(int position) {
  ChangeState([&] { position_ = std::clamp(position, minimum_, maximum_); });
}

int MSlider::GetProgress() const {
  std::lock_guard lock(mutex_);
  return position_;
}

int MSlider::GetMinimum() const {
  std::lock_guard lock(mutex_);
  return minimum_;
}

int MSlider::GetMaximum() const {
  std::lock_guard lock(mutex_);
  return maximum_;
}

int MSlider::PositionAt(int x, int width) const {
  const int usable = std::max(1, width - kKnob);
  const int from_knob_centre = x - kKnob / 2;  // whole pixels
  const double fraction = std::clamp(from_knob_centre / static_cast<double>(usable), 0.0, 1.0);
  const int raw = minimum_ + static_cast<int>(std::lround(fraction * (maximum_ - minimum_)));
  const int stepped = minimum_ + (raw - minimum_ + step_ / 2) / step_ * step_;
  return std::clamp(stepped, minimum_, maximum_);
}

void MSlider::FollowPointer(int x) {
  {
    std::lock_guard lock(mutex_);
    position_ = PositionAt(x, GetWidget()->width());
  }
  GetWidget()->update();
}

void MSlider::Paint(QPainter& painter, const QRect& area) {
  std::unique_lock lock(mutex_);
  const double span = std::max(1, maximum_ - minimum_);
  const double fraction = (position_ - minimum_) / span;
  lock.unlock();
  const FlatPalette& colors = Colors();
  const qreal track_height = 4;
  const qreal usable = area.width() - kKnob;
  const QRectF track(area.x() + kKnob / 2.0, area.center().y() - track_height / 2, usable,
                     track_height);
  DrawFace(painter, track, 2, colors.surface_alt.darker(104), Qt::transparent);
  DrawFace(painter, QRectF(track.x(), track.y(), usable * fraction, track_height), 2, colors.accent,
           Qt::transparent);
  const qreal x = area.x() + usable * fraction;
  const QRectF knob(x, area.center().y() - kKnob / 2.0, kKnob, kKnob);
  DrawFace(painter, knob, kKnob / 2.0, Qt::white, StateShade(colors.accent, hovered_, dragging_));
  DrawFace(painter, knob.adjusted(5, 5, -5, -5), 3, colors.accent, Qt::transparent);
}

void MSlider::OnMousePress(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  FollowPointer(event->position().toPoint().x());
}

void MSlider::OnMouseMove(QMouseEvent* event) {
  if (dragging_) FollowPointer(event->position().toPoint().x());
}

void MSlider::OnMouseRelease(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return;
  dragging_ = false;
  GetWidget()->update();
  Notify(kNotifyClick, GetProgress());
}

void MSlider::OnWheel(QWheelEvent* event) {
  const int steps = event->angleDelta().y() / 120;
  if (steps == 0) return;
  int before = 0;
  int after = 0;
  {
    std::lock_guard lock(mutex_);
    before = position_;
    position_ = std::clamp(position_ + steps * step_, minimum_, maximum_);
    after = position_;
  }
  GetWidget()->update();
  if (before != after) Notify(kNotifyClick, after);
}

// ---- MProgress

MProgress::MProgress(const ControlInit& init) : MControl(init) {}

void MProgress::SetRange(int minimum, int maximum) {
  ChangeState([&] {
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    value_ = std::clamp(value_, minimum_, maximum_);
  });
}

void MProgress::SetProgress(int value) {
  ChangeState([&] { value_ = std::clamp(value, minimum_, maximum_); });
}

int MProgress::GetProgress() const {
  std::lock_guard lock(mutex_);
  return value_;
}

double MProgress::GetFraction() const {
  std::lock_guard lock(mutex_);
  if (maximum_ == minimum_) return 0;
  return (value_ - minimum_) / static_cast<double>(maximum_ - minimum_);
}

void MProgress::Paint(QPainter& painter, const QRect& area) {
  const double fraction = GetFraction();
  const QPixmap pixmap = LoadSkinImage(GetImage());
  const FlatPalette& colors = Colors();
  const QRectF bar =
      QRectF(area).adjusted(0, area.height() / 2.0 - 5, 0, -(area.height() / 2.0 - 5));
  const qreal radius = bar.height() / 2;
  DrawFace(painter, bar, radius, colors.surface_alt.darker(104), Qt::transparent);
  QRectF filled = bar;
  filled.setWidth(bar.width() * fraction);
  if (filled.width() <= 0) return;
  if (!pixmap.isNull()) {
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(filled, radius, radius);
    painter.setClipPath(clip);
    DrawStretched(painter, bar.toRect(), pixmap);
    painter.restore();
  } else {
    DrawFace(painter, filled, radius, colors.accent, Qt::transparent);
  }
}

// ---- BatteryCtrl

BatteryCtrl::BatteryCtrl(const ControlInit& init) : MControl(init) {}

void BatteryCtrl::SetBattery(int percent, bool charging) {
  ChangeState([&] {
    percent_ = std::min(percent, 100);
    charging_ = charging;
  });
}

int BatteryCtrl::GetBattery() const {
  std::lock_guard lock(mutex_);
  return percent_;
}

bool BatteryCtrl::IsCharging() const {
  std::lock_guard lock(mutex_);
  return charging_;
}

void BatteryCtrl::Paint(QPainter& painter, const QRect& area) {
  std::unique_lock lock(mutex_);
  const int percent = percent_;
  const bool charging = charging_;
  const std::wstring icon_name = image_;
  const QFont font = FontLocked();
  const QColor color = TextColorLocked(Colors().text);
  lock.unlock();
  const QPixmap icon = LoadSkinImage(icon_name);
  const FlatPalette& colors = Colors();
  int x = area.x();
  const int side = std::min(area.height(), 16);
  const QRect dot(x, area.center().y() - side / 2, side, side);
  const QColor status = percent >= 0 ? QColor(0x2E, 0xB8, 0x72) : colors.text_muted;
  if (!icon.isNull()) {
    DrawCentered(painter, dot, icon);
  } else {
    DrawGlyph(painter, dot, Glyph::kDeviceStatus, status);
  }
  x += side + 6;
  const QRectF battery(x, area.y(), std::min(34, area.width() - (x - area.x())), area.height());
  DrawBattery(painter, battery, percent, charging, colors.text_muted, QColor(0x2E, 0xB8, 0x72));
  x += static_cast<int>(battery.width()) + 6;
  painter.setFont(font);
  painter.setPen(color);
  const QString text = percent >= 0 ? QString::number(percent) + '%' : QStringLiteral("--");
  painter.drawText(QRect(x, area.y(), area.right() - x, area.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
}

// ---- CGifPicture

CGifPicture::CGifPicture(const ControlInit& init) : MControl(init) {}

CGifPicture::~CGifPicture() = default;

void CGifPicture::Start() {
  ChangeState([&] { running_ = true; });
}

void CGifPicture::Stop() {
  ChangeState([&] { running_ = false; });
}

bool CGifPicture::IsRunning() const {
  std::lock_guard lock(mutex_);
  return running_;
}

void CGifPicture::OnSync() {
  std::unique_lock lock(mutex_);
  const bool running = running_;
  const std::wstring image = image_;
  lock.unlock();
  if (image != movie_image_) {
    movie_.reset();
    movie_image_ = image;
    const auto path = ResolveSkinImage(image);
    std::error_code error;
    if (!path.empty() && std::filesystem::is_regular_file(path, error)) {
      auto movie = std::make_unique<QMovie>(QString::fromStdString(path.string()));
      if (movie->isValid()) {
        QObject::connect(movie.get(), &QMovie::frameChanged, GetWidget(),
                         [this] { GetWidget()->update(); });
        movie_ = std::move(movie);
      }
    }
  }
  if (movie_) {
    if (running && movie_->state() != QMovie::Running) movie_->start();
    if (!running && movie_->state() == QMovie::Running) movie_->setPaused(true);
  }
  if (spinner_ == nullptr) {
    spinner_ = new QTimer(GetWidget());
    QObject::connect(spinner_, &QTimer::timeout, GetWidget(), [this] {
      spinner_angle_ = (spinner_angle_ + 12) % 360;
      GetWidget()->update();
    });
  }
  const bool spin = running && !movie_;
  if (spin && !spinner_->isActive()) spinner_->start(33);
  if (!spin && spinner_->isActive()) spinner_->stop();
}

void CGifPicture::Paint(QPainter& painter, const QRect& area) {
  if (movie_) {
    DrawCentered(painter, area, movie_->currentPixmap());
    return;
  }
  const FlatPalette& colors = Colors();
  const qreal side = std::min(area.width(), area.height()) * 0.56;
  const QRectF ring(area.center().x() - side / 2 + 0.5, area.center().y() - side / 2 + 0.5, side,
                    side);
  painter.setPen(QPen(colors.surface_alt.darker(106), side * 0.11, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(ring);
  painter.setPen(QPen(colors.accent, side * 0.11, Qt::SolidLine, Qt::RoundCap));
  painter.drawArc(ring, -spinner_angle_ * 16, 100 * 16);
}

// ---- CirclePalette

CirclePalette::CirclePalette(const ControlInit& init) : MControl(init), marker_(-1, -1) {
  GetWidget()->setCursor(Qt::CrossCursor);
}

void CirclePalette::SetColor(std::uint32_t color) {
  {
    std::lock_guard lock(mutex_);
    color_ = color & 0x00FFFFFFu;
  }
  // The marker goes back to the colour's own place before the redraw.
  RunOnGui([this] { marker_ = QPointF(-1, -1); });
  Invalidate();
}

std::uint32_t CirclePalette::GetColor() const {
  std::lock_guard lock(mutex_);
  return color_;
}

QRectF CirclePalette::WheelArea() const {
  return QRectF(GetWidget()->rect()).adjusted(2, 2, -2, -2);
}

void CirclePalette::Paint(QPainter& painter, const QRect&) {
  std::unique_lock lock(mutex_);
  const std::wstring image_name = image_;
  const QColor color = ColorFromValue(color_);
  lock.unlock();
  const QPixmap pixmap = LoadSkinImage(image_name);
  const QRectF wheel = WheelArea();
  if (!pixmap.isNull()) {
    DrawStretched(painter, wheel.toRect(), pixmap);
  } else {
    DrawColorWheel(painter, wheel);
  }
  const QPointF point = marker_.x() >= 0 ? marker_ : ColorWheelPoint(wheel, color);
  painter.setBrush(color);
  painter.setPen(QPen(Qt::white, 2));
  painter.drawEllipse(point, 6, 6);
  painter.setPen(QPen(QColor(0, 0, 0, 90), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(point, 7.5, 7.5);
}

void CirclePalette::PickAt(const QPointF& point) {
  const QRectF wheel = WheelArea();
  const qreal radius = std::min(wheel.width(), wheel.height()) / 2;
  QPointF d = point - wheel.center();
  const qreal distance = std::hypot(d.x(), d.y());
  if (distance > radius && distance > 0) d *= radius / distance;
  const QPointF inside = wheel.center() + d;
  QColor picked;
  const QImage& image = PickingPixels();
  if (!image.isNull()) {
    const int x = static_cast<int>((inside.x() - wheel.x()) * image.width() / wheel.width());
    const int y = static_cast<int>((inside.y() - wheel.y()) * image.height() / wheel.height());
    if (!image.valid(x, y) || qAlpha(image.pixel(x, y)) < 128) return;
    picked = QColor(image.pixel(x, y));
  } else {
    picked = ColorWheelAt(wheel, inside);
  }
  {
    std::lock_guard guard(mutex_);
    color_ = ValueFromColor(picked);
  }
  marker_ = inside;
  GetWidget()->update();
  Notify(kNotifyPaletteColor, static_cast<LParam>(ValueFromColor(picked)));
}

const QImage& CirclePalette::PickingPixels() {
  const std::wstring image = GetImage();
  if (image != picking_image_) {
    picking_image_ = image;
    picking_pixels_ = LoadSkinImage(image).toImage();
  }
  return picking_pixels_;
}

void CirclePalette::OnMousePress(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  PickAt(event->position());
}

void CirclePalette::OnMouseMove(QMouseEvent* event) {
  if (dragging_) PickAt(event->position());
}

void CirclePalette::OnMouseRelease(QMouseEvent*) {
  dragging_ = false;
}

}  // namespace quorvex
