// quorvex: the window application.
#include <cstdio>
#include <cstdlib>

#include "app/application.h"
#include "db/profile_database.h"
#include "device/device_manager.h"
#include "main/hid_setup.h"
#include "ui/keyboard_dlg.h"
#include "ui/main_window_devices.h"
#include "ui/pages/main_window_pages.h"

int main(int argc, char** argv) {
  using namespace quorvex;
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
