/*
 * Builds the owl from template copies and swaps its parts one at a time. SetPlayerSkin places the
 * body at once and leaves the hat and hand item to a routine; Owl moves the existing ones out of
 * the old body and lets another routine hang them on the new one. The routines read goOwl, goHat
 * and goHandItem only after their wait, so they act on the latest choice.
 */
#include "rewards/skins/player_skin_controller.h"

#include <vector>

#include "platform/core/world.h"
#include "platform/log/log.h"

namespace jejak {

platform::Ref<PlayerSkinController> PlayerSkinController::instance;

namespace {

const char* HolderPath(ItemType type) {
  return type == ItemType::Hat ? "body/hat" : type == ItemType::Hand ? "body/hand_left/item" : "body";
}

}  // namespace

void PlayerSkinController::SetPlayerSkin() {
  platform::World& world = GetWorld();
  // A catalogue already assigned is kept; only an empty reference is looked up by tag.
  if (!skinOwl) skinOwl = PlayerSkin::Find(world, ItemType::Owl);
  if (!skinHat) skinHat = PlayerSkin::Find(world, ItemType::Hat);
  if (!skinHand) skinHand = PlayerSkin::Find(world, ItemType::Hand);
  const Skin* owl = skinOwl ? skinOwl->Current() : nullptr;
  if (!owl || !owl->goSkin) {
    platform::log::Write("PlayerSkinController: no owl catalogue to dress the owl from");
    return;
  }
  Owl(owl->goSkin);
  StartRoutine(IEDressHatAndHand());
}

platform::Routine PlayerSkinController::IEDressHatAndHand() {
  co_await platform::Seconds(kShortWait);
  if (const Skin* hat = skinHat ? skinHat->Current() : nullptr) Hat(hat->goSkin);
  if (const Skin* hand = skinHand ? skinHand->Current() : nullptr) Hand(hand->goSkin);
}

platform::Node* PlayerSkinController::Holder(ItemType type) const {
  platform::Node* owl = goOwl.Get();
  // When goOwl is empty, child 0 of parentOwl stands in for it, which is why Owl puts the new body
  // at that index.
  if (!owl && parentOwl) owl = parentOwl->Child(0);
  return owl ? owl->Find(HolderPath(type)) : nullptr;
}

platform::Node& PlayerSkinController::Copy(const platform::Template& tmpl, platform::Node& holder) {
  // Under the holder with the template's own local position, rotation and scale.
  return platform::Instantiate(GetWorld(), tmpl, &holder);
}

void PlayerSkinController::DestroyChildren(platform::Node* holder) {
  if (!holder) return;
  // The list is gathered first so that the index walk does not depend on what Destroy does to the
  // holder's children.
  std::vector<platform::Node*> children;
  for (size_t i = 0; i < holder->ChildCount(); ++i) children.push_back(holder->Child(i));
  for (platform::Node* child : children) GetWorld().Destroy(*child);
}

void PlayerSkinController::Owl(const std::shared_ptr<platform::Template>& owl) {
  if (!owl || !parentOwl) {
    platform::log::Write("PlayerSkinController: no owl template or no parentOwl");
    return;
  }
  // Parked outside the old body, which goes at the end of the frame; without a parking holder the
  // owl's holder itself keeps them.
  if (goHat) {
    goHat->SetParent(parentHat ? parentHat.Get() : parentOwl.Get(), false);
    platform::log::Write("reassign hat");
  }
  if (goHandItem) {
    goHandItem->SetParent(parentHandItem ? parentHandItem.Get() : parentOwl.Get(), false);
    platform::log::Write("reassign hand item");
  }
  std::vector<platform::Node*> old;
  // Without a parking holder the hat and the item are now children of parentOwl too, so they must
  // be left out of the nodes to destroy.
  for (size_t i = 0; i < parentOwl->ChildCount(); ++i)
    if (platform::Node* child = parentOwl->Child(i); child != goHat.Get() && child != goHandItem.Get())
      old.push_back(child);
  for (platform::Node* child : old) GetWorld().Destroy(*child);
  platform::Node& copy = Copy(*owl, *parentOwl);
  // The old nodes stay children of parentOwl until the frame ends, so the copy has to be moved
  // ahead of them.
  copy.SetSiblingIndex(0);  // child 0 is the owl shown
  goOwl = &copy;
  StartRoutine(IEHangParkedItems());
}

platform::Routine PlayerSkinController::IEHangParkedItems() {
  co_await platform::Seconds(kShortWait);
  // Only what is still parked: a hat or an item chosen meanwhile went straight onto the new owl.
  auto hang = [&](platform::Ref<platform::Node>& item, ItemType type) {
    // Two Owl calls in quick succession start two routines. Both aim at the body goOwl names when
    // they wake, and the second finds the item already under that holder and leaves it.
    if (!item || item->Parent() == Holder(type)) return;
    if (platform::Node* holder = Holder(type)) item->SetParent(holder, false);
  };
  hang(goHat, ItemType::Hat);
  hang(goHandItem, ItemType::Hand);
}

void PlayerSkinController::Hat(const std::shared_ptr<platform::Template>& hat) {
  platform::Node* holder = Holder(ItemType::Hat);
  if (!hat || !holder) {
    platform::log::Write("PlayerSkinController: no hat template or no owl with \"body/hat\"");
    return;
  }
  DestroyChildren(holder);
  // A hat under the holder went with DestroyChildren; the parent test keeps it from being
  // destroyed twice.
  if (goHat && goHat->Parent() != holder) GetWorld().Destroy(*goHat);  // a parked one is replaced too
  goHat = &Copy(*hat, *holder);
}

void PlayerSkinController::Hand(const std::shared_ptr<platform::Template>& hand) {
  platform::Node* holder = Holder(ItemType::Hand);
  if (!hand || !holder) {
    platform::log::Write("PlayerSkinController: no hand template or no owl with \"body/hand_left/item\"");
    return;
  }
  DestroyChildren(holder);
  if (goHandItem && goHandItem->Parent() != holder) GetWorld().Destroy(*goHandItem);
  goHandItem = &Copy(*hand, *holder);
}

// Changes neither the store nor the catalogue's current id, so a later SetPlayerSkin returns to
// the current choice.
void PlayerSkinController::Wear(ItemType type, const Skin& entry) {
  switch (type) {
    case ItemType::Owl:
      return Owl(entry.goSkin);
    case ItemType::Hat:
      return Hat(entry.goSkin);
    case ItemType::Hand:
      return Hand(entry.goSkin);
  }
}

}  // namespace jejak
