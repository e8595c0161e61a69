#pragma once
// Registration of the engine's component types with the scene loader.
namespace platform {

class ComponentRegistry;

/// The components of core/ (Camera).
void RegisterCoreComponents(ComponentRegistry& registry);
/// Every engine module's components; safe to call more than once.
void RegisterPlatformComponents(ComponentRegistry& registry);

}  // namespace platform
