#pragma once
// The map camera: sits on the camera's node, glides after the pan target (the node the
// level-unlock store moves to the current level) and lets the child drag the map. A drag
// moves the camera with the finger and takes the pan target along, so the camera stays
// where the child left it. The camera centre stays within the bounds when they are set.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/node.h"

namespace jejak {

class MapCameraFollower : public platform::Component {
 public:
  /// The node to follow; when unset, the node named "MapPanTarget" at scene start.
  platform::Ref<platform::Node> target;
  /// Seconds to cover most (63%) of the way to the target; 0 follows at once.
  float smoothTime = 0.25f;
  bool dragEnabled = true;
  /// Pixels the pointer must move before a press becomes a drag (a tap stays a tap).
  float dragThreshold = 12;
  /// Keeps the camera centre within [boundsMin, boundsMax].
  bool limitToBounds = false;
  platform::Vec2 boundsMin{};
  platform::Vec2 boundsMax{};

  template <class F>
  void Fields(F& f) {
    f("target", target);
    f("smoothTime", smoothTime);
    f("dragEnabled", dragEnabled);
    f("dragThreshold", dragThreshold);
    f("limitToBounds", limitToBounds);
    f("boundsMin", boundsMin);
    f("boundsMax", boundsMax);
  }

  void OnSceneStart() override;
  void OnFrame() override;

  bool IsDragging() const { return dragging_; }
  /// The last press (held or released) moved the map: its release is no tap on a level.
  bool LastPressWasDrag() const { return lastPressDragged_; }

 private:
  platform::Vec2 Clamp(platform::Vec2 p) const;
  void Drag();

  bool pressed_ = false;
  bool dragging_ = false;
  bool lastPressDragged_ = false;
  platform::Vec2 pressPosition_{};
  platform::Vec2 lastPointer_{};
};

}  // namespace jejak
