#include "rewards/rewards_registration.h"

#include "platform/assets/component_registry.h"
#include "rewards/wallet/star_manager.h"

namespace jejak {

void RegisterRewardsComponents(platform::ComponentRegistry& registry) {
  registry.Register<StarManager>("StarManager");
}

}  // namespace jejak
