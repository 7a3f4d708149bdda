#pragma once
// Images of the skin theme and the flat look every control falls back to where an
// image is missing, plus the colour and text conversions the controls share.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <string>

class QPainter;
class QRect;

namespace quorvex {

// An image name relative to the skin folder ("img_button.png", "icon\tab_home.png");
// backslashes are accepted as folder separators. Absolute paths stay as they are.
std::filesystem::path ResolveSkinImage(const std::wstring& image);

// The image, or a null pixmap when the name is empty or the file is missing or
// unreadable. Images are cached by path. GUI thread only.
QPixmap LoadSkinImage(const std::wstring& image);

// Stretches the image over the rectangle.
void DrawStretched(QPainter& painter, const QRect& target, const QPixmap& image);
// Keeps the corners of `margin` pixels and stretches the edges and the middle, so one
// small image serves buttons and boxes of any size.
void DrawNinePatch(QPainter& painter, const QRect& target, const QPixmap& image, int margin);
// Fits the image into the rectangle keeping its proportions, centred; small images are
// not enlarged.
void DrawCentered(QPainter& painter, const QRect& target, const QPixmap& image);

// Colour values (keys, colour buttons) carry red in bits 0..7, green in 8..15 and blue in
// 16..23; area and text colours are alpha-red-green-blue.
QColor ColorFromValue(std::uint32_t value);
std::uint32_t ValueFromColor(const QColor& color);
QColor ColorFromArgb(std::uint32_t argb);

QString ToQString(const std::wstring& text);
std::wstring FromQString(const QString& text);

// Pixel-sized font; an empty face uses the desktop's default family.
QFont ControlFont(const std::wstring& face, int pixel_size, bool bold);
// `font`, made smaller (down to `smallest_pixel_size`) until `text` fits in `width`.
QFont FittingFont(QFont font, const QString& text, int width, int smallest_pixel_size);

// The flat look: a light theme with slate text and a coral accent.
struct FlatPalette {
  QColor window;       // window background
  QColor surface;      // panels, lists, edits
  QColor surface_alt;  // headers, selected rows, button faces
  QColor border;
  QColor text;
  QColor text_muted;
  QColor accent;
  QColor accent_text;  // text on the accent colour
};
const FlatPalette& Flat();

// A palette derived from a window's theme colour pair (background, accent).
FlatPalette PaletteFromPair(std::uint32_t background, std::uint32_t accent);

}  // namespace quorvex
