#pragma once
// Drawing of the flat look: the small pictograms of buttons and tabs and the shapes
// the controls share. The skin generator draws the shipped images with the same
// functions, so a window looks the same with and without its skin.

#include <QColor>
#include <QRectF>

class QPainter;

namespace quorvex {

enum class Glyph {
  kNone,
  kClose,
  kMinimize,
  kSettings,
  kWebsite,
  kSkins,
  kAdd,
  kImport,
  kMore,
  kDelete,
  kFile,
  kHome,
  kLight,
  kKey,
  kMacro,
  kMusic,
  kConfig,
  kUsb,
  kDeviceStatus,
  kCheck,
  kArrowLeft,
  kArrowRight,
  kArrowUp,
  kArrowDown,
  kRecord,
  kProfile,
};

// The pictogram centred in `area`, drawn with lines of `color`.
void DrawGlyph(QPainter& painter, const QRectF& area, Glyph glyph, const QColor& color);

// A rounded face with an optional border (transparent colours draw nothing).
void DrawFace(QPainter& painter, const QRectF& area, qreal radius, const QColor& fill,
              const QColor& border);

// A battery outline with `percent` (0..100, below 0 unknown) filled in.
void DrawBattery(QPainter& painter, const QRectF& area, int percent, bool charging,
                 const QColor& color, const QColor& fill);

// A colour wheel: hue around the centre, saturation from the centre outwards, full
// value. The colour under a point of the wheel, for picking.
void DrawColorWheel(QPainter& painter, const QRectF& area);
QColor ColorWheelAt(const QRectF& area, const QPointF& point);
QPointF ColorWheelPoint(const QRectF& area, const QColor& color);

}  // namespace quorvex
