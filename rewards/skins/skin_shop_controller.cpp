/*
 * Fills a shop grid with one card per catalogue entry, keeps the wallet text up to date and plays
 * the feedback for a purchase or a refusal. OnLoaded gives each card its type, index, catalogue
 * and shop, so the card knows which entry it stands for. CheckContent tests the card template for
 * the parts OnLoaded works with.
 */
#include "rewards/skins/skin_shop_controller.h"

#include "audio/play_audio.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"
#include "rewards/skins/unlock_skin_button.h"
#include "rewards/wallet/star_manager.h"

namespace jejak {

std::string SkinShopController::CheckContent(const std::vector<std::unique_ptr<platform::Node>>&) const {
  if (!btnSkin) return "SkinShopController: no btnSkin card template";
  if (!parentGoSkin) return "SkinShopController: no parentGoSkin grid";
  std::string error;
  std::unique_ptr<platform::Node> card = btnSkin->BuildTree(GetWorld(), error);
  if (!card) return "SkinShopController: " + error;
  if (!card->GetComponent<UnlockSkinButton>())
    return "SkinShopController: the card " + btnSkin->DisplayPath() + " has no UnlockSkinButton";
  // Child 1 is the card's second child, which OnLoaded resizes to the entry's widthSVG and
  // heightSVG.
  if (!card->Child(1) || !card->Child(1)->GetComponent<platform::RectTransform>())
    return "SkinShopController: the card " + btnSkin->DisplayPath() + " has no picture area (child 1)";
  return {};
}

void SkinShopController::OnLoaded() {
  if (!playerSkin) playerSkin = PlayerSkin::Find(GetWorld(), itemType);
  if (!playerSkin || !btnSkin || !parentGoSkin) {
    platform::log::Write("SkinShopController: no " + SkinTag(itemType) + " catalogue, card or grid");
    return;
  }
  cards_.clear();
  for (size_t i = 0; i < playerSkin->skin.size(); ++i) {
    platform::Node& copy = platform::Instantiate(GetWorld(), *btnSkin, parentGoSkin.Get());
    // Used without a null test because CheckContent refuses a card template that lacks this
    // component.
    auto* card = copy.GetComponent<UnlockSkinButton>();
    card->itemType = itemType;
    if (platform::Node* picture = copy.Child(1))
      if (auto* rect = picture->GetComponent<platform::RectTransform>())
        rect->SetSizeDelta({playerSkin->skin[i].widthSVG, playerSkin->skin[i].heightSVG});
    // The loop index is also the id in the store keys, so reordering a catalogue's entries would
    // move stored ownership to other items.
    card->skinId = int(i);
    card->playerSkin = playerSkin;
    card->shop = this;
    cards_.emplace_back(card);
  }
}

void SkinShopController::OnFrame() {
  if (!textWallet || !StarManager::instance) return;
  const int total = StarManager::instance->totalStar;
  // The text is rebuilt only when the total changes; the assignment inside to_string records what
  // is shown.
  if (total != shownTotal_) textWallet->text = std::to_string(shownTotal_ = total);
}

void SkinShopController::CannotYet(bool stars) {
  // Only a refusal over stars pulses the wallet; the sound does not depend on the reason.
  if (stars && goWallet) platform::tweens::Restart(*goWallet, "pulse");
  if (clipCannot) PlayEffectClip(GetWorld(), clipCannot);
}

void SkinShopController::Celebrate() {
  if (goSparkle) {
    goSparkle->SetActive(true);
    platform::tweens::Restart(*goSparkle, "sparkle");
  }
  if (clipBought) PlayEffectClip(GetWorld(), clipBought);
}

}  // namespace jejak
