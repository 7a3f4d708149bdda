#include "support/gui_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <thread>

#include "app/language_text.h"
#include "app/paths.h"
#include "support/temp_home.h"

namespace quorvex::testing {

namespace {

void ProcessOnce() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QPoint Centre(QWidget* widget, QPoint point) {
  return point.x() < 0 ? widget->rect().center() : point;
}

}  // namespace

TestProgramFolder::TestProgramFolder(const std::filesystem::path& language_file, int language) {
  const TempDir scratch;  // only for a unique name
  path_ = scratch.Path().string() + "-program";
  const std::filesystem::path built(QUORVEX_BIN_DIR);
  std::filesystem::create_directories(path_ / "language");
  for (const char* name : {"skins", "device", "layouts", "config.xml"}) {
    std::error_code error;
    if (std::filesystem::exists(built / name, error)) {
      std::filesystem::create_symlink(built / name, path_ / name, error);
    }
  }
  std::filesystem::copy_file(language_file,
                             path_ / "language" / (std::to_string(language) + ".lan"),
                             std::filesystem::copy_options::overwrite_existing);
  previous_language_ = CurrentLanguage();
  SetExecutableFolder(path_);
  SetCurrentLanguage(language);
}

TestProgramFolder::~TestProgramFolder() {
  SetExecutableFolder({});
  SetCurrentLanguage(previous_language_);
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

int RunApplicationLoop(std::chrono::milliseconds limit, int timeout_code) {
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout,
                   [timeout_code] { QCoreApplication::exit(timeout_code); });
  guard.start(limit);
  return QCoreApplication::exec();
}

void PumpEvents(std::chrono::milliseconds duration) {
  QElapsedTimer timer;
  timer.start();
  do {
    ProcessOnce();
    if (timer.elapsed() < duration.count())
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (timer.elapsed() < duration.count());
}

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() >= timeout.count()) return condition();
    ProcessOnce();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void ClickWidget(QWidget* widget, QPoint point) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, Centre(widget, point));
}

void DragWidget(QWidget* widget, QPoint from, QPoint to) {
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
  constexpr int kSteps = 5;
  for (int i = 1; i <= kSteps; ++i) {
    QTest::mouseMove(widget, from + (to - from) * i / kSteps);
  }
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

bool SaveScreenshot(QWidget* widget, const std::filesystem::path& file) {
  if (widget == nullptr) return false;
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  return widget->grab().save(QString::fromStdString(file.string()), "PNG");
}

std::filesystem::path ScreenshotPath(const std::string& name) {
  return std::filesystem::path(QUORVEX_BIN_DIR) / "screenshots" / (name + ".png");
}

}  // namespace quorvex::testing
