/*
 * Registers the level-unlock store and the key import in the component registry, and gives the
 * store's two delete methods operation names, so they can be reached by string as well as from
 * C++.
 */
#include "maps/level_unlock/level_unlock_registration.h"

#include "maps/level_unlock/level_keys_import.h"
#include "maps/level_unlock/level_selection_unlock.h"
#include "platform/assets/component_registry.h"

namespace jejak {

void RegisterLevelUnlockComponents(platform::ComponentRegistry& registry) {
  registry.Register<LevelSelectionUnlock>("LevelSelectionUnlock")
      .Operation("DeleteLevelUnlockData", &LevelSelectionUnlock::DeleteLevelUnlockData)
      .Operation("DeleteStarLevelUnlockData", &LevelSelectionUnlock::DeleteStarLevelUnlockData);
  registry.Register<LevelKeysImport>("LevelKeysImport");
}

}  // namespace jejak
