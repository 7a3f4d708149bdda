#include "ui/pages/home_page.h"

#include "controller/controller_runtime.h"
#include "ui/keyboard_dlg.h"
#include "ui/main_frame.h"
#include "ui/main_window_devices.h"

namespace quorvex {

void HomePage::RegisterRoutes(KeyboardDlg& window) {
  MainWindowDevices* devices = window.Devices();
  if (devices == nullptr) return;  // no keyboards: nothing to choose
  window.RouteClick(kIdDeviceList, [devices](unsigned, int, LParam device_type) {
    devices->Runtime().ChooseModel(static_cast<int>(device_type));
    return 1;
  });
}

void HomePage::Shown(KeyboardDlg& window, int) {
  ShowKeyboardGroup(window, false, false, false);
}

}  // namespace quorvex
