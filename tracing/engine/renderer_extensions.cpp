/*
 * Projects a rectangle's four local corners through its node and the camera to pixels and counts
 * those on screen, which both header checks rely on.
 */
#include "tracing/engine/renderer_extensions.h"

#include "platform/core/node.h"

namespace jejak {

int RendererExtensions::CountCornersVisibleFrom(const platform::RectTransform& rectangle,
                                                const platform::Camera& camera) {
  platform::Rect r = rectangle.LocalRect();
  const platform::Vec2 corners[4] = {
      {r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
  const platform::Vec2 screen = camera.ScreenSize();
  int count = 0;
  for (platform::Vec2 corner : corners) {
    platform::Vec2 s = camera.WorldToScreen(rectangle.GetNode().TransformPoint(corner));
    // The far edges are exclusive: at a width of 800, x = 799 counts and x = 800 does not.
    if (s.x >= 0 && s.x < screen.x && s.y >= 0 && s.y < screen.y) ++count;
  }
  return count;
}

}  // namespace jejak
