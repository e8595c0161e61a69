/*
 * Ties the controller class to its name string in the registry it is handed, keeping no state.
 */
#include "platform/camera/camera_registration.h"

#include "platform/assets/component_registry.h"
#include "platform/camera/camera_controller_2d.h"

namespace platform {

void RegisterCameraComponents(ComponentRegistry& registry) {
  registry.Register<CameraController2D>("CameraController2D");
}

}  // namespace platform
