/*
 * Declares tween component registration, needing only a forward-declared registry.
 */
#pragma once
namespace platform {
class ComponentRegistry;
void RegisterTweenComponents(ComponentRegistry& registry);
}  // namespace platform
