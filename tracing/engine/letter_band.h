#pragma once
// The band a finger may wander in while it traces a letter, and how far along a stroke it has come.
//
// Progress is the finger's projection onto the stroke's centre line, found by walking along the line
// from where the fill stands for as long as the line comes nearer the finger: it follows the finger
// round every turn and loop and never jumps ahead to a part of the line farther on. The band at each
// point of a stroke is as wide as the letter allows there: half the distance to the nearest part of the
// letter traced in another touch, never below the stroke's own tolerance nor above the scene's
// maximum. A finger outside the band has left the stroke; a finger on a part of the letter traced in
// another touch, nearer to it than to its own stroke, has reached a part that is not its own.
//
// Everything is in one frame, the letter's own units (the frame its strokes' centre lines are in).
#include <cstddef>
#include <vector>

#include "platform/core/math.h"

namespace jejak {

class LetterBand {
 public:
  struct Stroke {
    std::vector<platform::Vec2> line;  ///< the centre line from its start; one point for a dot
    float halfWidth = 0;               ///< half the drawn band (a dot: its radius)
    float tolerance = 0;               ///< the band is never narrower than this, each side
    bool combineWithNext = false;      ///< traced in one touch with the next stroke
  };
  enum class Verdict { Inside, LeftBand, OtherPart };
  struct Step {
    Verdict verdict = Verdict::Inside;
    float progress = 0;  ///< along the centre line, never less than it was
  };

  LetterBand() = default;
  /// `maxBand`: the widest the band may be each side of a line, where nothing else of the letter is near.
  LetterBand(std::vector<Stroke> strokes, float maxBand);

  size_t StrokeCount() const { return lines_.size(); }
  bool IsDot(size_t k) const { return lines_[k].size() < 2; }
  float Length(size_t k) const;
  platform::Vec2 PointAt(size_t k, float along) const;
  /// The band each side of stroke k at `along`.
  float BandAt(size_t k, float along) const;

  /// How far along stroke k a press at `p` lands: the nearest point of the line, no farther than
  /// `reach` from the start. Negative when the press is farther than `reach` from that point.
  float StartAt(size_t k, platform::Vec2 p, float reach) const;
  /// The finger at `p` on stroke k, its fill standing at `progress`. Within `startReach` of the start
  /// while the fill has not left it, the finger is inside whatever the band is there.
  Step Follow(size_t k, float progress, platform::Vec2 p, float startReach = 0) const;

 private:
  struct Sample {
    platform::Vec2 p;
    float along = 0;
    float band = 0;
  };
  size_t IndexAt(size_t k, float along) const;
  /// The nearest point of segment i..i+1 of stroke k to p: its distance, and where it lies along.
  float SegmentDistance(size_t k, size_t i, platform::Vec2 p, float& along) const;
  float DistanceToStroke(size_t k, platform::Vec2 p) const;

  std::vector<std::vector<Sample>> lines_;
  std::vector<Stroke> strokes_;
  std::vector<size_t> touch_;  // the touch of each stroke
  float maxBand_ = 0;
};

}  // namespace jejak
