// bench_empty_qt_window: the baseline of the start-up benchmark. An empty Qt window of
// the main window's size, shown as quorvex shows its own; once its first frame is
// painted it prints "shown" and then "ready rss_kb=N hwm_kb=N" as quorvex does with
// QUORVEX_EXIT_WHEN_READY=1, and ends.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// A "Vm...:" value of /proc/self/status in kB; 0 when it cannot be read.
long StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t length = std::strlen(field);
  while (std::getline(status, line)) {
    if (line.compare(0, length, field) == 0) return std::strtol(line.c_str() + length, nullptr, 10);
  }
  return 0;
}

// A window is on the screen once its first frame is painted, not when it is made visible.
class EmptyWindow : public QWidget {
 public:
  bool Painted() const { return painted_; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QWidget::paintEvent(event);
    painted_ = true;
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  EmptyWindow window;
  window.setWindowTitle(QStringLiteral("Empty"));
  window.resize(1400, 788);
  window.show();
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&window, &timer] {
    if (!window.Painted()) return;
    timer.stop();
    std::printf("shown\nready rss_kb=%ld hwm_kb=%ld\n", StatusKilobytes("VmRSS:"),
                StatusKilobytes("VmHWM:"));
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
  timer.start(5);
  return QApplication::exec();
}
