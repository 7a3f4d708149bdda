#pragma once
// The skin's and the device pictures' PNG files, decoded on a helper thread while the
// window is being built. Decoding them on the GUI thread at the first paint took longer
// than building the whole window; with the preload the first paint only takes them over.

#include <QImage>
#include <QString>
#include <filesystem>
#include <vector>

namespace quorvex {

struct DecodedSkinImage {
  QString path;  // the key LoadSkinImage caches it under
  QImage image;  // in the format a pixmap takes without converting
};

// Starts decoding; a second call while one runs does nothing.
void StartSkinImagePreload();

// What the preload decoded, once: waits for it to finish. Empty when none was started
// or it has been taken already.
std::vector<DecodedSkinImage> TakePreloadedSkinImages();

// The cache key of an image file.
QString SkinImageKey(const std::filesystem::path& path);

}  // namespace quorvex
