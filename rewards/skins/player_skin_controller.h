#pragma once
// Dresses the owl: the owl look, the hat and the hand item from the three catalogues' current choices
// when the scene starts, and one item at a time when the shop tries one on. Every owl template has a
// child "body" with a child "hat" (where a hat hangs) and a child "hand_left" with a child "item"
// (where a hand item hangs); the owl shown is child 0 of parentOwl.
//
// A new owl body keeps the hat and the hand item: they are parked under parentHat and parentHandItem,
// the old body goes at the end of the frame, and after a short wait they hang on the new one with their
// local placement. The hat and the hand item always go on the newest owl (goOwl), so a hat chosen in
// the same frame as a body is never lost with the old one; a hat chosen while one is parked replaces it.
#include <memory>

#include "platform/assets/template.h"
#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/schedule/routine.h"
#include "rewards/skins/player_skin.h"

namespace jejak {

class PlayerSkinController : public platform::Component {
 public:
  /// The wait before items go on (re)made owls: the old body is gone by then.
  static constexpr float kShortWait = 0.01f;

  /// The controller of the current scene: the last one loaded (the shop's owl once the shop opened).
  static platform::Ref<PlayerSkinController> instance;

  platform::Ref<platform::Node> parentOwl;
  platform::Ref<platform::Node> parentHat;
  platform::Ref<platform::Node> parentHandItem;
  platform::Ref<PlayerSkin> skinOwl;
  platform::Ref<PlayerSkin> skinHat;
  platform::Ref<PlayerSkin> skinHand;
  platform::Ref<platform::Node> goOwl;
  platform::Ref<platform::Node> goHat;
  platform::Ref<platform::Node> goHandItem;

  template <class F>
  void Fields(F& f) {
    f("parentOwl", parentOwl);
    f("parentHat", parentHat);
    f("parentHandItem", parentHandItem);
    f("skinOwl", skinOwl);
    f("skinHat", skinHat);
    f("skinHand", skinHand);
  }

  void OnLoaded() override { instance = this; }
  void OnSceneStart() override { SetPlayerSkin(); }

  /// The owl from the stored choices: the body now, the hat and the hand item after the short wait.
  void SetPlayerSkin();
  /// Replaces the owl body, keeping the hat and the hand item.
  void Owl(const std::shared_ptr<platform::Template>& owl);
  void Hat(const std::shared_ptr<platform::Template>& hat);
  void Hand(const std::shared_ptr<platform::Template>& hand);
  /// Puts `entry`'s template on the owl as an item of `type`.
  void Wear(ItemType type, const Skin& entry);

  /// The holder on the owl shown where an item of `type` hangs ("body/hat", "body/hand_left/item"), or
  /// null (no owl yet, or the owl's body itself for Owl).
  platform::Node* Holder(ItemType type) const;

 private:
  platform::Routine IEHangParkedItems();
  platform::Routine IEDressHatAndHand();
  platform::Node& Copy(const platform::Template& tmpl, platform::Node& holder);
  void DestroyChildren(platform::Node* holder);
};

}  // namespace jejak
