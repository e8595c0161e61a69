/*
 * Counts a finished mini game against the items earned by playing. Each pass lowers the stored
 * count of every such item not owned yet; at 0 it writes the ownership key, marks the entry owned
 * and makes it the worn item.
 */
#include "rewards/skins/played_games.h"

#include <algorithm>

#include "platform/log/log.h"
#include "shell/settings/wallet_keys.h"

namespace jejak {

int RemainingGames(const SettingsStore& settings, ItemType type, int id, int price) {
  const std::string key = keys::RemainingPriceKey(TypeName(type), id);
  // A stored count above the price is cut down to it: with 8 stored and a price of 5, 5 games are
  // left.
  return settings.HasKey(key) ? std::min(settings.GetInt(key), price) : price;
}

int CountPlayedGame(SettingsStore& settings, ItemType type, int id, int price) {
  const int left = std::max(0, RemainingGames(settings, type, id, price) - 1);
  settings.SetInt(keys::RemainingPriceKey(TypeName(type), id), left);
  return left;
}

void SuccessWatchAdForPlayedGame(platform::World& world) {
  auto& settings = world.Get<SettingsStore>();
  for (ItemType type : {ItemType::Owl, ItemType::Hat, ItemType::Hand}) {
    PlayerSkin* catalogue = PlayerSkin::Find(world, type);
    if (!catalogue) continue;
    for (size_t i = 0; i < catalogue->skin.size(); ++i) {
      Skin& entry = catalogue->skin[i];
      const std::string owned = keys::SkinIdKey(TypeName(type), int(i));
      if (entry.unlockType != UnlockType::WatchAds || settings.HasKey(owned)) continue;
      if (CountPlayedGame(settings, type, int(i), entry.price) > 0) continue;
      settings.SetInt(owned, 1);
      entry.unlockable = true;
      // When two items of one type reach 0 in the same pass, the one with the higher index ends up
      // worn.
      catalogue->StoreCurrent(settings, int(i));
      platform::log::Write("played games unlocked " + std::string(TypeName(type)) + " item " +
                           std::to_string(i));
    }
  }
}

}  // namespace jejak
