/*
 * Pairs each map component class with its class name as a string in the registry and enters the
 * own-word group through a nested call, while the level-unlock store is left to
 * RegisterLevelUnlockComponents.
 */
#include "maps/map_registration.h"

#include "maps/level_buttons/button_level_selection_click.h"
#include "maps/level_buttons/button_level_selection_click_new_unlockable.h"
#include "maps/level_buttons/membaca_button_level_selection_click_new.h"
#include "maps/level_nodes/level_unlock.h"
#include "maps/map_scenes/map_scene_controllers.h"
#include "maps/own_word/own_word_registration.h"
#include "maps/player/player_move_point_click.h"
#include "platform/assets/component_registry.h"

namespace jejak {

void RegisterMapComponents(platform::ComponentRegistry& registry) {
  registry.Register<LevelUnlock>("LevelUnlock");
  registry.Register<MembacaLevelUnlock>("MembacaLevelUnlock");
  registry.Register<ButtonLevelSelectionClick>("ButtonLevelSelectionClick");
  registry.Register<MembacaButtonLevelSelectionClick>("MembacaButtonLevelSelectionClick");
  // Operation chains on what Register returns, so it belongs to the class just named; its string
  // is separate from the member pointer, and renaming the method alone leaves the operation's name
  // as it was.
  registry.Register<ButtonLevelSelectionClickNewUnlockable>("ButtonLevelSelectionClickNewUnlockable")
      .Operation("PlayAnimationCurrently", &ButtonLevelSelectionClickNewUnlockable::PlayAnimationCurrently);
  registry.Register<MembacaButtonLevelSelectionClickNew>("MembacaButtonLevelSelectionClickNew")
      .Operation("PlayAnimationCurrently", &MembacaButtonLevelSelectionClickNew::PlayAnimationCurrently);
  // These six controller classes come from one macro and differ only in name, so a map added to
  // the macro's list needs its own line here too.
  registry.Register<PetaAbcBesarSceneController>("PetaAbcBesarSceneController");
  registry.Register<PetaAbcKecilSceneController>("PetaAbcKecilSceneController");
  registry.Register<PetaAbcKonsonanController>("PetaAbcKonsonanController");
  registry.Register<PetaAbcVokalSceneController>("PetaAbcVokalSceneController");
  registry.Register<PetaMembacaAwalSceneController>("PetaMembacaAwalSceneController");
  registry.Register<PetaMembacaAkhirSceneController>("PetaMembacaAkhirSceneController");
  registry.Register<LoadLevelWhenShown>("LoadLevelWhenShown");
  RegisterOwnWordComponents(registry);
  registry.Register<PlayerMovePointClick>("PlayerMovePointClick");
}

}  // namespace jejak
