#pragma once
// How much of a rectangle a camera shows.
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"

namespace jejak {

class RendererExtensions {
 public:
  /// How many of the rectangle's four world corners land on screen (0 <= x < width,
  /// 0 <= y < height in pixels).
  static int CountCornersVisibleFrom(const platform::RectTransform& rectangle,
                                     const platform::Camera& camera);
  /// The same within the screen less its covered edges (`insets`, pixels).
  static int CountCornersVisibleFrom(const platform::RectTransform& rectangle, const platform::Camera& camera,
                                     platform::ScreenInsets insets);
  static bool IsFullyVisibleFrom(const platform::RectTransform& rectangle, const platform::Camera& camera) {
    return CountCornersVisibleFrom(rectangle, camera) == 4;
  }
  static bool IsVisibleFrom(const platform::RectTransform& rectangle, const platform::Camera& camera) {
    return CountCornersVisibleFrom(rectangle, camera) > 0;
  }
};

}  // namespace jejak
