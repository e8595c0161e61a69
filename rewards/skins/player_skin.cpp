/*
 * Loads a catalogue's worn item and ownership from the settings store, checks its templates, and
 * finds a catalogue through its node's tag. TypeName supplies the word used in both the tag and
 * the store keys, so the two stay tied together. After loading, currentSkinId and the unlockable
 * flags serve as in-memory copies of the store.
 */
#include "rewards/skins/player_skin.h"

#include <utility>

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/wallet_keys.h"

namespace jejak {

std::string_view TypeName(ItemType type) {
  // The unsigned cast turns a negative value into a huge index, so one test covers both ends of
  // the range.
  const size_t i = size_t(type);
  return i < keys::kItemTypeNames.size() ? keys::kItemTypeNames[i] : keys::kItemTypeNames[0];
}

std::string SkinTag(ItemType type) {
  return std::string(TypeName(type)) + " Skin";
}

void PlayerSkin::OnLoaded() {
  const auto& settings = GetWorld().Get<SettingsStore>();
  const std::string_view type = TypeName(itemType);
  currentSkinId = settings.GetInt(keys::CurrentSkinIdKey(type));
  if (currentSkinId < 0 || size_t(currentSkinId) >= skin.size()) {
    platform::log::Write("PlayerSkin " + std::string(type) + ": the stored item " +
                         std::to_string(currentSkinId) + " is not in the catalogue of " +
                         std::to_string(skin.size()) + "; item 0 is worn");
    // Only the member is corrected; the store keeps its old number until StoreCurrent runs. An
    // empty catalogue lands here too, since 0 >= 0 holds.
    currentSkinId = 0;
  }
  // Ownership is the mere presence of the key, whatever its value, and it replaces any flag the
  // scene data gave.
  for (size_t i = 0; i < skin.size(); ++i)
    skin[i].unlockable = settings.HasKey(keys::SkinIdKey(type, int(i)));
}

std::string PlayerSkin::CheckContent(const std::vector<std::unique_ptr<platform::Node>>&) const {
  const std::string type(TypeName(itemType));
  if (skin.empty()) return "PlayerSkin " + type + ": the catalogue is empty (item 0 is everyone's)";
  for (size_t i = 0; i < skin.size(); ++i) {
    const Skin& entry = skin[i];
    if (!entry.goSkin)
      return "PlayerSkin " + type + ": item " + std::to_string(i) + " has no goSkin template";
    if (itemType != ItemType::Owl) continue;
    std::string error;
    // A trial copy, dropped at the end of this pass, so that Find can search a real tree for the
    // holders.
    std::unique_ptr<platform::Node> owl = entry.goSkin->BuildTree(GetWorld(), error);
    if (!owl) return "PlayerSkin Owl: item " + std::to_string(i) + ": " + error;
    for (auto [holder, what] : {std::pair{"body/hat", "hat"}, std::pair{"body/hand_left/item", "hand item"}})
      if (!owl->Find(holder))
        return "PlayerSkin Owl: the template " + entry.goSkin->DisplayPath() + " of item " +
               std::to_string(i) + " has no \"" + holder + "\" to hang the " + what + " on";
  }
  return {};
}

PlayerSkin* PlayerSkin::Find(platform::World& world, ItemType type) {
  platform::Node* node = world.FindWithTag(SkinTag(type));
  return node ? node->GetComponent<PlayerSkin>() : nullptr;
}

const Skin* PlayerSkin::Current() const {
  if (skin.empty()) return nullptr;
  return currentSkinId >= 0 && size_t(currentSkinId) < skin.size() ? &skin[size_t(currentSkinId)] : &skin[0];
}

// The id is taken as given, so callers pass an index of this catalogue.
void PlayerSkin::StoreCurrent(SettingsStore& settings, int id) {
  currentSkinId = id;
  settings.SetInt(keys::CurrentSkinIdKey(TypeName(itemType)), id);
}

}  // namespace jejak
