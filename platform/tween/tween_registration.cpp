/*
 * Makes the authored tween component available to the registry under its type name.
 */
#include "platform/tween/tween_registration.h"

#include "platform/assets/component_registry.h"
#include "platform/tween/tween_animation.h"

namespace platform {

void RegisterTweenComponents(ComponentRegistry& registry) {
  registry.Register<TweenAnimation>("TweenAnimation");
}

}  // namespace platform
