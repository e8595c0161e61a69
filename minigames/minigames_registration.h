#pragma once
namespace platform {
class ComponentRegistry;
}

namespace jejak {

/// The mini games' controllers and cards.
void RegisterMiniGameComponents(platform::ComponentRegistry& registry);

}  // namespace jejak
