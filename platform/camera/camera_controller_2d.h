#pragma once
// A 2D camera controller on the camera's node, for scenes larger than the screen (the level
// maps; the album and the mini games may pan too). It
// - glides after a pan target, the node named "MapPanTarget" (made as a root of the scene when
//   the scene has none), which content moves to scroll the view to a point;
// - lets the child drag the view with one finger: the world follows the finger, and the pan
//   target comes along, so the view stays where the child left it;
// - zooms with the mouse wheel (about the pointer) and a two-finger pinch (about the fingers),
//   the orthographic size kept within [minOrthographicSize, maxOrthographicSize];
// - keeps the whole view inside the world area [boundsMin, boundsMax] when limitToBounds is set
//   (an area narrower than the view centres the view on it).
// A press that moved the view (a drag past dragThreshold, or a pinch) is no tap:
// LastPressWasDrag() tells the buttons under the finger so, until the next press.
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/node.h"

namespace platform {

class Camera;

class CameraController2D : public Component {
 public:
  static constexpr std::string_view kPanTargetName = "MapPanTarget";

  /// The node to follow; when unset, the node named "MapPanTarget" at scene start.
  Ref<Node> target;
  /// Seconds to cover most (63%) of the way to the target; 0 follows at once.
  float smoothTime = 0.25f;
  bool dragEnabled = true;
  /// Pixels the pointer must move before a press becomes a drag (a tap stays a tap).
  float dragThreshold = 12;
  bool zoomEnabled = true;
  /// Zoom limits as orthographic sizes (half the view's height); 0: half, and all of, the
  /// camera's size at scene start.
  float minOrthographicSize = 0;
  float maxOrthographicSize = 0;
  /// The size changes by this fraction per wheel notch.
  float wheelZoomStep = 0.12f;
  /// Keeps the view inside the world area [boundsMin, boundsMax].
  bool limitToBounds = false;
  Vec2 boundsMin{};
  Vec2 boundsMax{};

  template <class F>
  void Fields(F& f) {
    f("target", target);
    f("smoothTime", smoothTime);
    f("dragEnabled", dragEnabled);
    f("dragThreshold", dragThreshold);
    f("zoomEnabled", zoomEnabled);
    f("minOrthographicSize", minOrthographicSize);
    f("maxOrthographicSize", maxOrthographicSize);
    f("wheelZoomStep", wheelZoomStep);
    f("limitToBounds", limitToBounds);
    f("boundsMin", boundsMin);
    f("boundsMax", boundsMax);
  }

  void OnSceneStart() override;
  void OnFrame() override;

  bool IsDragging() const { return dragging_ || pinching_; }
  /// The last press (held or released) moved the view: its release is no tap.
  bool LastPressWasDrag() const { return lastPressDragged_; }
  /// Sets the orthographic size (within the limits) keeping the world point under `screen` in place.
  void ZoomAt(float orthographicSize, Vec2 screen);
  float MinSize() const;
  float MaxSize() const;

 private:
  Camera* OwnCamera() const;
  /// The nearest camera centre whose view lies inside the bounds.
  Vec2 Clamp(Vec2 centre) const;
  /// Moves the camera centre (clamped) and the pan target with it.
  void MoveTo(Vec2 centre);
  void Drag();
  void Pinch();

  float startSize_ = 0;
  bool pressed_ = false;
  bool dragging_ = false;
  bool pinching_ = false;
  bool lastPressDragged_ = false;
  Vec2 pressPosition_{};
  Vec2 lastPointer_{};
  float pinchDistance_ = 0;
  Vec2 pinchMiddle_{};
};

}  // namespace platform
