#pragma once

namespace platform {
class ComponentRegistry;
}

namespace jejak {

/// Registers StarManager for scene files.
void RegisterRewardsComponents(platform::ComponentRegistry& registry);

}  // namespace jejak
