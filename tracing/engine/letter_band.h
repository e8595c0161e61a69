#pragma once
// The band a finger may wander in while it traces a letter, and how far along a stroke it has come.
//
// Progress is the finger's projection onto the centre line of its touch (the strokes traced without
// lifting, one after another), found by walking along the line from where the fill stands for as long
// as the line comes nearer the finger: it follows the finger round every turn and loop, on into the
// touch's next stroke (which finishes the one before), and never jumps ahead to a part of the line
// farther on. The band reaches out from the line as far as the letter allows: up to the scene's
// maximum, and towards another part of the letter only up to that part, never below the stroke's own
// tolerance. A finger beyond the maximum from the touch's line where the fill stands has left the band;
// a finger on another part's drawn band, nearer to it than to its own way, has reached a part that is
// not its own. Another part is a stroke of another touch, or one of the same touch that is not next to
// where the fill stands (already traced, or still to come after the next); where it touches or crosses
// the stroke, the finger meets it on its way, and it does not count.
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
    bool arc = false;                  ///< the line is an arc about a centre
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
  /// while the fill has not left it, the finger is inside whatever the band is there. The fill goes on
  /// by at most `maxAdvance`: a finger sweeping across a loop does not fill it.
  Step Follow(size_t k, float progress, platform::Vec2 p, float startReach = 0,
              float maxAdvance = 1e9f) const;

 private:
  struct Sample {
    platform::Vec2 p;
    float along = 0;
    float band = 0;
    size_t stroke = 0;
  };
  size_t IndexAt(size_t k, float along) const;
  /// The sample of touch t at or before `along` (along the touch).
  size_t TouchIndexAt(size_t t, float along) const;
  /// The nearest point to p of touch t between `a` and `b` along it: its distance, and where it lies.
  float TouchNearestBetween(size_t t, platform::Vec2 p, float a, float b, float& along) const;
  /// Stroke q is, for a finger on stroke k whose way now runs over strokes first..last of its touch,
  /// another part of the letter.
  bool IsOtherPart(size_t k, size_t q, size_t first, size_t last) const;
  /// How near a finger comes to stroke q before it has reached it: its drawn band.
  float Reach(size_t q) const;
  /// The nearest point of segment i..i+1 of the line `s` to p: its distance, and where it lies along.
  static float SegmentDistance(const std::vector<Sample>& s, size_t i, platform::Vec2 p, float& along);
  /// Distance from p to stroke q, leaving out q's samples where it touches or crosses stroke `from`.
  float DistanceToStroke(size_t q, platform::Vec2 p, size_t from) const;

  std::vector<std::vector<Sample>> lines_;
  /// The fill of stroke q may go on to where the finger at p is: not from deep inside an arc, nor from
  /// beyond its ends (where a finger crossing the arc's middle would sweep it all at once).
  bool FillsArc(size_t q, platform::Vec2 p) const;
  struct Arc {
    platform::Vec2 centre;
    float radius = 0;  // 0: not an arc
  };
  std::vector<Arc> arcs_;
  std::vector<std::vector<Sample>> touchLines_;  // each touch's strokes as one line, along the touch
  std::vector<Stroke> strokes_;
  std::vector<size_t> touch_;      // the touch of each stroke
  std::vector<float> touchAlong_;  // how far along its touch each stroke begins
  // ignored_[k][q][i]: sample i of stroke q lies where q touches or crosses stroke k (not next to it), so
  // it neither narrows k's band nor counts as a part of the letter a finger on k reaches.
  std::vector<std::vector<std::vector<bool>>> ignored_;
  float maxBand_ = 0;
};

}  // namespace jejak
