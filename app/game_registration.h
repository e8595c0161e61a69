#pragma once
namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace jejak {
/// Registers the engine's components and every game subsystem's with the scene loader.
void RegisterGameComponents(platform::ComponentRegistry& registry);
}  // namespace jejak
