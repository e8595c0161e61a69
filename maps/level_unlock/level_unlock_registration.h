#pragma once
namespace platform {
class ComponentRegistry;
}

namespace jejak {

/// The level-unlock store and the import of level keys into it, by their class names.
void RegisterLevelUnlockComponents(platform::ComponentRegistry& registry);

}  // namespace jejak
