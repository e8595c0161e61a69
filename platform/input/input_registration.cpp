/*
 * Registers the PointerEvents component type with the given registry under the name
 * "PointerEvents".
 */
#include "platform/input/input_registration.h"

#include "platform/assets/component_registry.h"
#include "platform/input/pointer_events.h"

namespace platform {

void RegisterInputComponents(ComponentRegistry& registry) {
  registry.Register<PointerEvents>("PointerEvents");
}

}  // namespace platform
