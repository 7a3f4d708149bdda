#include "ui/widgets/flat_painter.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorvex {

namespace {

// Glyphs are drawn on a 24 x 24 grid scaled into the largest centred square.
class GlyphCanvas {
 public:
  GlyphCanvas(QPainter& painter, const QRectF& area, const QColor& color) : painter_(painter) {
    const qreal side = std::min(area.width(), area.height());
    painter_.save();
    painter_.translate(area.center().x() - side / 2, area.center().y() - side / 2);
    painter_.scale(side / 24.0, side / 24.0);
    QPen pen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    color_ = color;
  }
  ~GlyphCanvas() { painter_.restore(); }
  QPainter& p() { return painter_; }
  void Fill() { painter_.setBrush(color_); }
  void NoFill() { painter_.setBrush(Qt::NoBrush); }

 private:
  QPainter& painter_;
  QColor color_;
};

void Gear(QPainter& p) {
  QPainterPath path;
  constexpr int kTeeth = 8;
  for (int i = 0; i < kTeeth * 2; ++i) {
    const qreal angle = i * std::numbers::pi / kTeeth;
    const qreal r0 = (i % 2 == 0) ? 9.5 : 7.2;
    const qreal a0 = angle - std::numbers::pi / (kTeeth * 2) * 0.6;
    const qreal a1 = angle + std::numbers::pi / (kTeeth * 2) * 0.6;
    const QPointF p0(12 + r0 * std::cos(a0), 12 + r0 * std::sin(a0));
    const QPointF p1(12 + r0 * std::cos(a1), 12 + r0 * std::sin(a1));
    if (i == 0) {
      path.moveTo(p0);
    } else {
      path.lineTo(p0);
    }
    path.lineTo(p1);
  }
  path.closeSubpath();
  p.drawPath(path);
  p.drawEllipse(QPointF(12, 12), 3, 3);
}

}  // namespace

void DrawGlyph(QPainter& painter, const QRectF& area, Glyph glyph, const QColor& color) {
  if (glyph == Glyph::kNone || area.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  {
    GlyphCanvas canvas(painter, area, color);
    QPainter& p = canvas.p();
    switch (glyph) {
      case Glyph::kNone:
        break;
      case Glyph::kClose:
        p.drawLine(QPointF(7, 7), QPointF(17, 17));
        p.drawLine(QPointF(17, 7), QPointF(7, 17));
        break;
      case Glyph::kMinimize:
        p.drawLine(QPointF(6.5, 12), QPointF(17.5, 12));
        break;
      case Glyph::kSettings:
        Gear(p);
        break;
      case Glyph::kWebsite:
        p.drawEllipse(QPointF(12, 12), 8, 8);
        p.drawEllipse(QPointF(12, 12), 3.5, 8);
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        break;
      case Glyph::kSkins: {
        QPainterPath path;
        path.moveTo(12, 4);
        path.cubicTo(6, 4, 3.5, 9, 4.5, 13);
        path.cubicTo(5.5, 17.5, 9.5, 20, 12.5, 20);
        path.cubicTo(14.5, 20, 14.5, 17.5, 13.5, 16.5);
        path.cubicTo(12.5, 15.2, 13.5, 13.5, 15.5, 13.8);
        path.cubicTo(18.5, 14.2, 20, 12.5, 20, 10.5);
        path.cubicTo(20, 6.5, 16.5, 4, 12, 4);
        p.drawPath(path);
        canvas.Fill();
        p.drawEllipse(QPointF(8.5, 11), 1.2, 1.2);
        p.drawEllipse(QPointF(11, 7.8), 1.2, 1.2);
        p.drawEllipse(QPointF(15, 8.5), 1.2, 1.2);
        break;
      }
      case Glyph::kAdd:
        p.drawLine(QPointF(12, 5.5), QPointF(12, 18.5));
        p.drawLine(QPointF(5.5, 12), QPointF(18.5, 12));
        break;
      case Glyph::kImport:
        p.drawLine(QPointF(12, 4), QPointF(12, 14.5));
        p.drawPolyline(QPolygonF({QPointF(8, 10.5), QPointF(12, 14.5), QPointF(16, 10.5)}));
        p.drawPolyline(
            QPolygonF({QPointF(5, 14), QPointF(5, 19), QPointF(19, 19), QPointF(19, 14)}));
        break;
      case Glyph::kMore:
        canvas.Fill();
        p.drawEllipse(QPointF(6.5, 12), 1.3, 1.3);
        p.drawEllipse(QPointF(12, 12), 1.3, 1.3);
        p.drawEllipse(QPointF(17.5, 12), 1.3, 1.3);
        break;
      case Glyph::kDelete:
        p.drawLine(QPointF(5, 7), QPointF(19, 7));
        p.drawLine(QPointF(10, 4.5), QPointF(14, 4.5));
        p.drawPolyline(
            QPolygonF({QPointF(7, 7), QPointF(8, 19.5), QPointF(16, 19.5), QPointF(17, 7)}));
        p.drawLine(QPointF(10.5, 10.5), QPointF(10.5, 16));
        p.drawLine(QPointF(13.5, 10.5), QPointF(13.5, 16));
        break;
      case Glyph::kFile:
        p.drawPolygon(QPolygonF({QPointF(6, 3.5), QPointF(14, 3.5), QPointF(18, 7.5),
                                 QPointF(18, 20.5), QPointF(6, 20.5)}));
        p.drawPolyline(QPolygonF({QPointF(14, 3.5), QPointF(14, 7.5), QPointF(18, 7.5)}));
        p.drawLine(QPointF(9, 12), QPointF(15, 12));
        p.drawLine(QPointF(9, 15.5), QPointF(15, 15.5));
        break;
      case Glyph::kHome:
        p.drawPolyline(QPolygonF({QPointF(4, 11.5), QPointF(12, 4.5), QPointF(20, 11.5)}));
        p.drawPolyline(QPolygonF(
            {QPointF(6.5, 10), QPointF(6.5, 19.5), QPointF(17.5, 19.5), QPointF(17.5, 10)}));
        p.drawPolyline(QPolygonF(
            {QPointF(10.3, 19.5), QPointF(10.3, 14), QPointF(13.7, 14), QPointF(13.7, 19.5)}));
        break;
      case Glyph::kLight:
        p.drawEllipse(QPointF(12, 12), 4, 4);
        for (int i = 0; i < 8; ++i) {
          const qreal a = i * std::numbers::pi / 4;
          p.drawLine(QPointF(12 + 6.5 * std::cos(a), 12 + 6.5 * std::sin(a)),
                     QPointF(12 + 9 * std::cos(a), 12 + 9 * std::sin(a)));
        }
        break;
      case Glyph::kKey:
        p.drawRoundedRect(QRectF(3.5, 6.5, 17, 11), 2, 2);
        p.drawLine(QPointF(7, 10), QPointF(8, 10));
        p.drawLine(QPointF(11.5, 10), QPointF(12.5, 10));
        p.drawLine(QPointF(16, 10), QPointF(17, 10));
        p.drawLine(QPointF(8, 14), QPointF(16, 14));
        break;
      case Glyph::kMacro:
        p.drawRoundedRect(QRectF(4, 4, 16, 16), 3, 3);
        p.drawPolyline(QPolygonF({QPointF(7.5, 16), QPointF(7.5, 8.5), QPointF(12, 13),
                                  QPointF(16.5, 8.5), QPointF(16.5, 16)}));
        break;
      case Glyph::kMusic:
        p.drawLine(QPointF(9.5, 17), QPointF(9.5, 6));
        p.drawLine(QPointF(9.5, 6), QPointF(18, 4.5));
        p.drawLine(QPointF(18, 4.5), QPointF(18, 15));
        canvas.Fill();
        p.drawEllipse(QPointF(7.2, 17.2), 2.4, 2);
        p.drawEllipse(QPointF(15.7, 15.2), 2.4, 2);
        break;
      case Glyph::kConfig:
        p.drawLine(QPointF(5, 7), QPointF(19, 7));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        p.drawLine(QPointF(5, 17), QPointF(19, 17));
        canvas.Fill();
        p.drawEllipse(QPointF(9, 7), 1.8, 1.8);
        p.drawEllipse(QPointF(15, 12), 1.8, 1.8);
        p.drawEllipse(QPointF(10.5, 17), 1.8, 1.8);
        break;
      case Glyph::kUsb:
        p.drawLine(QPointF(12, 3.5), QPointF(12, 18));
        p.drawPolyline(QPolygonF({QPointF(9.5, 6.5), QPointF(12, 3.5), QPointF(14.5, 6.5)}));
        p.drawPolyline(QPolygonF({QPointF(12, 14), QPointF(7, 11), QPointF(7, 8.5)}));
        p.drawPolyline(QPolygonF({QPointF(12, 12), QPointF(17, 9.5), QPointF(17, 7.5)}));
        canvas.Fill();
        p.drawEllipse(QPointF(12, 19), 2, 2);
        break;
      case Glyph::kDeviceStatus:
        canvas.Fill();
        p.drawEllipse(QPointF(12, 12), 5, 5);
        break;
      case Glyph::kCheck:
        p.drawPolyline(QPolygonF({QPointF(5.5, 12.5), QPointF(10, 17), QPointF(18.5, 7.5)}));
        break;
      case Glyph::kArrowLeft:
        p.drawPolyline(QPolygonF({QPointF(14.5, 6), QPointF(8.5, 12), QPointF(14.5, 18)}));
        break;
      case Glyph::kArrowRight:
        p.drawPolyline(QPolygonF({QPointF(9.5, 6), QPointF(15.5, 12), QPointF(9.5, 18)}));
        break;
      case Glyph::kArrowUp:
        p.drawPolyline(QPolygonF({QPointF(6, 14.5), QPointF(12, 8.5), QPointF(18, 14.5)}));
        break;
      case Glyph::kArrowDown:
        p.drawPolyline(QPolygonF({QPointF(6, 9.5), QPointF(12, 15.5), QPointF(18, 9.5)}));
        break;
      case Glyph::kRecord:
        p.drawEllipse(QPointF(12, 12), 8, 8);
        canvas.Fill();
        p.drawEllipse(QPointF(12, 12), 4, 4);
        break;
      case Glyph::kProfile:
        p.drawEllipse(QPointF(12, 8.5), 3.8, 3.8);
        p.drawArc(QRectF(5, 13.5, 14, 12), 0, 180 * 16);
        break;
    }
  }
  painter.restore();
}

void DrawFace(QPainter& painter, const QRectF& area, qreal radius, const QColor& fill,
              const QColor& border) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(border.alpha() > 0 ? QPen(border, 1) : QPen(Qt::NoPen));
  painter.setBrush(fill.alpha() > 0 ? QBrush(fill) : QBrush(Qt::NoBrush));
  const QRectF r = border.alpha() > 0 ? area.adjusted(0.5, 0.5, -0.5, -0.5) : area;
  painter.drawRoundedRect(r, radius, radius);
  painter.restore();
}

void DrawBattery(QPainter& painter, const QRectF& area, int percent, bool charging,
                 const QColor& color, const QColor& fill) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal h = std::min(area.height(), area.width() / 2.2);
  const qreal w = h * 2.0;
  const QRectF body(area.center().x() - w / 2, area.center().y() - h / 2, w - h * 0.18, h);
  painter.setPen(QPen(color, 1.4));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(body, h * 0.18, h * 0.18);
  painter.setBrush(color);
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(body.right() + 1, body.center().y() - h * 0.2, h * 0.14, h * 0.4),
                          1, 1);
  if (percent > 0) {
    const QRectF inner = body.adjusted(2.5, 2.5, -2.5, -2.5);
    QRectF level = inner;
    level.setWidth(inner.width() * std::clamp(percent, 0, 100) / 100.0);
    painter.setBrush(percent <= 15 ? QColor(0xE5, 0x48, 0x4D) : fill);
    painter.drawRoundedRect(level, 1.2, 1.2);
  }
  if (charging) {
    QPainterPath bolt;
    const QPointF c = body.center();
    const qreal s = h * 0.45;
    bolt.moveTo(c.x() + s * 0.15, c.y() - s);
    bolt.lineTo(c.x() - s * 0.45, c.y() + s * 0.15);
    bolt.lineTo(c.x() - s * 0.02, c.y() + s * 0.15);
    bolt.lineTo(c.x() - s * 0.15, c.y() + s);
    bolt.lineTo(c.x() + s * 0.45, c.y() - s * 0.15);
    bolt.lineTo(c.x() + s * 0.02, c.y() - s * 0.15);
    bolt.closeSubpath();
    painter.setBrush(color);
    painter.drawPath(bolt);
  }
  painter.restore();
}

void DrawColorWheel(QPainter& painter, const QRectF& area) {
  const qreal side = std::min(area.width(), area.height());
  const QRectF circle(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // Hue runs counter-clockwise from red at three o'clock, as ColorWheelAt reads it.
  QConicalGradient hue(circle.center(), 0);
  for (int i = 0; i <= 12; ++i) {
    hue.setColorAt(i / 12.0, QColor::fromHsv((i * 30) % 360, 255, 255));
  }
  painter.setBrush(hue);
  painter.drawEllipse(circle);
  QRadialGradient white(circle.center(), side / 2);
  white.setColorAt(0, QColor(255, 255, 255, 255));
  white.setColorAt(1, QColor(255, 255, 255, 0));
  painter.setBrush(white);
  painter.drawEllipse(circle);
  painter.restore();
}

QColor ColorWheelAt(const QRectF& area, const QPointF& point) {
  const qreal radius = std::min(area.width(), area.height()) / 2;
  if (radius <= 0) return QColor(Qt::white);
  const QPointF d = point - area.center();
  const qreal distance = std::hypot(d.x(), d.y());
  qreal angle = std::atan2(-d.y(), d.x()) * 180 / std::numbers::pi;
  if (angle < 0) angle += 360;
  const int saturation = static_cast<int>(std::round(std::min(distance / radius, 1.0) * 255));
  return QColor::fromHsv(static_cast<int>(angle) % 360, saturation, 255);
}

QPointF ColorWheelPoint(const QRectF& area, const QColor& color) {
  const qreal radius = std::min(area.width(), area.height()) / 2;
  const int hue = std::max(color.hsvHue(), 0);
  const qreal distance = radius * color.hsvSaturation() / 255.0;
  const qreal angle = hue * std::numbers::pi / 180;
  return area.center() + QPointF(distance * std::cos(angle), -distance * std::sin(angle));
}

}  // namespace quorvex
