#pragma once

namespace platform {
class ComponentRegistry;
}

namespace jejak {

/// Registers PlayParticleEffect for scene files.
void RegisterAwardComponents(platform::ComponentRegistry& registry);

}  // namespace jejak
