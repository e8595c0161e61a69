/*
 * Makes Animator known to a component registry under the name "Animator", so content can name it.
 */
#include "platform/anim/anim_registration.h"

#include "platform/anim/animator.h"
#include "platform/assets/component_registry.h"

namespace platform {

void RegisterAnimComponents(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator");
}

}  // namespace platform
