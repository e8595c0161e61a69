/*
 * Declares the one call that adds the animation components to a registry.
 */
#pragma once
namespace platform {
class ComponentRegistry;
void RegisterAnimComponents(ComponentRegistry& registry);
}  // namespace platform
