#pragma once
// One music frame: the bars in the foreground pattern over the background pattern,
// with a level meter around the centre of the top row.

#include "music/music_image.h"
#include "music/spectrum_analyzer.h"

namespace quorvex::music {

// Column x, row y >= 1 shows the foreground when (64 - y) / 64 < shown[x]. Row 0 shows
// it where the level of bar 5, less 0.05, passes the distance from the centre:
// (x - 128) / 128 on the right half, (127 - x) / 128 on the left.
void DrawFrame(const BarHeights& shown, const MusicImage& foreground, const MusicImage& background,
               MusicImage& out);

}  // namespace quorvex::music
