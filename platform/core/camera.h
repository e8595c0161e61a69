#pragma once
// An orthographic 2D camera on a node: the node's world position is the centre of the
// view, `orthographicSize` is half the view's height in world units. Screen points are
// pixels with the origin at the top left and y pointing down; world y points up.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/world.h"

namespace platform {

class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor{0.53f, 0.81f, 0.92f, 1};
  int depth = 0;  ///< cameras draw in ascending depth

  template <class F>
  void Fields(F& f) {
    f("orthographicSize", orthographicSize);
    f("backgroundColor", backgroundColor);
    f("depth", depth);
  }

  Vec2 ScreenSize() const;
  float Aspect() const;
  float HalfWidth() const { return orthographicSize * Aspect(); }
  Vec3 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec3 world) const;
  /// Pixels per world unit at the current screen size.
  float PixelsPerUnit() const;

  /// The main camera: the first live camera tagged "MainCamera", else the first live camera.
  static Camera* Main(World& world);

  void OnActivated() override;
  void OnDeactivated() override;
};

/// The live cameras of a world, in the order they came alive (Camera::Main is asked every frame).
class CameraList : public Service {
 public:
  explicit CameraList(World&) {}
  std::vector<Camera*> live;
};

}  // namespace platform
