#pragma once
// One card of the shop: an item's picture and name and either how it is obtained (the free button, the
// level button "Level n", the star button with the price beside a star, the games button with the mini
// games still to finish) or, once owned, the status button: "Used" for the item worn, "Pick Me" for the
// others, also told by the card's colour and a tick. Touching the card tries the item on; choosing it
// (its buttons) wears an owned item or tries to obtain it.
//
// Buying with stars needs no parent gate: no money is involved, only the stars the child earned. For a
// child who cannot read, a card the child cannot have yet says so without words (the wallet pulses for
// a star price, the card shakes for a level or games, a soft sound), and a new item is celebrated (a
// sparkle on the owl, a sound) through the card's tab (SkinShopController).
//
// Stored: ownership (type + " Skin Id " + n), the worn item ("Current " + type + " Skin Id"), the games
// still to play (RemainingPriceKey); the star total through the wallet. A bought item's ownership is
// written before the stars are taken, and the wallet's flush makes both durable together.
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/render/picture.h"
#include "platform/ui/text.h"
#include "rewards/skins/player_skin.h"

namespace jejak {

class SkinShopController;

class UnlockSkinButton : public platform::Component {
 public:
  static constexpr const char* kUsed = "Used";
  static constexpr const char* kPickMe = "Pick Me";
  static constexpr const char* kFree = "Free";

  ItemType itemType = ItemType::Owl;
  int skinId = 0;
  platform::Ref<platform::Node> skinGo;
  std::string skinName;
  std::shared_ptr<platform::Picture> skin;
  /// The star price or level; for a games item the finished games still to play.
  int price = 0;
  bool unlock = false;
  platform::Ref<platform::Text> textSkinName;
  platform::Ref<platform::Text> textSkinNameJawi;
  platform::Color colorUsed{0.55f, 0.85f, 0.45f, 1};
  platform::Color colorAvailable{1, 0.99f, 0.97f, 1};
  platform::Ref<platform::Node> btnFree;
  platform::Ref<platform::Node> btnStar;
  platform::Ref<platform::Node> btnLevel;
  platform::Ref<platform::Node> btnWatchAds;
  platform::Ref<platform::Node> btnUnlockStatus;
  /// Shown on the status button while the item is worn, and while it is not (a finger: tap to wear).
  platform::Ref<platform::Node> goTick;
  platform::Ref<platform::Node> goPickMe;
  platform::Ref<PlayerSkin> playerSkin;
  /// The tab that built the card (feedback and celebration); null for a card on its own.
  platform::Ref<SkinShopController> shop;
  /// What the status button says now ("Used", "Pick Me"), or the unlock button's text.
  std::string label;

  template <class F>
  void Fields(F& f) {
    f("itemType", itemType);
    f("skinId", skinId);
    f("skinGo", skinGo);
    f("textSkinName", textSkinName);
    f("textSkinNameJawi", textSkinNameJawi);
    f("colorUsed", colorUsed);
    f("colorAvailable", colorAvailable);
    f("btnFree", btnFree);
    f("btnStar", btnStar);
    f("btnLevel", btnLevel);
    f("btnWatchAds", btnWatchAds);
    f("btnUnlockStatus", btnUnlockStatus);
    f("goTick", goTick);
    f("goPickMe", goPickMe);
  }

  void OnSceneStart() override;
  void OnFrame() override { UpdateLabels(); }

  /// Tries the item on, and wears it for good when it is owned.
  void PreviewSkin();
  /// Wears an owned item; otherwise tries to obtain it.
  void SelectSkin();
  /// There are no adverts in this game: the button does nothing.
  void ShowOwlSkinRewardedAd() {}
  /// One finished mini game counted towards a games item; the last one unlocks and wears it.
  void SuccessWatchAd();
  void UnlockedSkin();
  void SuccessUnlockSkin();

  /// The catalogue entry shown, or null (no catalogue, or an index outside it).
  const Skin* Entry() const;
  bool Worn() const { return playerSkin && playerSkin->currentSkinId == skinId; }
  void UpdateLabels();

 private:
  void ShowOnly(platform::Node* button);
  void Unlock();
  void CannotYet(bool stars);
};

}  // namespace jejak
