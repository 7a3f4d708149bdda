#include "input/x11_keyboard_grab.h"

#include <X11/extensions/XInput2.h>

#include "input/x11_connection_errors.h"

namespace quorvex {

namespace {

// The master keyboards (one unless the desktop set up more).
std::vector<int> MasterKeyboards(Display* display) {
  std::vector<int> keyboards;
  int count = 0;
  XIDeviceInfo* devices = XIQueryDevice(display, XIAllMasterDevices, &count);
  for (int i = 0; i < count; ++i) {
    if (devices[i].use == XIMasterKeyboard) keyboards.push_back(devices[i].deviceid);
  }
  if (devices != nullptr) XIFreeDeviceInfo(devices);
  return keyboards;
}

}  // namespace

int X11KeyboardGrab::Grab(Window window) {
  Release();
  if (window != 0 && window != root_) {
    if (GrabOn(window) == GrabSuccess) return GrabSuccess;
  }
  return GrabOn(root_);
}

int X11KeyboardGrab::GrabOn(Window window) {
  // The server hands raw events to a client holding a grab of the root window only
  // through the grab's event mask (its raw events selected on the root window are
  // held back then), while with a grab of any other window they keep coming through
  // the root window's selection, and a mask holding them would bring each twice.
  unsigned char mask_bits[XIMaskLen(XI_LASTEVENT)] = {};
  if (window == root_) {
    XISetMask(mask_bits, XI_RawKeyPress);
    XISetMask(mask_bits, XI_RawKeyRelease);
  }
  TakeConnectionError(display_);
  int status = GrabSuccess;
  for (const int keyboard : MasterKeyboards(display_)) {
    XIEventMask mask{keyboard, static_cast<int>(sizeof mask_bits), mask_bits};
    status = XIGrabDevice(display_, keyboard, window, CurrentTime, 0, XIGrabModeAsync,
                          XIGrabModeAsync, False, &mask);
    // The library reports a request that failed (a window that is gone) as a success.
    if (status == GrabSuccess && TakeConnectionError(display_) != Success) status = GrabInvalidTime;
    if (status != GrabSuccess) break;
    keyboards_.push_back(keyboard);
  }
  if (status != GrabSuccess || keyboards_.empty()) {
    Release();
    return status != GrabSuccess ? status : GrabNotViewable;
  }
  window_ = window;
  if (window != root_) XSelectInput(display_, window, StructureNotifyMask);
  return GrabSuccess;
}

void X11KeyboardGrab::Release() {
  for (const int keyboard : keyboards_) XIUngrabDevice(display_, keyboard, CurrentTime);
  keyboards_.clear();
  // A window that is gone makes this fail; the error is recorded, not fatal.
  if (window_ != 0 && window_ != root_) XSelectInput(display_, window_, NoEventMask);
  window_ = 0;
  // A round trip, so that once the mode change is reported, keys typed by anyone go
  // where the focus is and not to a grab the server has not yet ended.
  XSync(display_, False);
}

bool X11KeyboardGrab::Follow(const XEvent& event) {
  if (event.type != UnmapNotify && event.type != DestroyNotify) return false;
  const Window window =
      event.type == UnmapNotify ? event.xunmap.window : event.xdestroywindow.window;
  if (window_ == 0 || window != window_ || window_ == root_) return false;
  keyboards_.clear();  // the server has ended the grab
  if (event.type == UnmapNotify) XSelectInput(display_, window_, NoEventMask);
  window_ = 0;
  GrabOn(root_);
  return true;
}

}  // namespace quorvex
