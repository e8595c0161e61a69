/*
 * Both components work once, at scene start, so children that move later do not move the line.
 */
#include "shell/helpers/scenery_helpers.h"

#include "platform/random/random.h"
#include "platform/render/sprite_renderer.h"

namespace jejak {

void LineBetweenTwoObject::OnSceneStart() {
  if (!lineRenderer || !parent) return;
  const size_t n = parent->ChildCount();
  std::vector<platform::Vec3>& points = lineRenderer->points;
  points.resize(n);
  // Neighbouring steps overlap: with three children, i = 1 writes points 0 and 1, and i = 2 writes
  // 1 and 2.
  for (size_t i = 1; i < n; ++i) {
    points[i - 1] = parent->ChildAt(i - 1).WorldPosition();
    points[i] = parent->ChildAt(i).WorldPosition();
  }
}

void ForestColor::OnSceneStart() {
  if (color1.empty()) return;
  const size_t a = size_t(platform::random::Range(0, int(color1.size())));
  if (auto* picture = GetNode().GetComponent<platform::SpriteRenderer>()) picture->color = color1[a];
  // One index serves both lists; if color2 is shorter and lacks it, the child keeps its colour.
  if (a < color2.size() && GetNode().ChildCount() > 0)
    if (auto* picture = GetNode().ChildAt(0).GetComponent<platform::SpriteRenderer>())
      picture->color = color2[a];
}

}  // namespace jejak
