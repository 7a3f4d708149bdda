// quorvex: the window application.
//
// QUORVEX_EXIT_WHEN_READY=1 is for start-up measurements (bench/app): the program
// prints on standard output "shown" once the main window's first frame is painted, "chosen" when it
// chooses the connected keyboard as a click on the home page would, then
// "ready rss_kb=N hwm_kb=N" (its resident and peak resident memory) once that keyboard
// is synchronised, or the device list has settled without one, and ends its event loop
// as after an orderly quit.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "app/application.h"
#include "controller/controller_runtime.h"
#include "controller/worker.h"
#include "db/profile_database.h"
#include "device/device_manager.h"
#include "main/hid_setup.h"
#include "ui/keyboard_dlg.h"
#include "ui/main_window_devices.h"
#include "ui/pages/main_window_pages.h"
#include "ui/widgets/skin_preload.h"

namespace {

using namespace quorvex;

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

// Watches the window until it is ready (see the top of the file), then quits. The
// keyboard is synchronised when it is chosen on the home page; once the start-up task
// has found it connected, the watch chooses it as a click on the home page would.
// Notes when the watched widget has painted a frame.
class PaintWatch : public QObject {
 public:
  using QObject::QObject;
  bool Painted() const { return painted_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // The timer that reads the flag runs after this paint has been handled.
    if (event->type() == QEvent::Paint) painted_ = true;
    return false;
  }

 private:
  bool painted_ = false;
};

void ExitWhenReady(KeyboardDlg& window) {
  auto* timer = new QTimer(qApp);
  auto* paint_watch = new PaintWatch(timer);
  if (QWidget* view = window.GetSafeHwnd()) view->installEventFilter(paint_watch);
  struct Progress {
    bool shown = false;
    bool chosen = false;
    long settled_after = -1;  // idle cycles when the start-up work was seen done
  };
  auto progress = std::make_shared<Progress>();
  QObject::connect(timer, &QTimer::timeout, timer, [&window, timer, paint_watch, progress] {
    const QWidget* view = window.GetSafeHwnd();
    MainWindowDevices* devices = window.Devices();
    if (view == nullptr || !paint_watch->Painted() || devices == nullptr) return;
    if (!progress->shown) {
      progress->shown = true;
      std::printf("shown\n");
      std::fflush(stdout);
    }
    ControllerRuntime& runtime = devices->Runtime();
    const long idle = runtime.GetWorker().IdleCycles();
    if (progress->settled_after < 0) {
      if (idle == 0) return;  // the start-up task has not finished
      if (!progress->chosen && runtime.State().IsConnected()) {
        progress->chosen = true;
        std::printf("chosen\n");
        std::fflush(stdout);
        runtime.ChooseModel(runtime.State().DeviceList().GetCurDeviceType());
        return;
      }
      if (progress->chosen && !devices->Profiles().LastSynchronisation().has_value()) return;
      progress->settled_after = idle;
      return;
    }
    // Two more idle cycles: what the synchronisation posted to the window has been
    // handled and queued nothing further.
    if (idle <= progress->settled_after + 1) return;
    timer->stop();
    std::printf("ready rss_kb=%ld hwm_kb=%ld\n", StatusKilobytes("VmRSS:"),
                StatusKilobytes("VmHWM:"));
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
  timer->start(5);
}

bool ExitWhenReadyAsked() {
  const char* value = std::getenv("QUORVEX_EXIT_WHEN_READY");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  bool help = false;
  for (const std::string& argument : arguments) help |= argument == "--help" || argument == "-h";
  std::vector<std::string> rest;
  std::string error;
  const std::optional<HidOptions> options = ParseHidOptions(arguments, rest, error);
  if (!options && !help) {
    std::fprintf(stderr, "quorvex: %s\nTry 'quorvex --help'.\n", error.c_str());
    return 2;
  }

  // Opened once this is the only instance, and kept until the process ends: the device
  // manager (a process-wide object) holds on to the backend.
  std::unique_ptr<HidSetup> hid;
  const int status = RunQuorvex(
      argc, argv, [&](const std::vector<std::string>&) -> std::unique_ptr<MainWindowHost> {
        StartSkinImagePreload();
        hid = HidSetup::Open(*options, SystemClock(), error);
        if (!hid) {
          std::fprintf(stderr, "quorvex: %s\n", error.c_str());
          return nullptr;
        }
        DeviceManager::ConfigureInstance(hid->Backend(), hid->GetClock());
        auto window = std::make_unique<KeyboardDlg>();
        window->AttachDevices(DeviceManager::Instance(), ProfileDatabase::Instance());
        AddMainWindowPages(*window);
        window->CreateMainWindow();
        if (ExitWhenReadyAsked()) ExitWhenReady(*window);
        return window;
      });
  if (MainWindowDevices::WorkerAbandoned()) {
    // A device job never returned; it may still be using the device manager, which the
    // normal end of the process would tear down under it.
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}
