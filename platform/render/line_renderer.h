#pragma once
// A polyline of constant width drawn as triangles, with mitred joins (bevelled where a
// turn is so sharp that the mitre would spike).
#include <vector>

#include "platform/render/drawable.h"

namespace platform {

class LineRenderer : public Drawable {
 public:
  std::vector<Vec3> points;
  float width = 0.1f;
  Color color = Color::White();
  /// Points are in world units; otherwise in the node's local units.
  bool useWorldSpace = false;
  bool loop = false;

  template <class F>
  void Fields(F& f) {
    f("points", points);
    f("width", width);
    f("color", color);
    f("useWorldSpace", useWorldSpace);
    f("loop", loop);
    f("sortingLayer", sortingLayer);
    f("sortingOrder", sortingOrder);
  }

  void Draw(DrawContext& context) override;
};

/// Triangles of a polyline of `width` through `points` (exposed for tests).
void BuildLine(const std::vector<Vec2>& points, float width, bool loop, std::vector<DrawVertex>& vertices,
               std::vector<int>& indices);

}  // namespace platform
