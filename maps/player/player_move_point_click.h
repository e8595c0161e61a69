#pragma once
// Tap to steer: sits on a node whose 2D collider covers the tappable area (behind what else can
// be tapped there, such as level nodes, which stay nearer the viewer). A press on it sends the
// player node towards the pressed point at 3 world units a second, turned to face its way, and
// sparkles there (particle effect 1). A new press mid-move stops the old move where the player
// is and starts the new one from there. The player's own decorations (a flap, a bob) belong on
// its child nodes: every tween on the player node itself is paused by a press.
#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/tween/tweens.h"

namespace jejak {

class PlayerMovePointClick : public platform::Component {
 public:
  static constexpr float kSpeed = 3;  ///< world units per second
  static constexpr int kTapEffect = 1;

  /// The node that is steered.
  platform::Ref<platform::Node> playerGo;
  /// Degrees, the direction of the last move from the player to the pressed point.
  float angle = 0;

  template <class F>
  void Fields(F& f) {
    f("playerGo", playerGo);
    f("angle", angle);
  }

  void OnPointerDown(const platform::PointerEvent& e) override;

 private:
  platform::Tween move_;
};

}  // namespace jejak
