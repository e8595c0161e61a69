#pragma once
namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace jejak {

/// The own-word map's components and the operations its keys bind.
void RegisterOwnWordComponents(platform::ComponentRegistry& registry);

}  // namespace jejak
