#pragma once
// Hands percentages to a FirmwareProgress callback, each value once: the transfer
// computes one after every data report, but a dialog or a terminal needs only changes.

#include <utility>

#include "firmware/firmware_result.h"

namespace quorvex {

class ProgressReporter {
 public:
  explicit ProgressReporter(FirmwareProgress progress) : progress_(std::move(progress)) {}

  void Report(int percent) {
    if (percent == last_) return;
    last_ = percent;
    if (progress_) progress_(percent);
  }

 private:
  FirmwareProgress progress_;
  int last_ = -1;
};

}  // namespace quorvex
