/*
 * Registers the components of the single-letter scene and binds their callable methods to names.
 */
#include "platform/assets/component_registry.h"
#include "tracing/single_letter/game_manager.h"
#include "tracing/single_letter/singleton_manager.h"
#include "tracing/single_letter/stars_effect.h"
#include "tracing/tracing_registration.h"

namespace jejak {

void RegisterSingleLetterComponents(platform::ComponentRegistry& registry) {
  // Of these methods GameManager itself declares only CreateShape, NextShape and PreviousShape;
  // the others are inherited. Taking the address of an inherited method gives a pointer to a
  // member of the base class, so Operation has to accept that type as well.
  registry.Register<GameManager>("GameManager")
      .Operation("CreateShape", &GameManager::CreateShape)
      .Operation("NextShape", &GameManager::NextShape)
      .Operation("PreviousShape", &GameManager::PreviousShape)
      .Operation("ResetShape", &GameManager::ResetShape)
      .Operation("ShowHideColorPanel", &GameManager::ShowHideColorPanel)
      .Operation("SetHandDefaultSize", &GameManager::SetHandDefaultSize)
      .Operation("SetHandClickSize", &GameManager::SetHandClickSize)
      .Operation("ReleasePath", &GameManager::ReleasePath)
      .Operation("ResetTargetQuarter", &GameManager::ResetTargetQuarter)
      .Operation("EnableGameManager", &GameManager::EnableGameManager)
      .Operation("DisableGameManager", &GameManager::DisableGameManager)
      .Operation("EnableHand", &GameManager::EnableHand)
      .Operation("DisableHand", &GameManager::DisableHand)
      .Operation("DemonstrateWholeLetter", &GameManager::DemonstrateWholeLetter);
  registry.Register<StarsEffect>("StarsEffect")
      .Operation("CreateStarsEffect", &StarsEffect::CreateStarsEffect);
  // No operation is needed here, since its work is done in OnLoaded.
  registry.Register<SingletonManager>("SingletonManager");
}

}  // namespace jejak
