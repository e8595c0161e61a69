/*
 * Drives one shop card from the store and catalogue to the screen. At scene start it copies the
 * item's catalogue entry, reads ownership from the settings store and shows the one matching
 * button; after that UpdateLabels runs every frame and keeps the texts, tick and colour in step
 * with the worn item. A choice goes through SelectSkin, which wears an owned item or hands over to
 * UnlockedSkin; a successful unlock marks the item owned and comes back to SelectSkin to wear it.
 */
#include "rewards/skins/unlock_skin_button.h"

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "rewards/skins/played_games.h"
#include "rewards/skins/player_skin_controller.h"
#include "rewards/skins/skin_shop_controller.h"
#include "rewards/wallet/star_manager.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/wallet_keys.h"
#include "shell/settings/wallet_settings.h"

namespace jejak {

namespace {

// The text sits on the button's child 0; a missing button, child or text component is passed over.
void SetText(const platform::Ref<platform::Node>& button, const std::string& text) {
  if (!button) return;
  if (platform::Node* child = button->Child(0))
    if (auto* t = child->GetComponent<platform::Text>()) t->text = text;
}

}  // namespace

const Skin* UnlockSkinButton::Entry() const {
  // The sign is tested before the cast, which would turn -1 into a huge index. With 5 items, 0 to
  // 4 give an entry and 5 gives null.
  if (!playerSkin || skinId < 0 || size_t(skinId) >= playerSkin->skin.size()) return nullptr;
  return &playerSkin->skin[size_t(skinId)];
}

// With null no button matches, so all five go off.
void UnlockSkinButton::ShowOnly(platform::Node* button) {
  for (auto* b : {btnFree.Get(), btnStar.Get(), btnLevel.Get(), btnWatchAds.Get(), btnUnlockStatus.Get()})
    if (b) b->SetActive(b == button);
}

void UnlockSkinButton::OnSceneStart() {
  platform::World& world = GetWorld();
  auto& settings = world.Get<SettingsStore>();
  if (!playerSkin) playerSkin = PlayerSkin::Find(world, itemType);
  const Skin* entry = Entry();
  ShowOnly(nullptr);
  if (!entry) {
    platform::log::Write("UnlockSkinButton: no " + SkinTag(itemType) + " item " + std::to_string(skinId));
    return;
  }
  skin = entry->skinSVG;
  price = entry->price;
  unlock = false;  // owned is what the store says (the catalogue follows it below)
  skinName = entry->name;
  if (textSkinName) textSkinName->text = skinName;
  if (textSkinNameJawi) textSkinNameJawi->text = entry->nameJawi;
  if (auto* image = skinGo ? skinGo->GetComponent<platform::Image>() : nullptr) image->sprite = skin;

  const std::string_view type = TypeName(itemType);
  // Item 0 of each type is owned from the start. The key must be written before the check below,
  // so that its card takes the owned path even in a new store.
  if (!settings.HasKey(keys::SkinIdKey(type, 0))) settings.SetInt(keys::SkinIdKey(type, 0), 1);
  // Having the key is what counts as owned; its value is not read here.
  if (settings.HasKey(keys::SkinIdKey(type, skinId))) {
    ShowOnly(btnUnlockStatus.Get());
    unlock = true;
    playerSkin->skin[size_t(skinId)].unlockable = true;
    UpdateLabels();
    return;
  }
  switch (entry->unlockType) {
    case UnlockType::Free:
      ShowOnly(btnFree.Get());
      break;
    case UnlockType::Level:
      ShowOnly(btnLevel.Get());
      break;
    case UnlockType::Star:
      ShowOnly(btnStar.Get());
      break;
    case UnlockType::WatchAds:
      // The games already finished towards it count: the card goes on from the stored count.
      price = RemainingGames(settings, itemType, skinId, entry->price);
      ShowOnly(btnWatchAds.Get());
      break;
  }
  UpdateLabels();
}

void UnlockSkinButton::UpdateLabels() {
  const Skin* entry = Entry();
  if (!entry) return;
  // Being worn is worked out afresh on each call, so when another item is put on, this card drops
  // its tick by the next frame without being told.
  if (unlock) {
    const bool worn = Worn();
    label = worn ? kUsed : kPickMe;
    if (textSkinName) textSkinName->text = skinName;
    SetText(btnUnlockStatus, label);
    if (goTick) goTick->SetActive(worn);
    if (goPickMe) goPickMe->SetActive(!worn);
    if (btnUnlockStatus && btnUnlockStatus->Parent())
      if (auto* card = btnUnlockStatus->Parent()->GetComponent<platform::Image>())
        card->color = worn ? colorUsed : colorAvailable;
    return;
  }
  switch (entry->unlockType) {
    case UnlockType::Free:
      SetText(btnFree, label = kFree);
      break;
    case UnlockType::Level:
      SetText(btnLevel, label = "Level " + std::to_string(price));
      break;
    case UnlockType::Star:
      SetText(btnStar, label = std::to_string(price));
      break;
    case UnlockType::WatchAds:
      // A count below 0 is shown as 0.
      SetText(btnWatchAds, label = std::to_string(std::max(price, 0)));
      break;
  }
}

void UnlockSkinButton::PreviewSkin() {
  const Skin* entry = Entry();
  if (!entry) return;
  // The owl changes before ownership is looked at, so a try-on and an owned item look the same on
  // it.
  if (PlayerSkinController* owl = PlayerSkinController::instance.Get()) owl->Wear(itemType, *entry);
  if (!unlock) return;  // a try-on: nothing is stored
  playerSkin->StoreCurrent(GetWorld().Get<SettingsStore>(), skinId);
  ShowOnly(btnUnlockStatus.Get());
}

void UnlockSkinButton::SelectSkin() {
  if (!Entry()) return;
  // UnlockedSkin calls back here after SuccessUnlockSkin has set unlock, so the second pass goes
  // on to wear the item instead of looping.
  if (!unlock) return UnlockedSkin();
  playerSkin->StoreCurrent(GetWorld().Get<SettingsStore>(), skinId);
  PreviewSkin();
}

void UnlockSkinButton::UnlockedSkin() {
  const Skin* entry = Entry();
  if (!entry) return;
  auto& settings = GetWorld().Get<SettingsStore>();
  switch (entry->unlockType) {
    case UnlockType::Star: {
      StarManager* wallet = StarManager::instance.Get();
      // The exact price is enough: 50 stars buy an item at 50, 49 do not. Without a wallet in the
      // scene the purchase is refused too, before ownership is written.
      if (settings::TotalStars(settings) < price || !wallet) {
        platform::log::Write("Not Enough Star");
        return CannotYet(true);
      }
      // Owned first: the wallet's flush then makes the purchase and the payment durable together.
      SuccessUnlockSkin();
      wallet->DecreaseStar(price);
      wallet->UpdateTextStar();
      SelectSkin();
      if (shop) shop->Celebrate();
      return;
    }
    case UnlockType::Level:
      // For a price of 3, a highest level of 3 unlocks the item and 2 is refused.
      if (settings.GetInt(keys::kHighestLevel) < price) return CannotYet(false);
      return Unlock();
    case UnlockType::Free:
      return Unlock();
    case UnlockType::WatchAds:
      return CannotYet(false);  // earned by playing (SuccessWatchAd)
  }
}

void UnlockSkinButton::Unlock() {
  SuccessUnlockSkin();
  SelectSkin();
  if (shop) shop->Celebrate();
}

void UnlockSkinButton::SuccessUnlockSkin() {
  GetWorld().Get<SettingsStore>().SetInt(keys::SkinIdKey(TypeName(itemType), skinId), 1);
  unlock = true;
  if (playerSkin && skinId >= 0 && size_t(skinId) < playerSkin->skin.size())
    playerSkin->skin[size_t(skinId)].unlockable = true;
  ShowOnly(btnUnlockStatus.Get());
}

void UnlockSkinButton::SuccessWatchAd() {
  const Skin* entry = Entry();
  // An owned item is left alone, so further games neither count nor celebrate it again.
  if (!entry || unlock) return;
  price = CountPlayedGame(GetWorld().Get<SettingsStore>(), itemType, skinId, entry->price);
  if (price <= 0) Unlock();
}

void UnlockSkinButton::CannotYet(bool stars) {
  if (shop) shop->CannotYet(stars);
  // This works without a shop; a refusal for stars on a card with no shop shows nothing.
  if (!stars) platform::tweens::Restart(GetNode(), "shake");
}

}  // namespace jejak
