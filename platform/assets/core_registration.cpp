/*
 * Registers the camera under the name scene files use, with no bindable operations.
 */
#include "platform/assets/core_registration.h"

#include "platform/assets/component_registry.h"
#include "platform/core/camera.h"

namespace platform {

void RegisterCoreComponents(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera");
}

}  // namespace platform
