#pragma once
// Progress of a package download as the progress dialog shows it: 0 before anything
// happens, 2 once the web client is ready, 8 once the server answered, then 10 to 100
// while the body arrives.

#include <cstdint>
#include <functional>
#include <utility>

namespace quorvex {

// Hands percentages to a sink, but only values that differ from the last one handed
// on. The last value is kept between downloads, so a second download that starts
// while the dialog still shows 0 does not repeat it.
class ProgressPoster {
 public:
  explicit ProgressPoster(std::function<void(int)> sink) : sink_(std::move(sink)) {}

  void Post(int percent) {
    if (percent == last_) return;
    last_ = percent;
    if (sink_) sink_(percent);
  }
  int Last() const { return last_; }

 private:
  std::function<void(int)> sink_;
  int last_ = -1;  // nothing posted yet
};

inline constexpr int kProgressStart = 0;
inline constexpr int kProgressClientReady = 2;
inline constexpr int kProgressServerAnswered = 8;
inline constexpr int kProgressBodyStarts = 10;
inline constexpr int kProgressDone = 100;

// The body is counted in blocks of this many bytes.
inline constexpr uint64_t kDownloadBlockSize = 10240;

// The percentage after `blocks` full blocks of a body announced as `steps` blocks
// (announced length / block size): 10 + 90 × blocks / steps, never above 100 (a body
// whose length is not a whole number of blocks has one more, shorter block).
// `steps` must not be 0: without a usable length only 10 and 100 are shown.
inline int BodyPercent(uint64_t blocks, uint64_t steps) {
  if (blocks >= steps) return kProgressDone;
  return kProgressBodyStarts + static_cast<int>(90 * blocks / steps);
}

}  // namespace quorvex
