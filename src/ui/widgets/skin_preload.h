#pragma once
// The skin's and the device pictures' PNG files, decoded on a helper thread while the
// window is being built. Decoding them on the GUI thread at the first paint took longer
// than building the whole window; with the preload the first paint mostly takes them
// over, and decodes itself only what the helper has not started yet.

#include <QImage>
#include <QString>
#include <filesystem>
#include <optional>

namespace quorvex {

// Starts decoding, largest file first; a second call does nothing. Needs the
// application object, whose end stops the preload.
void StartSkinImagePreload();
// Drops what has not started and waits for the file being decoded.
void StopSkinImagePreload();

// The preloaded image of `key` (SkinImageKey): waits while the helper is decoding it.
// Nothing when no preload has it, or it has not started on it: the caller decodes the
// file itself, and the helper then skips it. An image is handed out once.
std::optional<QImage> TakePreloadedSkinImage(const QString& key);

// The cache key of an image file.
QString SkinImageKey(const std::filesystem::path& path);

// Reads an image file in the format a pixmap takes without converting; a null image
// when the file is missing or unreadable. Any thread.
QImage DecodeSkinImage(const QString& key);

}  // namespace quorvex
