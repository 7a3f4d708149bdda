#include "ui/widgets/skin_preload.h"

#include <QCoreApplication>
#include <QHash>
#include <QImageReader>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "app/paths.h"

namespace quorvex {

namespace {

// Shared by the helper thread and the GUI thread.
struct Preload {
  std::thread helper;
  std::mutex mutex;
  std::condition_variable decoded_one;
  bool started = false;
  std::deque<QString> waiting;   // files nobody has started on, the next first
  QString decoding;              // the file the helper is decoding now
  QHash<QString, QImage> ready;  // decoded and not yet taken
};

Preload& State() {
  static Preload preload;
  return preload;
}

std::vector<std::filesystem::path> PngFilesBySize(
    const std::vector<std::filesystem::path>& folders) {
  std::vector<std::pair<std::uintmax_t, std::filesystem::path>> files;
  for (const auto& folder : folders) {
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
      std::error_code file_error;
      if (it->path().extension() != ".png" || !it->is_regular_file(file_error)) continue;
      files.emplace_back(it->file_size(file_error), it->path());
    }
  }
  // The largest take longest; started first, they are ready when the paint needs them.
  std::stable_sort(files.begin(), files.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::filesystem::path> paths;
  for (auto& file : files) paths.push_back(std::move(file.second));
  return paths;
}

void DecodeWaiting() {
  Preload& preload = State();
  std::unique_lock lock(preload.mutex);
  while (!preload.waiting.empty()) {
    const QString file = preload.waiting.front();
    preload.waiting.pop_front();
    preload.decoding = file;
    lock.unlock();
    QImage image = DecodeSkinImage(file);
    lock.lock();
    preload.ready.emplace(file, std::move(image));
    preload.decoding.clear();
    preload.decoded_one.notify_all();
  }
}

}  // namespace

QString SkinImageKey(const std::filesystem::path& path) {
  return QString::fromStdString(path.lexically_normal().string());
}

QImage DecodeSkinImage(const QString& key) {
  QImage image;
  QImageReader reader(key);
  if (key.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
    // Straight to the built-in PNG reader: probing the file loads every image format
    // plugin (and their libraries) first.
    reader.setFormat("png");
    reader.setAutoDetectImageFormat(false);
  }
  if (!reader.read(&image)) return {};
  // A pixmap keeps pictures with transparency premultiplied; converting here lets the
  // GUI thread take the pixels over as they are.
  if (image.hasAlphaChannel()) image.convertTo(QImage::Format_ARGB32_Premultiplied);
  return image;
}

void StartSkinImagePreload() {
  Preload& preload = State();
  {
    const std::lock_guard lock(preload.mutex);
    if (preload.started) return;
    preload.started = true;
    for (const auto& path : PngFilesBySize({SkinFolder(), ShippedDataFolder() / "device"})) {
      preload.waiting.push_back(SkinImageKey(path));
    }
  }
  preload.helper = std::thread(DecodeWaiting);
  // Image reading uses the application's plugin paths: the helper ends before the
  // application object goes.
  qAddPostRoutine(StopSkinImagePreload);
}

void StopSkinImagePreload() {
  Preload& preload = State();
  {
    const std::lock_guard lock(preload.mutex);
    preload.waiting.clear();
  }
  if (preload.helper.joinable()) preload.helper.join();
}

std::optional<QImage> TakePreloadedSkinImage(const QString& key) {
  Preload& preload = State();
  std::unique_lock lock(preload.mutex);
  preload.decoded_one.wait(lock, [&] { return preload.decoding != key; });
  if (auto found = preload.ready.find(key); found != preload.ready.end()) {
    QImage image = std::move(*found);
    preload.ready.erase(found);
    return image;
  }
  // Not started: the caller decodes it now, so the helper need not.
  if (auto queued = std::find(preload.waiting.begin(), preload.waiting.end(), key);
      queued != preload.waiting.end()) {
    preload.waiting.erase(queued);
  }
  return std::nullopt;
}

}  // namespace quorvex
