#pragma once
// Registration of the engine's component types with the scene loader: one call for every
// module. Each module registers its own types; this file only lists them, so it sits above
// every module and none of them includes it.
namespace platform {

class ComponentRegistry;

/// Every engine module's components; safe to call more than once.
void RegisterPlatformComponents(ComponentRegistry& registry);

}  // namespace platform
