#pragma once
// Ctrl+C (and SIGTERM) end a long-running command's loop instead of the process, while
// an InterruptCatcher lives; the command then puts things back and reports.

#include <csignal>

namespace quorvex::cli {

class InterruptCatcher {
 public:
  InterruptCatcher();
  ~InterruptCatcher();
  InterruptCatcher(const InterruptCatcher&) = delete;
  InterruptCatcher& operator=(const InterruptCatcher&) = delete;

  // Whether a signal came since the catcher was made (or since the last one was).
  static bool Interrupted();

 private:
  struct sigaction previous_int_ {};
  struct sigaction previous_term_ {};
};

}  // namespace quorvex::cli
