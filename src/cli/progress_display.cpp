#include "cli/progress_display.h"

#include <algorithm>
#include <utility>

namespace quorvex::cli {

namespace {

constexpr int kBarWidth = 30;

}  // namespace

ProgressDisplay::ProgressDisplay(std::string label, std::ostream* terminal,
                                 std::function<void(const std::string&)> line)
    : label_(std::move(label)), terminal_(terminal), line_(std::move(line)) {}

void ProgressDisplay::Show(int percent) {
  percent = std::clamp(percent, 0, 100);
  const std::string number = std::to_string(percent) + "%";
  if (terminal_ == nullptr) {
    if (line_) line_(label_ + ": " + number);
    return;
  }
  const int filled = percent * kBarWidth / 100;
  *terminal_ << '\r' << label_ << " [" << std::string(filled, '#')
             << std::string(kBarWidth - filled, ' ') << "] " << std::string(4 - number.size(), ' ')
             << number << std::flush;
  bar_open_ = true;
}

void ProgressDisplay::Finish() {
  if (!bar_open_) return;
  *terminal_ << '\n' << std::flush;
  bar_open_ = false;
}

}  // namespace quorvex::cli
