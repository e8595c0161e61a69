#pragma once
// Follows the finger along the active stroke of a letter within the letter's band (LetterBand): where
// the fill stands, how full the stroke's picture is, when the finger has left the band or gone to a part
// of the letter that is not its stroke's (it stays on it while the fill stands; passing over it on the
// way is no error), and how long the finger has moved without the fill going on.
// It also keeps where a lifted finger let go, so a finger put down again near there goes on.
//
// Works in the letter's own units: world points are taken into the frame of the strokes' parent.
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "tracing/engine/letter_band.h"

namespace jejak {

class Path;
class Shape;

class StrokeFollower {
 public:
  /// How a frame went.
  enum class Outcome { Filling, LeftBand, OtherPart };

  /// The letter whose strokes are followed; its band is built once per letter. False when the letter's
  /// strokes carry no centre lines (then the collider fill is used).
  bool UseLetter(Shape& letter, float maxBand);
  bool HasLetter(const Shape& letter) const { return letter_.Get() == &letter && band_.StrokeCount() > 0; }

  /// A press at `pointer` (world) on stroke `path` of the letter: the fill begins where the press lands
  /// on the line, up to `startReach` (letter units) along it. `from` goes on from an earlier fill.
  void Begin(const Path& path, platform::Vec3 pointer, float startReach, float from = 0);
  bool Active() const { return stroke_.has_value(); }
  /// A press at `pointer` (world) lands on stroke `path`'s line within `reach` (letter units) of its start.
  bool LandsOnStart(const Path& path, platform::Vec3 pointer, float reach) const;
  /// The finger at `pointer` (world) this frame, `seconds` after the last.
  Outcome Follow(platform::Vec3 pointer, float seconds);
  /// The fill of the stroke's picture: the share of the line for a line, of a full turn for an arc.
  float FillAmount() const;
  float Progress() const { return progress_; }
  /// The finger is on another part of the letter and the fill has not gone on since it got there (lifted
  /// there, it has gone to that part).
  bool OnOtherPart() const { return onOtherPart_ > 0; }
  /// Seconds the finger has moved without the fill going on (0 while it goes on or rests).
  float SecondsWithoutAdvance() const { return stalled_; }
  /// The point of the active stroke `ahead` (letter units) on from where the fill stands, in world units.
  platform::Vec3 WorldPointAhead(float ahead) const;
  size_t Stroke() const { return stroke_.value_or(0); }

  /// The finger lifted: the fill is remembered where it stands, for a finger put down again soon.
  void Lift(platform::Vec3 pointer);
  /// Where a lifted stroke's fill may go on: its stroke and progress when `pointer` is within `reach`
  /// (letter units) of where the fill stood.
  std::optional<float> ResumeAt(const Path& path, platform::Vec3 pointer, float reach) const;
  void End();
  void Forget() { lifted_.reset(); }

 private:
  platform::Vec2 ToLetter(platform::Vec3 world) const;
  std::optional<size_t> IndexOf(const Path& path) const;

  platform::Ref<Shape> letter_;
  platform::Ref<platform::Node> frame_;  // the strokes' parent
  LetterBand band_;
  std::vector<float> sweeps_;  // an arc's turn in degrees; 0 for a line
  std::optional<size_t> stroke_;
  float progress_ = 0, startReach_ = 0;
  float stalled_ = 0;
  float onOtherPart_ = 0;  // seconds on another part of the letter with the fill standing
  platform::Vec2 last_;
  struct Lifted {
    size_t stroke;
    float progress;
  };
  std::optional<Lifted> lifted_;
};

}  // namespace jejak
