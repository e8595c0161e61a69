#pragma once
namespace platform {
class ComponentRegistry;

/// CameraController2D by its class name.
void RegisterCameraComponents(ComponentRegistry& registry);

}  // namespace platform
