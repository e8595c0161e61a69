#pragma once
// Items earned by playing: an item of the WatchAds kind is obtained by finishing its price in mini
// games (there are no adverts in this game, and there never will be). Each finished mini game counts one
// for every such item not owned yet; the count left is stored per item ("Remaining Price - Owl Skin 3",
// "Remaining Price - Hat Skin 5", ...) and read back by the shop's cards, so progress survives every
// scene change. The last game unlocks the item and the owl wears it from the next scene on.
#include "platform/core/world.h"
#include "rewards/skins/player_skin.h"
#include "shell/settings/settings_store.h"

namespace jejak {

/// The games still to finish for item `id` of `type` (absent: its whole `price`).
int RemainingGames(const SettingsStore& settings, ItemType type, int id, int price);
/// One more game finished: the games left after it, stored.
int CountPlayedGame(SettingsStore& settings, ItemType type, int id, int price);
/// Called by every finished mini game: counts one for each games item of the scene's catalogues.
void SuccessWatchAdForPlayedGame(platform::World& world);

}  // namespace jejak
