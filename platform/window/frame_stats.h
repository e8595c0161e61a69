#pragma once
// Where the frames' time goes, for the frame-time overlay: update, draw and present times
// averaged over half a second, the frames shown per second and the share of one processor
// the whole process (every thread) used meanwhile.
#include <string>

namespace platform {

class FrameStats {
 public:
  /// One turn of the loop: seconds spent stepping the world, drawing and presenting
  /// (draw and present 0 on a frame that showed nothing). `now`: a steady clock.
  void Add(double now, double update, double draw, double present, bool shown);
  /// True when a new half-second summary is ready in Text().
  bool Changed() const { return changed_; }
  /// "update 0.21 ms (busiest 0.90)  draw 1.90 ms  present 0.40 ms  60 fps  cpu 4.1 %": the busiest
  /// update is the longest single one of the half second.
  const std::string& Text();

 private:
  double windowStart_ = -1;
  double cpuStart_ = 0;
  double update_ = 0, draw_ = 0, present_ = 0, busiest_ = 0;
  int turns_ = 0, shown_ = 0;
  std::string text_;
  bool changed_ = false;
};

/// Processor seconds the process has used so far, all threads.
double ProcessCpuSeconds();

}  // namespace platform
