#include "platform/window/frame_pacer.h"

#include <algorithm>

namespace platform {

namespace {
// Shown frames measured before deciding whether presents block.
constexpr size_t kSamples = 20;
}  // namespace

FramePacer::FramePacer(double framesPerSecond, bool presentMayBlock)
    : period_(1.0 / framesPerSecond), trustPresent_(presentMayBlock) {}

double FramePacer::EndFrame(double now, bool presented) {
  if (trustPresent_ && presented) {
    if (lastPresented_ >= 0) intervals_.push_back(now - lastPresented_);
    lastPresented_ = now;
    next_ = 0;
    if (intervals_.size() >= kSamples) {
      std::nth_element(intervals_.begin(), intervals_.begin() + kSamples / 2, intervals_.end());
      // A present that waits for the display cannot show frames much faster than its rate.
      if (intervals_[kSamples / 2] < 0.8 * period_) trustPresent_ = false;
      intervals_.clear();
    }
    if (trustPresent_) return now;
  }
  if (!presented) lastPresented_ = -1;
  // A steady cadence; after a pause or a frame that took longer than one period, start over.
  if (next_ == 0 || now > next_ + period_) next_ = now;
  next_ += period_;
  return next_;
}

void FramePacer::Interrupted() {
  next_ = 0;
  lastPresented_ = -1;
}

}  // namespace platform
