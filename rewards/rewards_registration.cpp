/*
 * Makes the wallet, catalogue, owl and shop components known to a component registry under string
 * names, chaining onto some of them the methods that can be called by name. The strings are
 * separate from the C++ names, so renaming a class or method does not rename its entry.
 */
#include "rewards/rewards_registration.h"

#include "platform/assets/component_registry.h"
#include "rewards/skins/player_skin.h"
#include "rewards/skins/player_skin_controller.h"
#include "rewards/skins/skin_shop_controller.h"
#include "rewards/skins/unlock_skin_button.h"
#include "rewards/wallet/star_manager.h"

namespace jejak {

void RegisterRewardsComponents(platform::ComponentRegistry& registry) {
  // SaveStar goes through a lambda that takes one int and returns nothing; the other operations
  // are plain member pointers.
  registry.Register<StarManager>("StarManager")
      .Operation("IncreaseStar", &StarManager::IncreaseStar)
      .Operation("DecreaseStar", &StarManager::DecreaseStar)
      .Operation("SaveStar", [](StarManager& w, int num) { w.SaveStar(num); })
      .Operation("UpdateTextStar", &StarManager::UpdateTextStar);
  registry.Register<PlayerSkin>("PlayerSkin");
  registry.Register<PlayerSkinController>("PlayerSkinController")
      .Operation("SetPlayerSkin", &PlayerSkinController::SetPlayerSkin);
  registry.Register<SkinShopController>("SkinShopController");
  registry.Register<UnlockSkinButton>("UnlockSkinButton")
      .Operation("PreviewSkin", &UnlockSkinButton::PreviewSkin)
      .Operation("SelectSkin", &UnlockSkinButton::SelectSkin)
      .Operation("ShowOwlSkinRewardedAd", &UnlockSkinButton::ShowOwlSkinRewardedAd)
      .Operation("SuccessWatchAd", &UnlockSkinButton::SuccessWatchAd);
}

}  // namespace jejak
