#pragma once
// One tab of the shop: builds a card (btnSkin, carrying an UnlockSkinButton; its child 1 is the picture
// area) for every item of its type's catalogue into the grid parentGoSkin, in catalogue order, when it is
// loaded, before the cards start. It also gives the cards their wordless answers: the wallet pulses
// ("pulse") with a soft sound when the stars are too few, a soft sound for what is not yet to be had, and
// a sparkle on the owl ("sparkle") with a happy sound when an item is bought or unlocked.
#include <memory>
#include <vector>

#include "platform/assets/template.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"
#include "rewards/skins/player_skin.h"

namespace jejak {

class UnlockSkinButton;

class SkinShopController : public platform::Component {
 public:
  ItemType itemType = ItemType::Owl;
  platform::Ref<platform::Node> parentGoSkin;
  std::shared_ptr<platform::Template> btnSkin;
  platform::Ref<PlayerSkin> playerSkin;
  platform::Ref<platform::Node> goWallet;
  platform::Ref<platform::Node> goSparkle;
  std::shared_ptr<platform::AudioClip> clipCannot;
  std::shared_ptr<platform::AudioClip> clipBought;
  /// Shows the wallet's total beside the owl (kept in step every frame).
  platform::Ref<platform::Text> textWallet;

  template <class F>
  void Fields(F& f) {
    f("itemType", itemType);
    f("parentGoSkin", parentGoSkin);
    f("btnSkin", btnSkin);
    f("playerSkin", playerSkin);
    f("goWallet", goWallet);
    f("goSparkle", goSparkle);
    f("clipCannot", clipCannot);
    f("clipBought", clipBought);
    f("textWallet", textWallet);
  }

  void OnLoaded() override;
  void OnFrame() override;
  std::string CheckContent(const std::vector<std::unique_ptr<platform::Node>>& sceneRoots) const override;

  /// The cards built, in catalogue order.
  const std::vector<platform::Ref<UnlockSkinButton>>& Cards() const { return cards_; }
  /// Not yet: the wallet pulses when it is the stars that are too few; a soft sound either way.
  void CannotYet(bool stars);
  /// A new item: a sparkle on the owl and a happy sound.
  void Celebrate();

 private:
  std::vector<platform::Ref<UnlockSkinButton>> cards_;
  int shownTotal_ = -1;
};

}  // namespace jejak
