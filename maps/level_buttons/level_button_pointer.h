#pragma once
// The pointer behaviour every level button shares: it grows while the pointer is over it, and
// a release is a click only when the press began on it and the pointer is still over it. A
// hovered pulsing button pauses every "in out" pulse of the map; leaving restarts its own.
// A press that became a drag of the map camera is never a click.
#include "platform/core/component.h"
#include "platform/core/node.h"

namespace jejak {

struct LevelButtonPointer {
  bool flagMouseDown = false;
  bool flagMouseOver = false;
  float scaleOffsetX = 0.1f;
  float scaleOffsetY = 0.1f;
  float scaleX = 1;
  float scaleY = 1;

  /// Remembers the node's scale at scene start.
  void Start(platform::Node& node);
  void Down() { flagMouseDown = true; }
  void Over(platform::Component& button, bool pulses);
  void Exit(platform::Component& button, bool pulses);
  /// True when this release is a click. A release that is not one clears both flags and leaves
  /// the node at its hovered size.
  bool Release(platform::Component& button);
  /// A click after it is refused: the flags and the size stay as they were at the release.
  bool IsClick(platform::Component& button) const;

 private:
  void Hovered(platform::Node& node) const;
};

}  // namespace jejak
