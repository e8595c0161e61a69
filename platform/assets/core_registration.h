#pragma once
// core/ sits below the registry, so its components are registered from here.
namespace platform {

class ComponentRegistry;

/// The components of core/ (Camera).
void RegisterCoreComponents(ComponentRegistry& registry);

}  // namespace platform
