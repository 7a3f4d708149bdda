#pragma once
// Helpers for window tests on Qt's offscreen platform: running the event loop for a
// while or until something holds, clicking and typing into widgets, and screenshots.

#include <QPoint>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

class QWidget;

namespace quorvex::testing {

// Processes pending events (queued updates, posted messages, deferred deletes) for at
// least `duration`, and at least once.
void PumpEvents(std::chrono::milliseconds duration = std::chrono::milliseconds(0));
// Processes events until `condition` holds or the time is up; the last answer.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
// Runs the application's event loop and returns its exit code; a loop still running
// after `limit` is ended with `timeout_code`, so a test fails instead of hanging (the
// guard goes with the call and cannot end a later test's loops).
int RunApplicationLoop(std::chrono::milliseconds limit, int timeout_code);

// A private program folder for window tests: the built skins, device pictures and
// config.xml linked in, `language_file` as language/<language>.lan. ExecutableFolder
// points to it and the current language is `language` for the object's life.
class TestProgramFolder {
 public:
  explicit TestProgramFolder(const std::filesystem::path& language_file, int language = 1033);
  ~TestProgramFolder();
  TestProgramFolder(const TestProgramFolder&) = delete;
  TestProgramFolder& operator=(const TestProgramFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  int previous_language_ = 0;
};

// A left click (press and release) at `point` of the widget, its centre by default.
void ClickWidget(QWidget* widget, QPoint point = QPoint(-1, -1));
void DragWidget(QWidget* widget, QPoint from, QPoint to);

// Renders the widget with its children into a PNG file, creating its folder.
bool SaveScreenshot(QWidget* widget, const std::filesystem::path& file);
// Where window tests keep their screenshots: <build>/bin/screenshots/<name>.png.
std::filesystem::path ScreenshotPath(const std::string& name);

}  // namespace quorvex::testing
