#include "input/x11_connection_errors.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

namespace quorvex {

namespace {

// Recursive: closing a connection holds the lock, and Xlib may call a handler then.
std::recursive_mutex watched_mutex;
std::map<Display*, int> watched;  // connection -> last protocol error code
XIOErrorHandler previous_io_error_handler = nullptr;
XErrorHandler previous_error_handler = nullptr;

int OnBrokenConnection(Display* display) {
  {
    const std::lock_guard lock(watched_mutex);
    // Returning lets Xlib go on to the connection's exit handler.
    if (watched.count(display) != 0) return 0;
  }
  if (previous_io_error_handler != nullptr) return previous_io_error_handler(display);
  std::fprintf(stderr, "X connection to %s broken\n", DisplayString(display));
  std::exit(1);
}

int OnProtocolError(Display* display, XErrorEvent* error) {
  {
    const std::lock_guard lock(watched_mutex);
    const auto found = watched.find(display);
    if (found != watched.end()) {
      found->second = error->error_code;
      return 0;
    }
  }
  if (previous_error_handler != nullptr) return previous_error_handler(display, error);
  std::fprintf(stderr, "X protocol error %d on %s\n", error->error_code, DisplayString(display));
  std::exit(1);
}

}  // namespace

void WatchConnectionErrors(Display* display) {
  static std::once_flag installed;
  std::call_once(installed, [] {
    previous_io_error_handler = XSetIOErrorHandler(OnBrokenConnection);
    previous_error_handler = XSetErrorHandler(OnProtocolError);
  });
  const std::lock_guard lock(watched_mutex);
  watched[display] = Success;
}

int TakeConnectionError(Display* display) {
  const std::lock_guard lock(watched_mutex);
  const auto found = watched.find(display);
  if (found == watched.end()) return Success;
  const int error = found->second;
  found->second = Success;
  return error;
}

void CloseWatchedConnection(Display* display, bool broken) {
  const std::lock_guard lock(watched_mutex);
  if (!broken) XCloseDisplay(display);
  watched.erase(display);
}

}  // namespace quorvex
