#pragma once
// The band a finger may wander in while it traces a letter, and how far along a stroke it has come.
//
// Progress is the finger's projection onto the stroke's centre line, found by walking along the line
// from where the fill stands for as long as the line comes nearer the finger: it follows the finger
// round every turn and loop and never jumps ahead to a part of the line farther on; round the turn into
// the next stroke of the same touch it finishes the one before. The band reaches out from the line as
// far as the letter allows: up to the scene's maximum, and towards another part of the letter (one
// traced in another touch) only up to that part, never below the stroke's own tolerance. A finger
// beyond the maximum has left the band; a finger on another part's drawn band, nearer to it than to its
// own stroke, has reached a part that is not its own (where that part touches or crosses the stroke, the
// finger meets it on its way, and it does not count).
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
  /// How near a finger comes to stroke q before it has reached it: its drawn band.
  float Reach(size_t q) const;
  /// The nearest point of segment i..i+1 of stroke k to p: its distance, and where it lies along.
  float SegmentDistance(size_t k, size_t i, platform::Vec2 p, float& along) const;
  /// Distance from p to stroke q, leaving out q's samples where it touches or crosses stroke `from`.
  float DistanceToStroke(size_t q, platform::Vec2 p, size_t from) const;
  /// Where along stroke k its nearest point to p lies.
  float NearestAlong(size_t k, platform::Vec2 p) const;
  /// The nearest point to p of stroke q between `a` and `b` along it: its distance, and where it lies.
  float NearestBetween(size_t q, platform::Vec2 p, float a, float b, float& along) const;

  std::vector<std::vector<Sample>> lines_;
  std::vector<Stroke> strokes_;
  std::vector<size_t> touch_;      // the touch of each stroke
  std::vector<float> touchAlong_;  // how far along its touch each stroke begins
  // ignored_[k][q][i]: sample i of stroke q lies where q touches or crosses stroke k (another touch), so
  // it neither narrows k's band nor counts as a part of the letter a finger on k reaches.
  std::vector<std::vector<std::vector<bool>>> ignored_;
  float maxBand_ = 0;
};

}  // namespace jejak
