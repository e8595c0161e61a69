/*
 * Exposes the star wallet to scene files as a named component with callable operations.
 */
#include "rewards/rewards_registration.h"

#include "platform/assets/component_registry.h"
#include "rewards/wallet/star_manager.h"

namespace jejak {

void RegisterRewardsComponents(platform::ComponentRegistry& registry) {
  // SaveStar is overloaded, so a lambda picks the version that takes a number.
  registry.Register<StarManager>("StarManager")
      .Operation("IncreaseStar", &StarManager::IncreaseStar)
      .Operation("DecreaseStar", &StarManager::DecreaseStar)
      .Operation("SaveStar", [](StarManager& w, int num) { w.SaveStar(num); })
      .Operation("UpdateTextStar", &StarManager::UpdateTextStar);
}

}  // namespace jejak
