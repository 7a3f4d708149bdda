#include "ui/widgets/skin_preload.h"

#include <QImageReader>
#include <future>
#include <mutex>
#include <system_error>

#include "app/paths.h"

namespace quorvex {

namespace {

struct Preload {
  std::mutex mutex;
  std::future<std::vector<DecodedSkinImage>> decoded;
};

Preload& State() {
  static Preload preload;
  return preload;
}

void DecodeFolder(const std::filesystem::path& folder, std::vector<DecodedSkinImage>& images) {
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (it->path().extension() != ".png" || !it->is_regular_file(error)) continue;
    DecodedSkinImage decoded{SkinImageKey(it->path()), {}};
    QImageReader reader(decoded.path);
    if (!reader.read(&decoded.image)) continue;
    // A pixmap keeps pictures with transparency premultiplied; converting here lets the
    // GUI thread take the pixels over as they are.
    if (decoded.image.hasAlphaChannel()) {
      decoded.image.convertTo(QImage::Format_ARGB32_Premultiplied);
    }
    images.push_back(std::move(decoded));
  }
}

}  // namespace

QString SkinImageKey(const std::filesystem::path& path) {
  return QString::fromStdString(path.lexically_normal().string());
}

void StartSkinImagePreload() {
  Preload& preload = State();
  const std::lock_guard lock(preload.mutex);
  if (preload.decoded.valid()) return;
  // The folders are read here, on the calling thread: they come from the settings.
  std::vector<std::filesystem::path> folders = {SkinFolder(), ShippedDataFolder() / "device"};
  preload.decoded = std::async(std::launch::async, [folders = std::move(folders)] {
    std::vector<DecodedSkinImage> images;
    for (const auto& folder : folders) DecodeFolder(folder, images);
    return images;
  });
}

std::vector<DecodedSkinImage> TakePreloadedSkinImages() {
  Preload& preload = State();
  const std::lock_guard lock(preload.mutex);
  if (!preload.decoded.valid()) return {};
  return preload.decoded.get();
}

}  // namespace quorvex
