#pragma once
// When a window at rest may sleep instead of running frames. A frame is worth running when the
// world needs it by its own reckoning (World::NextWake: a tween plays, a routine or a call is
// due, a sound ends) or when one of the last frames changed what is on screen: whatever changes
// the picture without telling the world (an every-frame call moving a node) keeps frames coming
// until it stops, and a frame after every change catches what follows a frame later.
namespace platform {

class IdlePolicy {
 public:
  /// Frames in a row that showed nothing before the loop may sleep.
  static constexpr int kQuietFrames = 2;

  /// After each frame: whether it showed a change, and the world's NextWake. Returns the seconds
  /// the loop may sleep before the next frame (0: run it now).
  double AfterFrame(bool shown, double nextWake) {
    quiet_ = shown ? 0 : quiet_ + 1;
    return quiet_ >= kQuietFrames ? nextWake : 0;
  }

 private:
  int quiet_ = 0;
};

}  // namespace platform
