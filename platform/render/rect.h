#pragma once
#include <algorithm>

#include "platform/core/math.h"

namespace platform {

/// An axis-aligned rectangle; (x, y) is its minimum corner (bottom left where y points up).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  Vec2 Size() const { return {width, height}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

/// The axis-aligned bounds of `r` carried through `m` (of a rotated rectangle, the box around it).
inline Rect TransformedBounds(const Affine2& m, const Rect& r) {
  Vec2 corners[4] = {r.Min(), {r.x + r.width, r.y}, r.Max(), {r.x, r.y + r.height}};
  Vec2 lo = m.Apply(corners[0]), hi = lo;
  for (Vec2 c : corners) {
    Vec2 p = m.Apply(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace platform
