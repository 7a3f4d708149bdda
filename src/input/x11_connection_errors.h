#pragma once
// Xlib reports broken connections and protocol errors through process-wide handlers
// whose defaults end the process. The input monitor's connections are registered here:
// for them a broken connection only stops the monitor and protocol errors are kept for
// the caller to look at; every other connection keeps the handlers it had.

#include <X11/Xlib.h>

namespace quorvex {

// Registers the connection (installing the handlers on first use).
void WatchConnectionErrors(Display* display);

// The code of the last protocol error on the connection since the previous call;
// Success when there was none. For calls whose library function hides an error.
int TakeConnectionError(Display* display);

// Closes the connection, unless it broke (Xlib must not be asked again then), and
// forgets it.
void CloseWatchedConnection(Display* display, bool broken);

}  // namespace quorvex
