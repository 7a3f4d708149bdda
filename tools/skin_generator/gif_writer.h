#pragma once
// A small animated-GIF writer for the generated skin: Qt reads GIF but cannot write it.
// Colours are mapped to the given palette; pixels less than half opaque become
// transparent. The LZW stream holds plain literal codes with a clear code often enough
// that the code width never grows, which every decoder reads.

#include <QColor>
#include <QImage>
#include <filesystem>
#include <vector>

namespace quorvex::skin {

// Frames of one size, `delay_cs` hundredths of a second each, looping forever. At most
// 255 palette colours. False when the file cannot be written or the input is unusable.
bool WriteAnimatedGif(const std::filesystem::path& file, const std::vector<QImage>& frames,
                      const std::vector<QColor>& palette, int delay_cs);

}  // namespace quorvex::skin
