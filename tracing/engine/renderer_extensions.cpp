/*
 * Counts how many corners of a rectangle fall inside the camera's screen less its insets, taking
 * each corner from local to world to screen space.
 */
#include "tracing/engine/renderer_extensions.h"

#include "platform/core/node.h"

namespace jejak {

int RendererExtensions::CountCornersVisibleFrom(const platform::RectTransform& rectangle,
                                                const platform::Camera& camera) {
  return CountCornersVisibleFrom(rectangle, camera, {});
}

int RendererExtensions::CountCornersVisibleFrom(const platform::RectTransform& rectangle,
                                                const platform::Camera& camera,
                                                platform::ScreenInsets insets) {
  platform::Rect r = rectangle.LocalRect();
  const platform::Vec2 corners[4] = {
      {r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
  const platform::Vec2 screen = camera.ScreenSize();
  int count = 0;
  for (platform::Vec2 corner : corners) {
    platform::Vec2 s = camera.WorldToScreen(rectangle.GetNode().TransformPoint(corner));
    // Left and top bounds are inclusive, right and bottom exclusive: on a 1920 pixel wide screen
    // with a right inset of 100, x = 1819 counts and x = 1820 does not.
    if (s.x >= insets.left && s.x < screen.x - insets.right && s.y >= insets.top &&
        s.y < screen.y - insets.bottom)
      ++count;
  }
  return count;
}

}  // namespace jejak
