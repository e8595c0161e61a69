#pragma once

namespace platform {
class ComponentRegistry;
}

namespace jejak {

/// Registers the wallet, the owl's catalogues and dresser, and the shop for scene files.
void RegisterRewardsComponents(platform::ComponentRegistry& registry);

}  // namespace jejak
