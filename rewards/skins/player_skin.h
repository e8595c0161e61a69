#pragma once
// The owl's outfits: three catalogues, one per item type (owl looks, hats, items held in the left
// hand), each a PlayerSkin on a node tagged "Owl Skin", "Hat Skin" or "Hand Skin", by which the shop's
// cards find theirs. An entry (Skin) names its shop picture, how it is obtained (free, a number of
// completed levels, a star price, a number of finished mini games) and the template copied onto the owl.
// Item 0 of every catalogue is owned by everyone. Which item is worn and which are owned live in the
// settings store ("Current Owl Skin Id", "Owl Skin Id 3", ...).
//
// A catalogue checks its content when its scene loads: an empty catalogue, an entry without a template,
// or an owl look whose template lacks the holders the hat and the hand item hang on ("body/hat",
// "body/hand_left/item") refuses the scene, naming the template.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/template.h"
#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/render/picture.h"

namespace jejak {

class SettingsStore;

enum class ItemType { Owl = 0, Hat = 1, Hand = 2 };
/// WatchAds keeps its stored number; in this game its count is of finished mini games, never adverts.
enum class UnlockType { Free = 0, Level = 1, Star = 2, WatchAds = 4 };

/// "Owl", "Hat", "Hand": the names the stored keys are made with.
std::string_view TypeName(ItemType type);
/// "Owl Skin", "Hat Skin", "Hand Skin": the tag of the type's catalogue node.
std::string SkinTag(ItemType type);

struct Skin {
  /// Owned: read from the store when the catalogue loads, kept in step by the shop.
  bool unlockable = false;
  UnlockType unlockType = UnlockType::Free;
  /// Stars for Star, completed levels for Level, finished mini games for WatchAds.
  int price = 0;
  /// The name in Rumi, and in Jawi (its spelling's source is noted in the catalogue file).
  std::string name = "unknown";
  std::string nameJawi;
  std::shared_ptr<platform::Picture> skinSVG;
  float widthSVG = 100;
  float heightSVG = 100;
  std::shared_ptr<platform::Template> goSkin;

  template <class F>
  void Fields(F& f) {
    f("unlockable", unlockable);
    f("unlockType", unlockType);
    f("price", price);
    f("name", name);
    f("nameJawi", nameJawi);
    f("skinSVG", skinSVG);
    f("widthSVG", widthSVG);
    f("heightSVG", heightSVG);
    f("goSkin", goSkin);
  }
};

class PlayerSkin : public platform::Component {
 public:
  ItemType itemType = ItemType::Owl;
  std::vector<Skin> skin;
  int currentSkinId = 0;

  template <class F>
  void Fields(F& f) {
    f("itemType", itemType);
    f("skin", skin);
  }

  /// Reads the worn item and the ownership of every item from the store. A worn item outside the
  /// catalogue (a damaged or older store) falls back to item 0, with a log line.
  void OnLoaded() override;
  std::string CheckContent(const std::vector<std::unique_ptr<platform::Node>>& sceneRoots) const override;

  /// The catalogue of `type` in the world (the first live node with its tag), or null.
  static PlayerSkin* Find(platform::World& world, ItemType type);
  /// The entry worn now (item 0 when the index is out of range, or null for an empty catalogue).
  const Skin* Current() const;
  /// Makes `id` the worn item, in memory and in the store.
  void StoreCurrent(SettingsStore& settings, int id);
};

}  // namespace jejak

template <>
struct platform::EnumNames<jejak::ItemType> {
  static constexpr std::array<const char*, 3> names{"Owl", "Hat", "Hand"};
};
template <>
struct platform::EnumNames<jejak::UnlockType> {
  static constexpr std::array<const char*, 5> names{"Free", "Level", "Star", "", "WatchAds"};  // 3: none
};
