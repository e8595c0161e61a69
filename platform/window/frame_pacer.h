#pragma once
// When the next frame may start. A present that waits for the display paces the loop by
// itself; many do not (the software renderer on X11 copies and returns, and a renderer that
// reports vsync may still not block), and a loop that trusts them runs as fast as it can.
// So the pacer trusts a present only while presents are measured to block: with consecutive
// shown frames arriving faster than the display could show them, it stops trusting them
// and keeps a steady cadence itself for the rest of the run. Frames that show nothing (no
// change since the last) are always paced here. Times are seconds on one steady clock.
#include <vector>

namespace platform {

class FramePacer {
 public:
  /// `presentMayBlock`: the renderer says its present waits for the display.
  FramePacer(double framesPerSecond, bool presentMayBlock);

  /// The frame that ends at `now` was shown (`presented`) or not; returns when the next
  /// frame should start (`now` for at once).
  double EndFrame(double now, bool presented);
  /// The loop slept for an event: the cadence starts over, and the gap is not measured.
  void Interrupted();

  bool TrustsPresent() const { return trustPresent_; }
  double Period() const { return period_; }

 private:
  double period_;
  bool trustPresent_;
  double next_ = 0;                // deadline of the next frame; 0: none yet
  double lastPresented_ = -1;      // end of the last shown frame, when the one before was shown too
  std::vector<double> intervals_;  // between consecutive shown frames, while trusting presents
};

}  // namespace platform
