#pragma once
// A robot finger for the tracing scene: it traces the current letter stroke by stroke as a
// child would, pressing on each stroke's start, moving along its centre line at a steady
// speed one frame at a time and lifting at its end (or keeping the finger down into the next
// stroke of a combination). It acts only through the engine's Input, in screen pixels through
// the main camera, and only reads the manager to know which letter is up and how it went.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/autotrace/stroke_atlas.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace jejak {
class GameManagerSukuKata;
class TracingManager;
class Shape;
}  // namespace jejak

namespace jejak::autotrace {

struct RobotOptions {
  float speed = 8;  ///< world units per second along the stroke
  /// Wobble across the path: a sine of a third of the stroke's width (a dot is tapped that far
  /// off its centre).
  bool sloppy = false;
  /// A young child's finger: a pace of its own between a slow child's and a fast one's that keeps
  /// changing, wandering off the line (held to one side and waving) up to kChildWidestWobble, coming
  /// down a little way along the line now and then, short pauses, a lift half way now and then, a
  /// hesitation on every start before moving, and a touch tried again (calmer) after leaving the
  /// letter. Overrides speed and sloppy.
  bool child = false;
  uint32_t seed = 1;     ///< the child's pace, wobble and pauses: the same run for the same seed
  int settleFrames = 6;  ///< frames left to the scene after loading and after each letter
  int pauseFrames = 0;   ///< frames between lifting the finger and aiming at the next stroke
  /// Times the finger leaves the letter mid-stroke in a word, spread over its letters; each costs
  /// an error, and the stroke is then traced again.
  int stray = 0;
  /// Called after every frame the robot plays (screenshots of a run, a watched run's drawing); may be empty.
  std::function<void()> afterFrame;
  /// Asked between letters; true ends the word there (a run told to stop). May be empty.
  std::function<bool()> stop;
};

/// A young child's finger: its pace from slow to fast (120 to 360 px a second at 1080 lines), the
/// farthest it wanders off the line (87 px at 1080 lines for a letter alone), how often it lifts half
/// way and comes down again, and how many times it tries a touch again after leaving the letter.
inline constexpr float kChildSlowest = 1.1f, kChildFastest = 3.3f;
inline constexpr float kChildWidestWobble = 0.8f;  // letter units
inline constexpr float kChildLiftShare = 0.15f;
inline constexpr int kChildTriesAgain = 4;

struct LetterRun {
  std::string title;
  bool completed = false;
  int errors = 0;  ///< the manager's error count over this letter
  int frames = 0;  ///< from the first press to the letter's completion (or to giving up)
};

class RobotFinger {
 public:
  RobotFinger(platform::World& world, const StrokeAtlas& atlas, RobotOptions options = {});

  /// Traces the letter being traced now; empty title when there is none.
  LetterRun TraceCurrentLetter();
  /// Traces `letter` stroke by stroke (errors are left to the caller, who knows its manager).
  LetterRun TraceLetter(platform::Ref<Shape> letter);
  /// Every letter still to trace in the word, in turn; stops after a letter that did not complete.
  std::vector<LetterRun> TraceWord();
  /// Plays frames (each followed by afterFrame) until the finished word's celebration has reached its
  /// end (at most a minute of game time); false when it did not.
  bool WaitForCelebration();
  /// Presses on the stroke's start, follows a few frames of it and slides off the letter.
  void Stray(const platform::Node& letter, const RobotStroke& stroke);

  /// Path of a stroke in world units as the robot follows it, one point per frame, first
  /// point on the start (sloppy wobble included). Empty when the letter node is gone.
  std::vector<platform::Vec3> StrokeFrames(const platform::Node& letter, const RobotStroke& stroke);

  // One frame each: the finger down, moved, lifted at a world point.
  void Press(platform::Vec3 world);
  void Move(platform::Vec3 world);
  void Release(platform::Vec3 world);
  void Idle(int frames);

  /// The scene's tracing manager (the word's or the single letter's), or null. Kept between calls: a
  /// long word's scene is too big to search at every letter and every frame of the celebration.
  TracingManager* Tracing() const;
  /// The word scene's manager (its celebration), or null.
  GameManagerSukuKata* Manager() const;

 private:
  platform::Vec2 ToScreen(platform::Vec3 world) const;
  void Step();

  std::vector<platform::Vec3> ChildFrames(const std::vector<platform::Vec2>& line, const RobotStroke& stroke,
                                          float scale);

  platform::World& world_;
  const StrokeAtlas& atlas_;
  RobotOptions options_;
  int straysLeft_ = 0;
  std::mt19937 random_;  // the child's moods; used only with `child`
  size_t liftAt_ = 0;    // the child's last stroke lifts after this frame (0: it does not)
  float calm_ = 1;       // the child's wobble, halved each time it tries a touch again
  mutable platform::Ref<TracingManager> manager_;
};

/// "sin        completed  errors 0  frames 143"
std::string FormatRun(const LetterRun& run);

}  // namespace jejak::autotrace
