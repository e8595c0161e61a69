#pragma once
// When a window at rest may sleep instead of running frames. A frame is worth running when the
// world needs it by its own reckoning (World::NextWake: a tween plays, a routine or a call is
// due, a sound ends) or when one of the last frames changed what is on screen: whatever changes
// the picture without telling the world (an every-frame call moving a node) keeps frames coming
// until it stops, and a frame after every change catches what follows a frame later. When the
// world needs a frame soon anyway (a pulse stepping a few times a second), the loop sleeps until
// then even right after a change: that frame catches what followed, a few frames later at most,
// and a screen whose only motion is a slow pulse costs one frame a step instead of three.
namespace platform {

class IdlePolicy {
 public:
  /// Frames in a row that showed nothing before the loop may sleep.
  static constexpr int kQuietFrames = 2;
  /// A wake at most this far off is kept even right after a change.
  static constexpr double kSoonWake = 0.25;

  /// After each frame: whether it showed a change, and the world's NextWake. Returns the seconds
  /// the loop may sleep before the next frame (0: run it now).
  double AfterFrame(bool shown, double nextWake) {
    quiet_ = shown ? 0 : quiet_ + 1;
    if (quiet_ >= kQuietFrames || nextWake <= kSoonWake) return nextWake;
    return 0;
  }

 private:
  int quiet_ = 0;
};

}  // namespace platform
