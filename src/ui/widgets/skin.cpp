#include "ui/widgets/skin.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QRect>
#include <algorithm>

#include "app/paths.h"
#include "app/utf8.h"
#include "ui/widgets/skin_preload.h"

namespace quorvex {

std::filesystem::path ResolveSkinImage(const std::wstring& image) {
  if (image.empty()) return {};
  std::wstring name = image;
  std::replace(name.begin(), name.end(), L'\\', L'/');
  std::filesystem::path path(ToUtf8(name));
  if (path.is_absolute()) return path;
  return SkinFolder() / path;
}

QPixmap LoadSkinImage(const std::wstring& image) {
  // Only the GUI thread paints, so the cache needs no lock. Misses are cached too: a
  // skin does not change while the program runs, and a control repaints often.
  static QHash<QString, QPixmap> cache;
  const auto path = ResolveSkinImage(image);
  if (path.empty()) return {};
  const QString key = SkinImageKey(path);
  auto found = cache.find(key);
  if (found != cache.end()) return *found;
  std::optional<QImage> decoded = TakePreloadedSkinImage(key);
  if (!decoded) decoded = DecodeSkinImage(key);
  QPixmap pixmap = QPixmap::fromImage(std::move(*decoded));
  cache.insert(key, pixmap);
  return pixmap;
}

void DrawStretched(QPainter& painter, const QRect& target, const QPixmap& image) {
  if (image.isNull() || target.isEmpty()) return;
  painter.drawPixmap(target, image);
}

void DrawNinePatch(QPainter& painter, const QRect& target, const QPixmap& image, int margin) {
  if (image.isNull() || target.isEmpty()) return;
  const int w = image.width();
  const int h = image.height();
  int m = std::min({margin, w / 2, h / 2, target.width() / 2, target.height() / 2});
  if (m <= 0 || (target.size() == image.size())) {
    painter.drawPixmap(target, image);
    return;
  }
  const int tw = target.width();
  const int th = target.height();
  const int x = target.x();
  const int y = target.y();
  struct Piece {
    QRect to, from;
  };
  const Piece pieces[] = {
      {{x, y, m, m}, {0, 0, m, m}},
      {{x + m, y, tw - 2 * m, m}, {m, 0, w - 2 * m, m}},
      {{x + tw - m, y, m, m}, {w - m, 0, m, m}},
      {{x, y + m, m, th - 2 * m}, {0, m, m, h - 2 * m}},
      {{x + m, y + m, tw - 2 * m, th - 2 * m}, {m, m, w - 2 * m, h - 2 * m}},
      {{x + tw - m, y + m, m, th - 2 * m}, {w - m, m, m, h - 2 * m}},
      {{x, y + th - m, m, m}, {0, h - m, m, m}},
      {{x + m, y + th - m, tw - 2 * m, m}, {m, h - m, w - 2 * m, m}},
      {{x + tw - m, y + th - m, m, m}, {w - m, h - m, m, m}},
  };
  for (const Piece& piece : pieces) {
    if (!piece.to.isEmpty() && !piece.from.isEmpty())
      painter.drawPixmap(piece.to, image, piece.from);
  }
}

void DrawCentered(QPainter& painter, const QRect& target, const QPixmap& image) {
  if (image.isNull() || target.isEmpty()) return;
  QSize size = image.size();
  if (size.width() > target.width() || size.height() > target.height()) {
    size.scale(target.size(), Qt::KeepAspectRatio);
  }
  const QRect place(target.x() + (target.width() - size.width()) / 2,
                    target.y() + (target.height() - size.height()) / 2, size.width(),
                    size.height());
  painter.drawPixmap(place, image);
}

QColor ColorFromValue(std::uint32_t value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

std::uint32_t ValueFromColor(const QColor& color) {
  return static_cast<std::uint32_t>(color.red()) |
         (static_cast<std::uint32_t>(color.green()) << 8) |
         (static_cast<std::uint32_t>(color.blue()) << 16);
}

QColor ColorFromArgb(std::uint32_t argb) {
  return QColor(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                static_cast<int>(argb & 0xFF), static_cast<int>((argb >> 24) & 0xFF));
}

QString ToQString(const std::wstring& text) {
  return QString::fromStdWString(text);
}

std::wstring FromQString(const QString& text) {
  return text.toStdWString();
}

QFont ControlFont(const std::wstring& face, int pixel_size, bool bold) {
  QFont font;
  if (!face.empty()) font.setFamilies({ToQString(face), font.family()});
  font.setPixelSize(pixel_size > 0 ? pixel_size : 13);
  font.setBold(bold);
  return font;
}

QFont FittingFont(QFont font, const QString& text, int width, int smallest_pixel_size) {
  while (font.pixelSize() > smallest_pixel_size &&
         QFontMetrics(font).horizontalAdvance(text) > width) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  return font;
}

const FlatPalette& Flat() {
  static const FlatPalette palette{QColor(0xF4, 0xF6, 0xFA), QColor(0xFF, 0xFF, 0xFF),
                                   QColor(0xE9, 0xEC, 0xF4), QColor(0xD5, 0xDA, 0xE3),
                                   QColor(0x3A, 0x4E, 0x60), QColor(0x85, 0x93, 0xA3),
                                   QColor(0xF7, 0x4C, 0x6C), QColor(0xFF, 0xFF, 0xFF)};
  return palette;
}

FlatPalette PaletteFromPair(std::uint32_t background, std::uint32_t accent) {
  FlatPalette palette = Flat();
  const QColor back = ColorFromValue(background);
  const bool dark = back.lightness() < 128;
  palette.window = back;
  palette.accent = ColorFromValue(accent);
  if (dark) {
    palette.surface = back.lighter(160);
    palette.surface_alt = back.lighter(220);
    palette.border = back.lighter(300);
    palette.text = QColor(0xE8, 0xEC, 0xF2);
    palette.text_muted = QColor(0xA0, 0xA8, 0xB4);
    // A light accent on a dark window reads best with dark text on it.
    palette.accent_text = palette.accent.lightness() > 150 ? back : QColor(Qt::white);
  }
  return palette;
}

}  // namespace quorvex
