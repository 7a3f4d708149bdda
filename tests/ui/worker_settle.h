#pragma once
// The device tasks end with posts to the window (the tab they choose). A test selects its
// page once the worker has gone idle and those posts have arrived, so that a late post
// does not take the page away again.

#include <chrono>

#include "controller/controller_runtime.h"
#include "controller/worker.h"
#include "support/gui_support.h"
#include "ui/keyboard_dlg.h"

namespace quorvex::testing {

// False when the worker did not go idle within 10 s.
inline bool SettleWorker(KeyboardDlg& window) {
  const Worker& worker = window.Runtime()->GetWorker();
  const long idle = worker.IdleCycles();
  if (!PumpUntil([&] { return worker.IdleCycles() > idle + 1; }, std::chrono::seconds(10))) {
    return false;
  }
  PumpEvents();
  return true;
}

}  // namespace quorvex::testing
