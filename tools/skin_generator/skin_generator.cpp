// Draws the shipped skin "theme1" and the device pictures of the catalogue, so that no
// binary image is kept in the source tree. Usage:
//   quorvex_skin_generator <output folder> [<icon folder>]
// writes <output>/skins/theme1/... and <output>/device/..., then a stamp file; with an
// icon folder also the application icon in the desktop's sizes,
// <icon folder>/hicolor/<N>x<N>/apps/quorvex.png.
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "gif_writer.h"
#include "ui/widgets/flat_painter.h"
#include "ui/widgets/skin.h"

namespace quorvex::skin {

namespace {

// The palette of the theme: the controls' flat look, so a window looks the same with and
// without its skin, and a few colours of the skin's own.
const QColor kWindow = Flat().window;
const QColor kSurface = Flat().surface;
const QColor kSurfaceAlt = Flat().surface_alt;
const QColor kBorder = Flat().border;
const QColor kText = Flat().text;
const QColor kMuted = Flat().text_muted;
const QColor kAccent = Flat().accent;
const QColor kAccentDeep(0xD9, 0x36, 0x5A);
const QColor kViolet(0x7B, 0x5C, 0xF5);
const QColor kGreen(0x2E, 0xB8, 0x72);

QImage Canvas(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

class Painter : public QPainter {
 public:
  explicit Painter(QImage& image) : QPainter(&image) {
    setRenderHint(QPainter::Antialiasing);
    setRenderHint(QPainter::SmoothPixmapTransform);
    setRenderHint(QPainter::TextAntialiasing);
  }
};

// A gradient from `start` at `from` to `end` at `to`.
QLinearGradient Blend(QPointF from, QPointF to, const QColor& start, const QColor& end) {
  QLinearGradient gradient(from, to);
  gradient.setColorAt(0, start);
  gradient.setColorAt(1, end);
  return gradient;
}

// A soft glow of `color`, `alpha` at the centre fading to nothing at `radius`.
QRadialGradient Glow(QPointF centre, qreal radius, QColor color, int alpha) {
  QRadialGradient glow(centre, radius);
  color.setAlpha(alpha);
  glow.setColorAt(0, color);
  color.setAlpha(0);
  glow.setColorAt(1, color);
  return glow;
}

QImage Glyphed(int size, Glyph glyph, const QColor& color, int inset = 0) {
  QImage image = Canvas(size, size);
  Painter p(image);
  DrawGlyph(p, QRectF(inset, inset, size - 2 * inset, size - 2 * inset), glyph, color);
  return image;
}

QImage Card(int size, qreal radius, const QColor& fill, const QColor& border) {
  QImage image = Canvas(size, size);
  Painter p(image);
  DrawFace(p, QRectF(0, 0, size, size), radius, fill, border);
  return image;
}

QImage MainBackground() {
  QImage image = Canvas(1400, 788);
  Painter p(image);
  p.fillRect(image.rect(), Blend(QPointF(0, 0), QPointF(0, 788), QColor(0xF8, 0xF9, 0xFC),
                                 QColor(0xEC, 0xEF, 0xF5)));
  // Two soft glows in the accent colours, far from the controls.
  p.fillRect(image.rect(), Glow(QPointF(1330, 40), 520, kAccent, 46));
  p.fillRect(image.rect(), Glow(QPointF(760, 820), 560, kViolet, 30));
  // The header band.
  p.fillRect(QRect(0, 0, 1400, 70), QColor(255, 255, 255, 200));
  return image;
}

QImage Logo() {
  QImage image = Canvas(80, 80);
  Painter p(image);
  p.setPen(Qt::NoPen);
  p.setBrush(Blend(QPointF(0, 0), QPointF(80, 80), kAccent, kViolet));
  p.drawRoundedRect(QRectF(2, 2, 76, 76), 20, 20);
  // A "V" made of two keycap-like strokes.
  QPen pen(Qt::white, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({QPointF(22, 24), QPointF(40, 58), QPointF(58, 24)}));
  return image;
}

// The application icon, a keycap with the logo's mark on its face, at `size` pixels:
// the picture of packaging/quorvex.svg, on its 256 grid.
QImage AppIcon(int size) {
  QImage image = Canvas(size, size);
  Painter p(image);
  p.scale(size / 256.0, size / 256.0);
  p.setPen(Qt::NoPen);
  p.setBrush(Blend(QPointF(16, 16), QPointF(240, 240), kAccentDeep, QColor(0x5A, 0x3F, 0xD1)));
  p.drawRoundedRect(QRectF(16, 16, 224, 224), 52, 52);
  p.setBrush(Blend(QPointF(44, 28), QPointF(212, 188), kAccent, kViolet));
  p.drawRoundedRect(QRectF(44, 28, 168, 160), 32, 32);
  p.setPen(QPen(Qt::white, 24, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({QPointF(90, 72), QPointF(128, 144), QPointF(166, 72)}));
  return image;
}

QImage KeycapShade() {
  QImage image = Canvas(40, 40);
  Painter p(image);
  QLinearGradient shade(0, 0, 0, 40);
  shade.setColorAt(0, QColor(255, 255, 255, 60));
  shade.setColorAt(0.45, QColor(255, 255, 255, 0));
  shade.setColorAt(0.8, QColor(0, 0, 0, 0));
  shade.setColorAt(1, QColor(0, 0, 0, 70));
  p.setPen(Qt::NoPen);
  p.setBrush(shade);
  p.drawRoundedRect(QRectF(0, 0, 40, 40), 5, 5);
  p.setPen(QPen(QColor(255, 255, 255, 50), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(0.5, 0.5, 39, 39), 5, 5);
  return image;
}

QImage Button(const QColor& top, const QColor& bottom) {
  QImage image = Canvas(48, 36);
  Painter p(image);
  p.setPen(Qt::NoPen);
  p.setBrush(Blend(QPointF(0, 0), QPointF(0, 36), top, bottom));
  p.drawRoundedRect(QRectF(0, 0, 48, 36), 6, 6);
  return image;
}

QImage KeyboardPlate() {
  QImage image = Canvas(850, 330);
  Painter p(image);
  p.setPen(QPen(kBorder, 1));
  p.setBrush(
      Blend(QPointF(0, 0), QPointF(0, 330), QColor(0xFF, 0xFF, 0xFD), QColor(0xF1, 0xF3, 0xF6)));
  p.drawRoundedRect(QRectF(0.5, 0.5, 849, 329), 18, 18);
  p.setPen(QPen(QColor(255, 255, 255, 220), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(2.5, 2.5, 845, 325), 16, 16);
  return image;
}

// A keyboard seen from above, ANSI rows in key units: a positive number is a key of
// that width, a negative one a gap; 't' marks a key two rows tall. The number pad of the
// full-size board follows the '|' of each row.
struct KeyRow {
  std::vector<qreal> main;
  std::vector<qreal> pad;
  std::vector<int> tall_pad;  // indices into pad of keys two rows tall
};

const std::vector<KeyRow>& AnsiRows() {
  static const std::vector<KeyRow> rows = {
      {{1, -1, 1, 1, 1, 1, -0.5, 1, 1, 1, 1, -0.5, 1, 1, 1, 1, -0.25, 1, 1, 1}, {}, {}},
      {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, -0.25, 1, 1, 1}, {1, 1, 1, 1}, {}},
      {{1.5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1.5, -0.25, 1, 1, 1}, {1, 1, 1, 1}, {3}},
      {{1.75, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2.25}, {1, 1, 1}, {}},
      {{2.25, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2.75, -1.25, 1}, {1, 1, 1, 1}, {3}},
      {{1.25, 1.25, 1.25, 6.25, 1.25, 1.25, 1.25, 1.25, -0.25, 1, 1, 1}, {2, 1}, {}},
  };
  return rows;
}

QImage DevicePicture(bool full_size, bool connected) {
  QImage image = Canvas(260, 120);
  Painter p(image);
  constexpr qreal kMainUnits = 18.25;
  constexpr qreal kPadUnits = 4.25;
  const qreal units = full_size ? kMainUnits + kPadUnits : kMainUnits;
  const qreal unit = 248.0 / 22.5;
  const qreal width = units * unit + 12;
  const qreal height = 6.5 * unit + 12;
  const QRectF plate((260 - width) / 2, (120 - height) / 2, width, height);
  const QLinearGradient body = Blend(plate.topLeft(), plate.bottomLeft(), QColor(0x34, 0x44, 0x55),
                                     QColor(0x22, 0x2D, 0x38));
  p.setPen(Qt::NoPen);
  p.setBrush(connected ? QBrush(body) : QBrush(QColor(0xA7, 0xAF, 0xB9)));
  p.drawRoundedRect(plate, 8, 8);
  const QLinearGradient glow = Blend(plate.topLeft(), plate.bottomRight(), kAccent, kViolet);
  p.setBrush(connected ? QBrush(glow) : QBrush(QColor(0xD6, 0xDB, 0xE1)));
  const auto& rows = AnsiRows();
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const qreal y = plate.top() + 6 + (r == 0 ? 0 : (r + 0.5) * unit);
    auto draw_keys = [&](const std::vector<qreal>& keys, qreal x, const std::vector<int>& tall) {
      for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        const qreal w = keys[i];
        if (w < 0) {
          x += -w * unit;
          continue;
        }
        const bool is_tall = std::find(tall.begin(), tall.end(), i) != tall.end();
        p.drawRoundedRect(QRectF(x + 0.8, y + 0.8, w * unit - 1.6, (is_tall ? 2 : 1) * unit - 1.6),
                          1.5, 1.5);
        x += w * unit;
      }
    };
    draw_keys(rows[r].main, plate.left() + 6, {});
    if (full_size)
      draw_keys(rows[r].pad, plate.left() + 6 + (kMainUnits + 0.25) * unit, rows[r].tall_pad);
  }
  return image;
}

QImage Palette() {
  QImage image = Canvas(200, 200);
  Painter p(image);
  DrawColorWheel(p, QRectF(0, 0, 200, 200));
  return image;
}

std::vector<QImage> LoadingFrames(std::vector<QColor>& palette) {
  // White face, light track, accent arc, and the blends antialiasing produces.
  const QColor track(0xE3, 0xE7, 0xEE);
  palette = {Qt::white, track, kAccent, kBorder};
  for (int i = 1; i < 48; ++i) {
    const qreal t = i / 48.0;
    auto mix = [t](const QColor& a, const QColor& b) {
      return QColor(static_cast<int>(a.red() + (b.red() - a.red()) * t),
                    static_cast<int>(a.green() + (b.green() - a.green()) * t),
                    static_cast<int>(a.blue() + (b.blue() - a.blue()) * t));
    };
    palette.push_back(mix(Qt::white, kAccent));
    palette.push_back(mix(Qt::white, track));
    palette.push_back(mix(track, kAccent));
  }
  std::vector<QImage> frames;
  constexpr int kFrames = 24;
  for (int frame = 0; frame < kFrames; ++frame) {
    QImage image = Canvas(100, 100);
    Painter p(image);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0, 0, 100, 100), 13, 13);
    const QRectF ring(28, 28, 44, 44);
    p.setPen(QPen(track, 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ring);
    p.setPen(QPen(kAccent, 6, Qt::SolidLine, Qt::RoundCap));
    const int start = -frame * (360 / kFrames);
    p.drawArc(ring, start * 16, 100 * 16);
    frames.push_back(image);
  }
  return frames;
}

struct Output {
  std::filesystem::path file;  // relative to the output folder
  std::function<QImage()> draw;
};

bool IsOpaque(const QImage& image) {
  if (!image.hasAlphaChannel()) return true;
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      if (qAlpha(line[x]) != 255) return false;
    }
  }
  return true;
}

bool Save(const std::filesystem::path& file, const QImage& image) {
  std::filesystem::create_directories(file.parent_path());
  QImageWriter writer(QString::fromStdString(file.string()));
  // A picture without transparency is stored without an alpha channel: it decodes
  // faster and is drawn by copying instead of blending.
  if (!writer.write(IsOpaque(image) ? image.convertToFormat(QImage::Format_RGB32) : image)) {
    std::fprintf(stderr, "skin generator: cannot write %s: %s\n", file.c_str(),
                 writer.errorString().toLocal8Bit().constData());
    return false;
  }
  return true;
}

}  // namespace

int Generate(const std::filesystem::path& output, const std::filesystem::path& icons) {
  const std::filesystem::path theme = std::filesystem::path("skins") / "theme1";
  const std::vector<Output> outputs = {
      // Frame of the main window.
      {theme / "main_bkg.png", MainBackground},
      {theme / "img_leftarea.png",
       [] { return Card(36, 0, QColor(255, 255, 255, 235), Qt::transparent); }},
      {theme / "logo" / "logo.png", Logo},
      {theme / "main_sysbtn_close.png", [] { return Glyphed(32, Glyph::kClose, kText, 7); }},
      {theme / "main_sysbtn_min.png", [] { return Glyphed(32, Glyph::kMinimize, kText, 7); }},
      {theme / "main_sysbtn_setting.png", [] { return Glyphed(32, Glyph::kSettings, kText, 7); }},
      {theme / "main_sysbtn_website.png", [] { return Glyphed(32, Glyph::kWebsite, kText, 7); }},
      {theme / "main_sysbtn_skins.png", [] { return Glyphed(32, Glyph::kSkins, kText, 7); }},
      {theme / "icon" / "icon_devicestatus.png",
       [] { return Glyphed(16, Glyph::kDeviceStatus, kGreen); }},
      {theme / "icon" / "usb_mode.png", [] { return Glyphed(24, Glyph::kUsb, kText); }},
      {theme / "img_area1.png", [] { return Card(48, 12, kWindow, QColor(0xE3, 0xE7, 0xEE)); }},
      {theme / "icon" / "icon_file.png", [] { return Glyphed(20, Glyph::kFile, Qt::white); }},
      {theme / "img_key_bkg.png", KeycapShade},
      {theme / "img_tab_item.png",
       [] { return Card(48, 8, kSurfaceAlt, QColor(0xDD, 0xE2, 0xEA)); }},
      {theme / "icon" / "tab_home.png", [] { return Glyphed(24, Glyph::kHome, kText); }},
      {theme / "icon" / "tab_light.png", [] { return Glyphed(24, Glyph::kLight, kText); }},
      {theme / "icon" / "tab_customkey.png", [] { return Glyphed(24, Glyph::kKey, kText); }},
      {theme / "icon" / "tab_macro.png", [] { return Glyphed(24, Glyph::kMacro, kText); }},
      {theme / "icon" / "tab_config.png", [] { return Glyphed(24, Glyph::kConfig, kText); }},
      {theme / "img_btn_addprofile.png", [] { return Glyphed(26, Glyph::kAdd, kText, 3); }},
      {theme / "img_btn_inportprofile.png", [] { return Glyphed(26, Glyph::kImport, kText, 3); }},
      {theme / "img_profile_more.png", [] { return Glyphed(24, Glyph::kMore, kMuted); }},
      {theme / "icon" / "icon_profile.png", [] { return Glyphed(20, Glyph::kProfile, kMuted); }},
      {theme / "keyboard" / "kb_bkg.png", KeyboardPlate},
      // Dialogs.
      {theme / "bk_msgbox.png", [] { return Card(96, 12, kSurface, kBorder); }},
      {theme / "img_button.png", [] { return Button(kAccent, kAccentDeep); }},
      {theme / "img_button2.png", [] { return Card(48, 6, kSurface, kBorder); }},
      {theme / "icon" / "icon_add.png", [] { return Glyphed(20, Glyph::kAdd, kAccent); }},
      {theme / "imglist_del.png", [] { return Glyphed(20, Glyph::kDelete, kMuted); }},
      {theme / "loading.png", [] { return Card(102, 14, kSurface, kBorder); }},
      {theme / "img_menu.png", [] { return Card(48, 8, kSurface, kBorder); }},
      {theme / "img_palette.png", Palette},
      // Device pictures of the catalogue.
      {"device/k104_connected.png", [] { return DevicePicture(true, true); }},
      {"device/k104_disconnected.png", [] { return DevicePicture(true, false); }},
      {"device/k87_connected.png", [] { return DevicePicture(false, true); }},
      {"device/k87_disconnected.png", [] { return DevicePicture(false, false); }},
  };
  bool ok = true;
  for (const Output& item : outputs) ok = Save(output / item.file, item.draw()) && ok;

  // The tray and window icon, and the desktop's icons of the application.
  ok = Save(output / theme / "DeviceDriver.ico", AppIcon(32)) && ok;
  if (!icons.empty()) {
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
      const std::string folder = std::to_string(size) + "x" + std::to_string(size);
      ok = Save(icons / "hicolor" / folder / "apps" / "quorvex.png", AppIcon(size)) && ok;
    }
  }

  std::vector<QColor> palette;
  const std::vector<QImage> frames = LoadingFrames(palette);
  if (!WriteAnimatedGif(output / theme / "loading.gif", frames, palette, 4)) {
    std::fprintf(stderr, "skin generator: cannot write loading.gif\n");
    ok = false;
  }
  if (!ok) return 1;
  std::ofstream(output / theme / ".generated") << "theme1\n";
  return 0;
}

}  // namespace quorvex::skin

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: quorvex_skin_generator <output folder> [<icon folder>]\n");
    return 2;
  }
  QGuiApplication application(argc, argv);
  return quorvex::skin::Generate(argv[1], argc == 3 ? argv[2] : std::filesystem::path());
}
