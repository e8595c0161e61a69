#include "platform/tween/tween_registration.h"

#include "platform/assets/component_registry.h"
#include "platform/tween/tween_animation.h"

namespace platform {

void RegisterTweenComponents(ComponentRegistry& registry) {
  // A button may play a node's tween (a locked tile shakes).
  registry.Register<TweenAnimation>("TweenAnimation")
      .Operation("Restart", &TweenAnimation::Restart)
      .Operation("Play", &TweenAnimation::Play);
}

}  // namespace platform
