#include "cli/interrupt_catcher.h"

#include <atomic>

namespace quorvex::cli {

namespace {

std::atomic<bool> g_interrupted{false};

extern "C" void OnInterrupt(int) {
  g_interrupted.store(true);
}

}  // namespace

InterruptCatcher::InterruptCatcher() {
  g_interrupted.store(false);
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previous_int_);
  sigaction(SIGTERM, &action, &previous_term_);
}

InterruptCatcher::~InterruptCatcher() {
  sigaction(SIGINT, &previous_int_, nullptr);
  sigaction(SIGTERM, &previous_term_, nullptr);
}

bool InterruptCatcher::Interrupted() {
  return g_interrupted.load();
}

}  // namespace quorvex::cli
