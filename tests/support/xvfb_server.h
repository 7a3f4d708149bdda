#pragma once
// An Xvfb server of a test's own, for tests that need a real X server (input capture,
// grabs, XTest). Xvfb picks a free display number itself (-displayfd), so tests running
// side by side never collide.

#include <sys/types.h>

#include <string>

namespace quorvex::testing {

class XvfbServer {
 public:
  // Starts Xvfb and waits until it accepts connections. When it cannot be started
  // (not installed, no free display), Running() is false and Problem() says why.
  XvfbServer();
  ~XvfbServer();  // stops the server and waits for it
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool Running() const { return pid_ > 0 && !display_.empty(); }
  const std::string& Problem() const { return problem_; }
  // ":<number>", for XOpenDisplay and DISPLAY.
  const std::string& DisplayName() const { return display_; }

  // Ends the server at once, as a crashing X server would (its lock file and socket
  // are removed after it).
  void Kill();

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string problem_;
};

// The text CTest looks for to report an X11 test program as skipped (see the
// SKIP_REGULAR_EXPRESSION of the input tests).
inline constexpr char kXvfbUnavailable[] = "Xvfb could not be started";

}  // namespace quorvex::testing
