#pragma once
// Registers the components of the level maps above the tracing scene: level nodes, level
// buttons and map controllers.
namespace platform {
class ComponentRegistry;
}

namespace jejak {

void RegisterMapComponents(platform::ComponentRegistry& registry);

}  // namespace jejak
