#pragma once
namespace platform {
class ComponentRegistry;
/// PointerEvents.
void RegisterInputComponents(ComponentRegistry& registry);
}  // namespace platform
