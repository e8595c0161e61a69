/*
 * Adds up the loop's turns until at least half a second has passed, then formats the sums as one
 * line and opens the next window at that same moment. Reading the line through Text() clears the
 * flag that Changed() reports.
 */
#include "platform/window/frame_stats.h"

#include <cstdio>
#include <ctime>

namespace platform {

double ProcessCpuSeconds() {
  return double(std::clock()) / CLOCKS_PER_SEC;
}

void FrameStats::Add(double now, double update, double draw, double present, bool shown) {
  if (windowStart_ < 0) {
    windowStart_ = now;
    cpuStart_ = ProcessCpuSeconds();
  }
  ++turns_;
  update_ += update;
  if (update > busiest_) busiest_ = update;
  if (shown) {
    ++shown_;
    draw_ += draw;
    present_ += present;
  }
  double elapsed = now - windowStart_;
  if (elapsed < 0.5) return;
  double cpu = ProcessCpuSeconds();
  char text[200];
  // Averages over shown frames only, while update is averaged over all turns; 0.06 s of drawing in
  // 30 shown frames gives 2 ms, and no shown frames give 0.
  auto perShown = [&](double total) { return shown_ ? total * 1000 / shown_ : 0.0; };
  std::snprintf(text, sizeof text,
                "update %.2f ms (busiest %.2f)  draw %.2f ms  present %.2f ms  %.0f fps  cpu %.1f %%",
                update_ * 1000 / turns_, busiest_ * 1000, perShown(draw_), perShown(present_),
                shown_ / elapsed, 100 * (cpu - cpuStart_) / elapsed);
  text_ = text;
  changed_ = true;
  windowStart_ = now;
  cpuStart_ = cpu;
  update_ = draw_ = present_ = busiest_ = 0;
  turns_ = shown_ = 0;
}

const std::string& FrameStats::Text() {
  changed_ = false;
  return text_;
}

}  // namespace platform
