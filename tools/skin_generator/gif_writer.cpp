#include "gif_writer.h"

#include <cstdint>
#include <fstream>

namespace quorvex::skin {

namespace {

constexpr int kTransparentIndex = 255;
constexpr int kMinCodeSize = 8;
constexpr int kClearCode = 1 << kMinCodeSize;
constexpr int kEndCode = kClearCode + 1;
constexpr int kCodeWidth = kMinCodeSize + 1;
// Literal codes between clear codes; keeps the decoder's table below 512 entries, so the
// code width stays at 9 bits.
constexpr int kCodesPerClear = 250;

void Put16(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

class BitWriter {
 public:
  void Write(int code) {
    buffer_ |= static_cast<std::uint32_t>(code) << bits_;
    bits_ += kCodeWidth;
    while (bits_ >= 8) {
      bytes_.push_back(static_cast<std::uint8_t>(buffer_ & 0xFF));
      buffer_ >>= 8;
      bits_ -= 8;
    }
  }
  std::vector<std::uint8_t> Finish() {
    if (bits_ > 0) bytes_.push_back(static_cast<std::uint8_t>(buffer_ & 0xFF));
    return std::move(bytes_);
  }

 private:
  std::uint32_t buffer_ = 0;
  int bits_ = 0;
  std::vector<std::uint8_t> bytes_;
};

int NearestIndex(QRgb pixel, const std::vector<QColor>& palette) {
  int best = 0;
  int best_distance = 1 << 30;
  for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
    const int dr = qRed(pixel) - palette[i].red();
    const int dg = qGreen(pixel) - palette[i].green();
    const int db = qBlue(pixel) - palette[i].blue();
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best_distance = distance;
      best = i;
    }
  }
  return best;
}

}  // namespace

bool WriteAnimatedGif(const std::filesystem::path& file, const std::vector<QImage>& frames,
                      const std::vector<QColor>& palette, int delay_cs) {
  if (frames.empty() || palette.empty() || palette.size() > 255) return false;
  const int width = frames.front().width();
  const int height = frames.front().height();
  std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  Put16(out, width);
  Put16(out, height);
  out.push_back(0xF7);  // global colour table of 256 entries
  out.push_back(static_cast<std::uint8_t>(kTransparentIndex));
  out.push_back(0);
  for (int i = 0; i < 256; ++i) {
    const QColor color = i < static_cast<int>(palette.size()) ? palette[i] : QColor(Qt::white);
    out.push_back(static_cast<std::uint8_t>(color.red()));
    out.push_back(static_cast<std::uint8_t>(color.green()));
    out.push_back(static_cast<std::uint8_t>(color.blue()));
  }
  // Loop forever.
  const std::uint8_t loop[] = {0x21, 0xFF, 0x0B, 'N', 'E',  'T',  'S',  'C',  'A', 'P',
                               'E',  '2',  '.',  '0', 0x03, 0x01, 0x00, 0x00, 0x00};
  out.insert(out.end(), std::begin(loop), std::end(loop));

  for (const QImage& source : frames) {
    if (source.width() != width || source.height() != height) return false;
    const QImage frame = source.convertToFormat(QImage::Format_ARGB32);
    // Graphic control: restore to background, transparent index.
    out.insert(out.end(), {0x21, 0xF9, 0x04, 0x09});
    Put16(out, delay_cs);
    out.push_back(static_cast<std::uint8_t>(kTransparentIndex));
    out.push_back(0);
    out.push_back(0x2C);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, width);
    Put16(out, height);
    out.push_back(0);
    out.push_back(static_cast<std::uint8_t>(kMinCodeSize));

    BitWriter bits;
    int since_clear = kCodesPerClear;
    for (int y = 0; y < height; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
      for (int x = 0; x < width; ++x) {
        if (since_clear == kCodesPerClear) {
          bits.Write(kClearCode);
          since_clear = 0;
        }
        const QRgb pixel = line[x];
        bits.Write(qAlpha(pixel) < 128 ? kTransparentIndex : NearestIndex(pixel, palette));
        ++since_clear;
      }
    }
    bits.Write(kEndCode);
    const std::vector<std::uint8_t> data = bits.Finish();
    for (std::size_t offset = 0; offset < data.size(); offset += 255) {
      const std::size_t length = std::min<std::size_t>(255, data.size() - offset);
      out.push_back(static_cast<std::uint8_t>(length));
      out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(offset),
                 data.begin() + static_cast<std::ptrdiff_t>(offset + length));
    }
    out.push_back(0);
  }
  out.push_back(0x3B);

  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(stream);
}

}  // namespace quorvex::skin
