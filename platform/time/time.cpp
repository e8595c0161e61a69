/*
 * Measures frame deltas on the monotonic clock; Exclude hides slept time by moving the last
 * reading forward.
 */
#include "platform/time/time.h"

#include <algorithm>

namespace platform {

float SteadyClock::Advance() {
  auto now = std::chrono::steady_clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return 1.0f / 60.0f;
  }
  float dt = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  // Exclude may have pushed last_ past now, hence the lower bound.
  return std::clamp(dt, 0.0f, maxDelta_);
}

void SteadyClock::Exclude(double seconds) {
  if (started_ && seconds > 0)
    last_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

}  // namespace platform
